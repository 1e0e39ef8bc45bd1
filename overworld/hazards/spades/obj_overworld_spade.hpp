#pragma once
// The field spades: bullets that fade in and turn dangerous only once they
// are fully opaque. The plain spade of the wobbles and the spade makers,
// with its room rules (removed off the slide, wrapped round the long chase),
// and the homing spade that sets off at the player on its second frame.
#include "overworld/field_kinds.hpp"

namespace korvanith {

class obj_overworld_spade : public obj_overworldbulletparent {
  ENGINE_OBJECT(obj_overworld_spade, obj_overworldbulletparent)
  void walkFields(engine::GlobalsVisitor& v) override;

 public:
  void onCreate() override;
  void onStep() override;

  double timer = 0;  // frames since creation

 protected:
  // From the 2nd frame the alpha rises by 0.1 while below 1; true on the
  // frame it reaches 1.
  bool fadeIn();
  // The trace's note of the frame a spade turned dangerous.
  void noteActive();
};

class obj_overworld_spade_homing : public obj_overworld_spade {
  ENGINE_OBJECT(obj_overworld_spade_homing, obj_overworld_spade)
 public:
  void onCreate() override;
  void onStep() override;
};

}  // namespace korvanith
