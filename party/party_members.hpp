#pragma once
// Who is in the party. `char[0..2]` holds the hero in each slot (1 Dava,
// 2 Zared, 3 Ziriru, 0 none); slot 0 is the leader. Neither script makes or
// removes a follower: the scenes that call them manage those.
namespace korvanith {

// Puts the hero into the first empty slot (0, then 1, then 2); a full party
// stays as it is. A hero already in the party is added again: scenes that
// rebuild the party call scr_losechar first. Then the party is recounted.
void scr_getchar(double hero);
// Empties slots 1 and 2 (the leader stays), sets every `submenucoord` to 0,
// recounts the party, then `submenu` 0 and `charselect` -1.
void scr_losechar();
// 1 when any slot holds the hero, else 0.
double scr_havechar(double hero);
// In every dark-world menu controller that exists: `chartotal`, `havechar`
// and `charpos` from the slots, and each slot's `faceaction` back to 0.
// Without a controller nothing is recounted.
void recountParty();

}  // namespace korvanith
