#pragma once
// The switch between the light world and the dark world. The scenes that
// call these change the room themselves right after.
namespace korvanith {

// `darkzone` 1; nothing else changes: items, HP and equipment carry over.
void scr_become_dark();
// Back to the light world: light item 5 is given unless held; light item 8
// is given while key item 2 is held (unless held); light item 11 is given
// while key item 13 is held (unless held) and taken out otherwise. Dava's
// light HP is all or nothing: full while Dava's dark HP is above 0, else 1.
// `lwstrength` 1; the light weapon follows Dava's dark weapon (1 gives 2, 5
// gives 6, 8 gives 7, any other leaves it); then `darkzone` 0. A light item
// that finds the light list full is simply not given.
void scr_become_light();

}  // namespace korvanith
