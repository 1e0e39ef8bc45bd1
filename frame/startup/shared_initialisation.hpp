#pragma once
// The start-up work every way into the game shares, and the direct start of
// the --room option, which skips the start-up chain.
#include "engine/game.hpp"

namespace korvanith {

// Language, slot summaries, the initial game state, the number fonts, the
// run's switches, the audio groups and obj_time.
void scr_shared_initialisation(bool prefetch);

// Makes what the start-up chain would have left for the room at `roomIndex`:
// the persistent services in the chain's order (the trophy manager among
// them), the run's globals and the shared initialisation; the world (light
// or dark) follows the room order's entry. The room itself is then entered
// by the runtime's own room start, as after a door.
void startInRoomDirectly(engine::Game& game, int roomIndex);

}  // namespace korvanith
