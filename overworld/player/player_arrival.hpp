#pragma once
// Where the player stands when a room begins: on the arrival marker of the
// entrance code that the door set.
#include "engine/object/object_registry.hpp"

namespace korvanith {

class obj_mainchara;

// The marker object of an entrance code; kNoObject for the codes without one
// (3 and 8 to 17, and anything unknown).
engine::ObjectId arrivalMarker(double entrance);

// The arrival, at the player's creation. With `interact` 3 (a room change)
// and an entrance code, the player is freed and takes the position of the
// first marker of the code; a room without that marker leaves the player
// where the room placed it, with one log line. With `interact` 3 and no code
// the player stays frozen for the room's own scene. Otherwise nothing.
void landOnArrivalMarker(obj_mainchara& self);

}  // namespace korvanith
