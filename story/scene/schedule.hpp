#pragma once
// A fixed schedule on a frame counter: the credits, the legend's pictures
// and other screens that run by their own clock rather than by steps. Each
// cue runs its actions on one value of the counter, or on every value of a
// span; cues of the same value run in table order.
#include <vector>

#include "story/scene/scene.hpp"

namespace korvanith::scene {

struct Cue {
  double from, to;  // the counter values it runs on, both included
  Actions actions;
};
using Schedule = std::vector<Cue>;

// A cue on one value of the counter.
Cue at(double value, Actions actions);
// A cue on every value from `from` to `to`.
Cue span(double from, double to, Actions actions);

// Runs the cues of the counter's present value.
void playSchedule(engine::Instance& self, double& counter, const Schedule& schedule);

}  // namespace korvanith::scene
