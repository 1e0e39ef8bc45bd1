#pragma once
// The checker with the crown, fought twice: on the field (encounter 12,
// type 10) and in the castle (encounter 27, type 21). Mercy cannot end the
// fight and its milk heals it when its HP runs low: the party wins by
// raising its `crown` to 100 with acts, when the crown falls off. Every turn
// it does not drink it leaps at the soul (`obj_checkers_leap`), which stands
// in for its body while the turn lasts.
#include "battle/soul/bullets.hpp"
#include "bosses/boss_frame.hpp"

namespace korvanith {

class obj_checkers_enemy : public obj_bossparent {
  ENGINE_OBJECT(obj_checkers_enemy, obj_bossparent)
 public:
  void onCreate() override;
  void onUser(int index) override;
  void onStep() override;
  void onAlarm(int index) override;
  void onDraw() override;
  void walkFields(engine::GlobalsVisitor& v) override;

  double crown = 0;       // crown points; 100 or more ends the battle
  double secondtime = 0;  // 1 in the castle's fight
  double attacktype = 0;  // which leap of the cycle comes next (0..3)
  double milk_counter = 0, milkmax = 0, milkheal = 0;
  double scon = 0;  // the milk's step: 0 none, 1, 1.5, 2 .. 6
  double milktimer = 0;
  engine::InstanceId milk = engine::kNoone;  // the carton
  double checked = 0;
  double ziriru_lecture = 0;
  double bowcounter = 0;
  double thrown = 0;
  double warned = 0;
  engine::InstanceId bowdava = engine::kNoone, bowral = engine::kNoone, bowcheck = engine::kNoone;
  engine::InstanceId holding = engine::kNoone;  // Zared holding Ziriru up
  double gone = 0;                              // 1 once beaten down and flying off

  // The leap modes in the order of the fight's leap turns.
  static double leapModeOf(double attacktype);

 protected:
  void performAct(int act) override;
  void defeatReaction() override;

 private:
  void workOutMilk();
  void talkPhase();
  void bulletPhase();
  void stepMilk();
  void stepActs();
  void leap();
  void chooseTurnLine();
  void heal();
  engine::InstanceId bowInPlace(engine::Instance* hero, std::size_t partySlot, const char* sprite);
  void bow();
  void jointBow();
  void bowBack(bool joint);
  void lecture(bool joint);
  void cheer();
  void bowEnd();
  void throwAct();
  void lift();
  void liftTalk();
  void endOfAct();
  void crownOff();
};

// The boss's body while it attacks: a bullet that hurts on touch (and stays)
// running one of four leap modes; at its end it shows the boss again and
// ends the bullet phase. Positions are the picture's top-left corner.
class obj_checkers_leap : public obj_collidebullet {
  ENGINE_OBJECT(obj_checkers_leap, obj_collidebullet)
 public:
  void onCreate() override;
  void onStep() override;
  void onDraw() override;
  void onUser(int index) override;
  void walkFields(engine::GlobalsVisitor& v) override;

  double leapmode = 0;
  double jumpcon = 0, jumptimer = 0;
  double amt = 0;
  double floory = 0, targetx = 0;
  double startx = 0, starty = 0;
  double s_timer = 0, magamt = 0, siner = 0;
  double fadetimer = 0;  // frames since the mode's last move, toward its end

 private:
  void hops();
  void dives();
  void magnificent();
  void kicks();
  void finish();
  double floorTop() const;  // the y at which its top stands on the box's floor
  double aimX() const;      // the x that centres it over the soul
  void land();
  void leapTo(double vspeedAtStart, double gravityOf, double towardX, double frames);
  obj_regularbullet* shrapnel(double px, double py, double dir, double speedOf, double scale);
  void fadeShrapnel();
};

}  // namespace korvanith
