/*
 * Runs the cues whose range holds the counter, in table order, and stops once the object is gone.
 */
#include "story/scene/schedule.hpp"

namespace korvanith::scene {

Cue at(double value, Actions actions) { return {value, value, std::move(actions)}; }
Cue span(double from, double to, Actions actions) { return {from, to, std::move(actions)}; }

void playSchedule(engine::Instance& self, double& counter, const Schedule& schedule) {
  Context ctx{self, counter};
  for (const Cue& cue : schedule) {
    if (counter < cue.from || counter > cue.to) continue;
    for (const Action& a : cue.actions) {
      if (a) a(ctx);
      // An action may destroy the object, and the next would then act on a dead one.
      if (!self.alive()) return;
    }
  }
}

}  // namespace korvanith::scene
