/*
 * Builds the actions and waits that the King's step rows are made of. Both waits share the counter
 * `waited`: startWait() clears it, framesThenBox() counts frames in it, and afterBox() uses it as
 * a mark that its action has run. Each wait ends only once d_ex() is false.
 */
#include "story/castle/king/king_cast.hpp"

#include "dialogue/dialogue_scripts.hpp"
#include "engine/game.hpp"

namespace korvanith::king_scene {

scene::Action talk(std::vector<scene::Lines> parts) {
  return scene::choose([](scene::Context&) { return Self::shortForm(); }, scene::fill(parts), scene::beat(parts));
}

scene::Next timerOr(double step, double full, double brief) {
  return scene::timer(step, [full, brief](scene::Context&) { return Self::shortForm() ? brief : full; });
}

scene::Wait framesThenBox(double frames) {
  return scene::until([frames](scene::Context& c) { return c.as<Self>().waited > frames && !d_ex(); })
      .each([](scene::Context& c) { c.as<Self>().waited += 1; });
}

scene::Action startWait() {
  return [](scene::Context& c) { c.as<Self>().waited = 0; };
}

scene::Wait afterBox(scene::Action action) {
  return scene::until([](scene::Context& c) { return c.as<Self>().waited > 0 && !d_ex(); })
      .each([action = std::move(action)](scene::Context& c) {
        Self& e = c.as<Self>();
        // The mark keeps the action to one run; a count left over from another row would skip it.
        if (e.waited > 0 || d_ex()) return;
        e.waited = 1;
        action(c);
      });
}

}  // namespace korvanith::king_scene
