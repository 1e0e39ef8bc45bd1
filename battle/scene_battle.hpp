#pragma once
// A battle that a scene builds and ends itself, without the battle entry
// and without the end of battle: the scene fills the encounter and makes the
// controller (story/scene's battleHere), and may give the soul a body to
// leave from when the party has no Dava; when its own ending comes it
// removes the battle whole, so nothing of it stays in the field.
#include "engine/object/instance.hpp"

namespace korvanith {

// A hidden Dava battle body at (x, y), outside the party, for the soul of
// each bullet phase to leave from and return to.
engine::InstanceId scr_soulanchor(double x, double y);

// `fighting` 0, then every object of the battle removed at once: the
// controller, the hero bodies (the soul's anchor too), the enemies, every
// bullet and bullet maker, the soul, its flights and its box, the darkening,
// the tension bar, the timing bars, the battle's texts and bubbles and its
// numbers. No victory, no rewards, nothing handed back to the field.
void scr_removebattle();

}  // namespace korvanith
