#pragma once
// A puzzle piece of the dareduru's attack: it fades in, follows the soul
// along its free axis, backs off and swings through toward its partner of
// the other side; two launched pieces that meet lock together, push apart
// a little, stay in sight a moment and fade out.
#include "battle/soul/bullets.hpp"

namespace korvanith {

class obj_puzzlebullet : public obj_collidebullet {
  ENGINE_OBJECT(obj_puzzlebullet, obj_collidebullet)
 public:
  void onCreate() override;
  void onStep() override;
  void onCollision(engine::Instance& other) override;
  void walkFields(engine::GlobalsVisitor& v) override;

  double init = 0;      // 1 once faded in
  double tracking = 1;  // 1 while it follows the soul
  double side = 0;      // where it comes from: 3 above, 1 below, 2 right, 0 left
  double timer = 0;     // frames since creation (the spawner may start it later)
  double con = 0;       // 0 waiting, 1 launched
  double locked = 0, ltimer = 0;
  double virer = 0;  // 1: the faster launch

 private:
  void track();
  void launch();
  void lockWith(obj_puzzlebullet& other);
};

}  // namespace korvanith
