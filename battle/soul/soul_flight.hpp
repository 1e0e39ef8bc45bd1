#pragma once
// The soul's flights at the ends of the bullet phase. `scr_moveheart` sends
// it from Dava's battle body + (10, 40) into the box: `obj_moveheart` fades
// in over 3 frames and lands after 8 on the view's (310, 160), or on the
// `obj_heartmarker` that a boss placed, where it becomes `obj_heart`. At the
// phase's end the controller replaces the soul by `obj_returnheart`, which
// flies back to Dava in 8 frames and bursts there.
#include "engine/object/instance.hpp"

namespace korvanith {

class obj_moveheart : public engine::Instance {
  ENGINE_OBJECT(obj_moveheart, engine::Instance)
 public:
  void onCreate() override;
  void onStep() override;
  void onAlarm(int index) override;
  void walkFields(engine::GlobalsVisitor& v) override;

  double destx = 0, desty = 0;
};

class obj_returnheart : public engine::Instance {
  ENGINE_OBJECT(obj_returnheart, engine::Instance)
 public:
  void onCreate() override;
  void onAlarm(int index) override;
};

// Where a boss wants the soul to land instead (its box's corner).
class obj_heartmarker : public engine::Instance {
  ENGINE_OBJECT(obj_heartmarker, engine::Instance)
};

// The flying soul, from Dava + (10, 40); gives it.
obj_moveheart* scr_moveheart();

}  // namespace korvanith
