#pragma once
// Rough Blast (spells 4 and 5): Zared's swing, and at its tenth frame a bolt
// that homes in on the enemy's centre. A confirm press timed just before the
// bolt arrives adds to its damage (`roughBlastBonus`); the red form adds 90
// more. The bolt deals the damage on arrival, to the enemy slot, even if the
// enemy's instance has gone meanwhile.
#include <vector>

#include "engine/object/instance.hpp"

namespace korvanith {

// The damage a press adds, by how many frames it came before the arrival:
// 30, 28, 22, 20, 13, 11, 10 for 0 to 6 frames; 0 for 7 or more, or no press
// (a negative number).
double roughBlastBonus(double framesEarly);

class obj_roughblast_anim : public engine::Instance {
  ENGINE_OBJECT(obj_roughblast_anim, engine::Instance)
 public:
  void onCreate() override;
  void onStep() override;
  void walkFields(engine::GlobalsVisitor& v) override;

  double damage = 0, star = 0, caster = 0, red = 0;
  engine::InstanceId target = engine::kNoone;  // the enemy's instance
  engine::InstanceId zared = engine::kNoone;   // the hero body it stands for
  double t = 0;
};

class obj_roughblast_bolt : public engine::Instance {
  ENGINE_OBJECT(obj_roughblast_bolt, engine::Instance)
 public:
  void onCreate() override;
  void onStep() override;
  void walkFields(engine::GlobalsVisitor& v) override;
  // Its sprite and size by `red`, once the swing has set it.
  void dress();

  double damage = 0, star = 0, caster = 0, red = 0;
  engine::InstanceId target = engine::kNoone;
  double t = 0;
  double bolttimer = 0;
  double presstime = -1;    // the bolt timer of the first counted press, -1 none
  double arrivaltime = -1;  // the bolt timer on arrival, -1 still flying
  double aimx = 0, aimy = 0;
  double sincearrival = 0;

 private:
  void fly();
  void arrive();
  void stepCopies();
  std::vector<engine::InstanceId> trail_, burst_;
  std::vector<double> burstSlowing_;
};

// Starts the swing at Zared's body (or the caster's, when she has none) for
// the cast of spell 4 (`red` 0) or 5 (`red` 1) at enemy slot `star`.
obj_roughblast_anim* startRoughBlast(double caster, double star, double damage, bool red);

}  // namespace korvanith
