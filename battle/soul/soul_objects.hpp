#pragma once
// The soul, the bullet box, the darkener and the bullet families that the
// turn and the enemies create and sweep.
//
// Stand-in: the soul's steering, the box's growth and walls, grazing and the
// darkening come with the soul's own work. These keep the names, the
// families and the hand-offs the turn relies on: the darkener closes the
// box and goes when its `darken` is 0; the flying soul becomes `obj_heart`,
// which the arrows steer and which counts the party's `inv` down;
// `obj_returnheart` flies back to hero 1 and goes; a plain bullet hurts.
#include "engine/object/instance.hpp"

namespace korvanith {

// Every bullet and attack object that the end of a bullet phase removes.
class obj_bulletparent : public engine::Instance {
  ENGINE_OBJECT(obj_bulletparent, engine::Instance)
 public:
  double active = 1, damage = 0, target = 0, grazepoints = 0, timepoints = 0, grazed = 0, grazetimer = 0;
  double inv = 0;
};

// The base of enemy bullets: the soul's touch runs its user event 5, which
// hurts the party while it is active (one member, or all for target 3) and
// removes it. It moves as set and goes once it is well outside the view.
class obj_collidebullet : public obj_bulletparent {
  ENGINE_OBJECT(obj_collidebullet, obj_bulletparent)
 public:
  void onCreate() override;
  void onStep() override;
  void onCollision(engine::Instance& other) override;
  void onUser(int index) override;
};

// Every bullet spawner.
class obj_bulletgenparent : public engine::Instance {
  ENGINE_OBJECT(obj_bulletgenparent, engine::Instance)
 public:
  void onDraw() override {}
};

// What the soul cannot enter; its position is the box's centre.
class obj_battlesolid : public engine::Instance {
  ENGINE_OBJECT(obj_battlesolid, engine::Instance)
};

class obj_growtangle : public obj_battlesolid {
  ENGINE_OBJECT(obj_growtangle, obj_battlesolid)
 public:
  void onCreate() override;
  void onStep() override;

  double growcon = 1;  // 1 growing, 2 open, 3 shrinking
  double keep = 0, megakeep = 0;
};

// The one screen darkener of the enemies' turn.
class obj_darkener : public engine::Instance {
  ENGINE_OBJECT(obj_darkener, engine::Instance)
 public:
  void onCreate() override;
  void onStep() override;
  void onDraw() override {}

  double darken = 1;  // 0: close the box, lighten and go
};

// The soul of the bullet phase; its position is its top-left corner.
class obj_heart : public engine::Instance {
  ENGINE_OBJECT(obj_heart, engine::Instance)
 public:
  void onCreate() override;
  void onStep() override;

  double wspeed = 4;
};

// The soul flying into the box; it becomes `obj_heart` after 8 frames.
class obj_moveheart : public engine::Instance {
  ENGINE_OBJECT(obj_moveheart, engine::Instance)
 public:
  void onCreate() override;
  void onStep() override;

  double timer = 0;
};

// The soul flying back to hero 1 at the end of the bullet phase.
class obj_returnheart : public engine::Instance {
  ENGINE_OBJECT(obj_returnheart, engine::Instance)
 public:
  void onCreate() override;
  void onStep() override;

  double timer = 0;
};

// The flying soul, from hero 1 + (10, 40); gives it.
obj_moveheart* scr_moveheart();

}  // namespace korvanith
