#pragma once
// The castle fight's throw: Zared holds Ziriru up (`obj_throwziriru`), the
// menu button locks the angle and then throws with the power of that
// moment; Ziriru (`obj_ziriruthrown`) flies at the two targets over the
// boss (`obj_throwtarget`): the crown (+35 to the boss's crown) and the
// body (+20, and he bounces back). He then runs home from the left and
// hands the act back to the boss.
#include "engine/object/instance.hpp"

namespace korvanith {

class obj_throwtarget : public engine::Instance {
  ENGINE_OBJECT(obj_throwtarget, engine::Instance)
 public:
  void onCreate() override;
  void onStep() override;
  void walkFields(engine::GlobalsVisitor& v) override;

  double good = 1;  // 1 the crown, 0 the body
  double con = 0;   // 0 at rest, 5 or 7 hit, 6 sliding back
  double startx = 0;

  // Pushed right by `by`, unless already far from where it stands.
  void push(double by);
};

class obj_throwziriru : public engine::Instance {
  ENGINE_OBJECT(obj_throwziriru, engine::Instance)
 public:
  void onCreate() override;
  void onStep() override;
  void onDraw() override;
  void walkFields(engine::GlobalsVisitor& v) override;

  double angle = 0, anglespeed = 2;
  double throwcon = 1, throwready = 0;
  double mypower = 15, minpower = 15, maxpower = 30, powerdir = 1, powerspeed = 0.6;
  double throwalpha = 0;
  double activatethrow = 0;
  double angledraw = 1;
  double rx = 0, ry = 0;
  double zirgrav = 1;

  // The preview's drop after t frames of flight.
  double ziryoff(double t) const { return zirgrav * (t + 1) * (t + 2) / 2; }

 private:
  void aim();
  void release();
};

class obj_ziriruthrown : public engine::Instance {
  ENGINE_OBJECT(obj_ziriruthrown, engine::Instance)
 public:
  void onCreate() override;
  void onStep() override;
  void walkFields(engine::GlobalsVisitor& v) override;

  double con = 0;  // 0 flying forward, 2 bounced back, 10 running home
  double collided = 0;
  double xx = 0, yy = 0;

 private:
  void touchTargets();
  void comeHome();
};

}  // namespace korvanith
