#pragma once
// The light-world morning as a player plays it: from Dava waking in his
// bedroom at `plot` 0 through the drive, the lobby, the lesson, Zared's talk
// and lead, the closet door and the closet, to the fall into the first dark
// room at `plot` 10. Dava walks with the arrow keys, every box is read as it
// comes, and the classmate's question gets its second answer.
// On entry: room_davaroom just entered at `plot` 0 (a new game's bedroom).
#include "tests/game/story/playthrough/leg.hpp"

namespace korvanith::playthrough {

void playTheMorning(StoryGame& g);

}  // namespace korvanith::playthrough
