#pragma once
// What the light world's scenes share: the room's own characters cleared
// away for a scene's markers, and the school's evening light.
#include "engine/object/instance.hpp"

namespace korvanith {

class obj_marker;

// Every instance of `object` (by name) removed; a build without that object
// has nothing to remove.
void removeAllOf(const char* object);

// The evening light over a school room: a marker of the room's own sunset
// picture at (x, 0), 40% opaque, at depth 2000.
obj_marker* eveningLight(double x, const char* sprite);

}  // namespace korvanith
