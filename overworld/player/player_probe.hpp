#pragma once
// The player's interaction probe: on confirm, the rectangle in front of the
// player is searched for a thing to talk to.
#include "engine/core/geometry.hpp"

namespace korvanith {

class obj_mainchara;

// The probe rectangle of a facing, corners included (left, top, right,
// bottom), for the player's current sprite size and the world factor
// `darkzone` + 1. `debugOutline` gives the outline the debug view draws,
// whose down and up rectangles keep their light-world left edge.
struct ProbeRect {
  double left = 0, top = 0, right = 0, bottom = 0;
};
ProbeRect probeRect(const obj_mainchara& self, double facing, bool debugOutline = false);

// The four probes in the order right, left, down, up, each for the facing
// as it stands when its turn comes: a solid interactable in the rectangle is
// taken before a walk-through one, it is turned to face the player, and
// `scr_interact` runs in it.
void probeForInteraction(obj_mainchara& self);

}  // namespace korvanith
