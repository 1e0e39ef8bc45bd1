#pragma once
// The clubs enemy's bullets, which the attack patterns 2, 3, 4 and 72 make.
//  - `obj_clubsbullet`, the club ball: a regular bullet that flies in from a
//    screen edge and, on touching the box, bursts into three slower balls.
//  - `obj_clubsbullet_dark`, the dark club: flies at the soul, stops and
//    fires volleys of three at it, then leaves an after-image and goes. Its
//    own touch never hurts; only its volleys do.
#include "battle/soul/bullets.hpp"

namespace korvanith {

class obj_clubsbullet : public obj_regularbullet {
  ENGINE_OBJECT(obj_clubsbullet, obj_regularbullet)
 public:
  void onCreate() override;
  void onCollision(engine::Instance& other) override;

 private:
  bool burst_ = false;
};

class obj_clubsbullet_dark : public obj_collidebullet {
  ENGINE_OBJECT(obj_clubsbullet_dark, obj_collidebullet)
 public:
  void onCreate() override;
  void onStep() override;
  void walkFields(engine::GlobalsVisitor& v) override;

  double type = 0;  // 0 three volleys at the soul; 2 volleys that fan out
  double dtimer = 0;
  double initangle = 0;

 private:
  void volley();
};

}  // namespace korvanith
