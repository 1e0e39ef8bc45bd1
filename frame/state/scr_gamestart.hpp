#pragma once
namespace korvanith {

// Gives every global of the game state its value for a new game, before the
// intro runs. Called by the start-up and as the first step of loading a save.
void scr_gamestart();

// The part of it that comes from the language file (the heroes' names, the
// phone's first number, the default choices): set again when the language
// of a run is switched before it begins.
void scr_gamestart_texts();

}  // namespace korvanith
