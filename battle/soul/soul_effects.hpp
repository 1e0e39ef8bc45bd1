#pragma once
// The battle display's effects that the soul's objects leave behind: the
// box's after-images and the soul's bursts. They belong to the display's
// own work (battle/display/), so they are made by name; a build without
// them logs it once and shows nothing.
#include "engine/object/instance.hpp"

namespace korvanith {

// An `obj_afterimage` of `of` as it is drawn now (sprite, frame, scales,
// angle, blend, alpha, depth), not animated; null when there is none.
engine::Instance* makeSoulAfterimage(const engine::Instance& of);
// An `obj_heartburst` at the point.
void makeHeartburst(double x, double y);

}  // namespace korvanith
