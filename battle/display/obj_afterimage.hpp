#pragma once
// A still copy of an instance's look that fades out where it was left: the
// trail of a moving actor or bullet.
#include "engine/object/instance.hpp"

namespace korvanith {

class obj_afterimage : public engine::Instance {
  ENGINE_OBJECT(obj_afterimage, engine::Instance)
 public:
  void onStep() override;
};

// A copy of the caller at its place: its sprite, frame, colour, depth,
// scales and angle, not animating. The caller may change its opacity.
obj_afterimage* scr_afterimage(const engine::Instance& self);

}  // namespace korvanith
