#pragma once
// The start-up work every way into the game shares, and the direct start of
// the --room option, which skips the start-up chain.
#include "engine/game.hpp"

namespace korvanith {

// Language, slot summaries, the initial game state, the number fonts, the
// run's switches, the audio groups and obj_time.
void scr_shared_initialisation(bool prefetch);

// Makes what the start-up chain would have made before the room at `roomIndex`:
// the service objects and the shared initialisation; the world (light or dark)
// follows the room order's entry.
void startInRoomDirectly(engine::Game& game, int roomIndex);

}  // namespace korvanith
