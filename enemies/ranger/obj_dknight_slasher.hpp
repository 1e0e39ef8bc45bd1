#pragma once
// The sword thrower that stands in for a Razara ranger while it attacks:
// it bobs up and down and throws one sword at the soul every throw cycle,
// slower when more throwers share the box. It hurts nothing itself; its
// swords carry its values. When it goes (the sweep at the end of the bullet
// phase) its ranger shows again.
#include "battle/soul/bullets.hpp"

namespace korvanith {

class obj_dknight_slasher : public obj_bulletparent {
  ENGINE_OBJECT(obj_dknight_slasher, obj_bulletparent)
 public:
  void onCreate() override;
  void onStep() override;
  void onDestroy() override;
  void walkFields(engine::GlobalsVisitor& v) override;

  engine::InstanceId creator = engine::kNoone;
  double con = 0;      // 10 ready, 11 throwing, 12 waiting
  double movecon = 0;  // 4: bobbing
  double movesiner = 0, movefactor = 0;
  double timer = 0, thrown = 0;
  double throwernumber = 0;  // taken in its first frame

 private:
  void bob();
  void throwSword();
  double starty_ = 0;
  bool started_ = false;
};

}  // namespace korvanith
