#pragma once
// What the sections of the King's roof share: the speakers, the talk that
// the short form leaves out, and waits that the toolkit's rows spell out.
#include <string>
#include <vector>

#include "story/castle/king/obj_kingcutscene.hpp"
#include "story/scene/beat.hpp"
#include "story/scene/scene_steps.hpp"

namespace korvanith::king_scene {

using Self = obj_kingcutscene;

// The roof's cast, each through the marker the sequence keeps of them.
namespace cast {
inline const scene::Actor dava = scene::held(&Self::k), zared = scene::held(&Self::s), ziriru = scene::held(&Self::r),
                          dadodi = scene::held(&Self::l), theKing = scene::held(&Self::king);
}  // namespace cast

// The King before the shadow falls from him: no portrait, his own style.
inline const scene::Voice kShadowKing{0, 36, nullptr, false};

// A talk that the short form after a game over fills but does not show.
scene::Action talk(std::vector<scene::Lines> parts);
// `full` frames, or `brief` in the short form.
scene::Next timerOr(double step, double full, double brief);
// `frames` frames, then the end of the box that may still be open; the
// row starts its count with `startWait()` among its entry actions.
scene::Wait framesThenBox(double frames);
scene::Action startWait();
// Once the box that may still be open has closed, `action` (a talk), then
// the end of its own box; the row starts with `startWait()` too.
scene::Wait afterBox(scene::Action action);

}  // namespace korvanith::king_scene
