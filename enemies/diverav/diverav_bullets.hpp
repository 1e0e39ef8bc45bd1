#pragma once
// The diverav's attacks, made by the pattern dispatcher.
//  - `obj_rabbitbullet`: a rabbit that fades in at the box's right and hops
//    along its floor to the left, fading once well past the left edge.
//  - `obj_carrotthrower`: pops up out of the box, walks its top edge back
//    and forth and, above the soul, drops a carrot straight down; it never
//    hurts itself. It goes with the bullet phase, like every bullet.
#include "battle/soul/bullets.hpp"

namespace korvanith {

class obj_rabbitbullet : public obj_collidebullet {
  ENGINE_OBJECT(obj_rabbitbullet, obj_collidebullet)
 public:
  void onCreate() override;
  void onStep() override;
  void walkFields(engine::GlobalsVisitor& v) override;

  double jumpsiner = 0, jumpspeed = 8, jumpheight = 50;
};

class obj_carrotthrower : public obj_bulletparent {
  ENGINE_OBJECT(obj_carrotthrower, obj_bulletparent)
 public:
  void onCreate() override;
  void onStep() override;
  void onAlarm(int index) override;
  void walkFields(engine::GlobalsVisitor& v) override;

  double buffer = 0;   // frames since it was made
  double dir = 1;      // +1 or -1
  double con = 0;      // 0 walking, 5 to 8 throwing
  double throw_n = 0;  // 1 while this throw's carrot is out

 private:
  void throwCarrot();
};

}  // namespace korvanith
