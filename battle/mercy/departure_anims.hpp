#pragma once
// How an enemy is seen to leave: spared, it whitens, sheds ten stars and
// slides off to the right as fading white copies (`obj_spareanim`); beaten,
// it stands sweating in its hurt pose and then streaks off to the right
// (`obj_defeatanim`). Both remove themselves; nothing waits for them.
#include <vector>

#include "engine/object/instance.hpp"

namespace korvanith {

class obj_monsterparent;

class obj_spareanim : public engine::Instance {
  ENGINE_OBJECT(obj_spareanim, engine::Instance)
 public:
  void onCreate() override;
  void onDraw() override;
  void onDestroy() override;
  void walkFields(engine::GlobalsVisitor& v) override;

  double t = 0;        // frames since it was made
  double a = 0;        // the slide of the white copies
  double fadeout = 0;  // counts from frame 9; at 30 it is over
  std::vector<engine::InstanceId> stars;

 private:
  void stepStars();
};

class obj_defeatanim : public engine::Instance {
  ENGINE_OBJECT(obj_defeatanim, engine::Instance)
 public:
  void onCreate() override;
  void onDraw() override;
  void walkFields(engine::GlobalsVisitor& v) override;

  double g = 0;  // frames since it was made
  double t = 0;  // frames of the streak, from g 15
};

// The spare animation at the enemy: its spared sprite, frame 0, its scales.
obj_spareanim* scr_spareanim(obj_monsterparent& self);
// The enemy is replaced by the run-away animation of its hurt sprite.
obj_defeatanim* scr_defeatrun(obj_monsterparent& self);

}  // namespace korvanith
