#pragma once
// The dice bullet of the attack patterns that no enemy of the chapter asks
// for: a bullet of the family (the end of the bullet phase removes it) whose
// events do nothing.
#include "battle/soul/bullets.hpp"

namespace korvanith {

class obj_dicebul : public obj_collidebullet {
  ENGINE_OBJECT(obj_dicebul, obj_collidebullet)
 public:
  void onUser(int) override {}
  void onDraw() override {}
};

}  // namespace korvanith
