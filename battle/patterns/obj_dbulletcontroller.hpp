#pragma once
// The attack pattern dispatcher that enemies create for their bullets.
//
// Stand-in: the patterns come with their own work; this keeps the fields
// the enemies set, belongs to the spawner family that the end of the bullet
// phase sweeps, and whatever its type sends one plain bullet every 30
// frames from the view's right edge at the soul's height, flying left, so
// that a soul that stands still is hit and one that moves is not.
#include "battle/soul/soul_objects.hpp"

namespace korvanith {

class obj_dbulletcontroller : public obj_bulletgenparent {
  ENGINE_OBJECT(obj_dbulletcontroller, obj_bulletgenparent)
 public:
  void onStep() override;

  double type = 1, side = 1, damage = 100, grazepoints = 1, timepoints = 1, inv = 60, target = 0;
  double btimer = 99, made = 0, virer = 0, special = 0, difficulty = 1;
};

}  // namespace korvanith
