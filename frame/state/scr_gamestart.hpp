#pragma once
#include <functional>

namespace korvanith {

// Gives every global of the game state its value for a new game, before the
// intro runs. Called by the start-up and as the first step of loading a save.
void scr_gamestart();

// The part of it that comes from the language file (the heroes' names, the
// phone's first number, the default choices): set again when the language
// of a run is switched before it begins.
void scr_gamestart_texts();

// The writer's small-face slots 0 to 9 as a new game has them.
void scr_gamestart_smallfaces();

// The derived spell and item tables (names, prices, targets) belong to the
// party layer above this one, which registers how to fill them from a static
// initialiser; scr_gamestart runs it once the spell ids and the four dark
// lists are set. Returns true.
bool registerGamestartTables(std::function<void()> fill);
// Runs that fill: also after a list or the language was set by name before
// the first room, so the tables follow what was set.
void scr_gamestart_derived_tables();

}  // namespace korvanith
