#pragma once
// The camera scripts over view 0 of the running room: timed pans, the pan
// that brings the view back to an instance, and the off-view test.
#include "engine/object/instance.hpp"

namespace korvanith {

class obj_panner;

// Below 0 becomes 0, then past the far edge becomes the far edge, so a room
// narrower than the view ends at room size - view size (below 0).
double clampViewAxis(double v, double viewSize, double roomSize);

// 1 when the caller's sprite box (x to x + sprite width, y to y + sprite
// height) lies wholly more than `margin` pixels beyond the view on at least
// one side, else 0.
double scr_outside_camera(engine::Instance& self, double margin);

// A pan that adds (dx, dy) to the view for `steps` steps.
obj_panner* scr_pan(double dx, double dy, double steps);

// Pans so that the view ends centred on the instance's sprite box, kept
// inside the room. Steps of 0 or below are logged and taken as 1 (a pan of
// one step), rather than dividing by nothing.
obj_panner* scr_pan_to_obj(const engine::Instance& target, double steps);

}  // namespace korvanith
