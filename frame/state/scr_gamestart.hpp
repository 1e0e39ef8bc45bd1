#pragma once
namespace korvanith {

// Gives every global of the game state its value for a new game, before the
// intro runs. Called by the start-up and as the first step of loading a save.
void scr_gamestart();

}  // namespace korvanith
