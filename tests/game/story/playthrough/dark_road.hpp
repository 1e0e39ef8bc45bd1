#pragma once
// The dark world's road as a player plays it, from waking in room_dark1 at
// `plot` 10 to the field's first room at 33: the scenes read and answered
// (the stranger's two questions before the legend with `legendAnswers`), the
// first battle spared, the doors walked through; Ziriru joins at 30.
// On entry: room_dark1 just entered at `plot` 10 with Dava alone, and the eye
// puzzle of the cliffs solved (flag[201] 1; it belongs to the room puzzles,
// which a walk does not play).
#include <vector>

#include "tests/game/content/route_walker.hpp"
#include "tests/game/story/playthrough/leg.hpp"

namespace korvanith::playthrough {

using route_test::RouteWalker;

// The road with the given walker (whose keys a caller may record).
void playTheRoad(StoryGame& g, RouteWalker& w, const std::vector<double>& legendAnswers);

// The field hazards on the way are kept from harm, never counting down to
// the frame in which the slide counts a hit.
void keepTheRoadUnharmed(StoryGame& g, route_test::RouteWalker& w);

void playTheDarkRoad(StoryGame& g, const std::vector<double>& legendAnswers);

}  // namespace korvanith::playthrough
