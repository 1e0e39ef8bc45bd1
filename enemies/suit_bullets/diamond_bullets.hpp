#pragma once
// The diamond enemy's bullets, which the attack patterns 0, 1, 73 and 74
// make. Both form over 10 frames (harmless meanwhile), then become active;
// both go at once when made while no soul exists. They run their steps as
// they draw, and do nothing in their first frame after creation.
//  - `obj_dbullet_maker` forms near the soul, tracking it, then fires one
//    diamond along the aim it locked and fades.
//  - `obj_dbullet_vert` forms and then flies vertically: `type` 0 heads for
//    the soul's row, `type` 1 slows, turns and rises ever faster.
#include "battle/soul/bullets.hpp"

namespace korvanith {

class obj_dbullet_maker : public obj_collidebullet {
  ENGINE_OBJECT(obj_dbullet_maker, obj_collidebullet)
 public:
  void onCreate() override;
  void onDraw() override;
  void walkFields(engine::GlobalsVisitor& v) override;

  double difficulty = 1;  // diamonds to fire
  double times = 0;       // fired
  double activetimer = 0;
  double futuredir = 0;  // the aim

 private:
  bool aim();
  void fire();
  bool started_ = false;
};

class obj_dbullet_vert : public obj_collidebullet {
  ENGINE_OBJECT(obj_dbullet_vert, obj_collidebullet)
 public:
  void onCreate() override;
  void onDraw() override;
  void walkFields(engine::GlobalsVisitor& v) override;

  double type = 0;  // 0 toward the soul's row, 1 rising
  double difficulty = 1, times = 0, activetimer = 0;

 private:
  void start();
  bool started_ = false;
};

}  // namespace korvanith
