#pragma once
// The mover that carries an actor in a straight line to a point in a given
// number of frames: scenes walk their markers with it.
#include "engine/object/instance.hpp"

namespace korvanith {

class obj_move_to_point : public engine::Instance {
  ENGINE_OBJECT(obj_move_to_point, engine::Instance)
 public:
  // The step is worked out on the first step, from where the target stands
  // then, and added every step after: the target's own motion adds to it.
  void onStep() override;
  void onDraw() override {}

  engine::InstanceId target = engine::kNoone;
  double movex = 0, movey = 0;  // the point
  double movemax = 10;          // frames of the move
  double movetimer = 0;         // frames done
  double moved = 0;             // 1 once the step is worked out
  double xadd = 0, yadd = 0;    // the step
};

// Creates a mover at the caller's place that brings the caller to (x, y)
// after `frames` equal steps, one a frame, the first in this frame: whoever
// steps `frames` frames later finds the caller there. A move of less than
// one frame takes one (logged once).
void scr_move_to_point_over_time(engine::Instance& self, double x, double y, double frames);

}  // namespace korvanith
