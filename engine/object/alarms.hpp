#pragma once
// Arming an alarm with a number the game worked out. The frame loop counts a
// set alarm down by one a step and turns it off at 0 or below, so a computed
// wait of 0.4 or 0 frames would never fire and a scene waiting on it would
// stall. Armed through these helpers, a wait is rounded up to whole frames
// (within the tolerance of reals, so 2.0000001 stays 2) and lasts at least one.
#include "engine/object/instance.hpp"

namespace engine {

// The whole frames an alarm armed with `frames` runs: rounded up, at least 1.
double alarmFrames(double frames);
// Arms alarm `index` of `self` with `alarmFrames(frames)`; an index outside
// the twelve alarms is logged once and arms nothing.
void setAlarm(Instance& self, int index, double frames);

}  // namespace engine
