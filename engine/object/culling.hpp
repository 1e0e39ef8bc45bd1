#pragma once
// Strays: instances left moving far outside the room, such as a marker a
// scene sent running off and never stopped. Long scenes would otherwise
// gather them without end. An object that can stray names itself once
// (`cullStrays`), and every so often the frame loop removes its instances
// that stand more than its margin outside the room and that nothing refers
// to: no global and no field of a live instance (as the state dump shows
// them) holds the stray's id. What stands that far outside is not drawn, so
// the removal changes nothing on screen.
#include "engine/object/object_registry.hpp"

namespace engine {

class Game;

// How often, in frames, the frame loop looks for strays.
inline constexpr int kStrayCheckFrames = 30;

// Instances of `object` (and its children) farther than `margin` pixels
// outside the room are strays. Called from the object's own source file.
bool cullStrays(ObjectId object, double margin);
// Removes the strays of the running room (the frame loop calls it).
void removeStrays(Game& game);

}  // namespace engine
