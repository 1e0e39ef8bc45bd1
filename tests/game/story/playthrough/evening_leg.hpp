#pragma once
// The light world's evening, from the unused classroom where the fountain
// leaves the party to the chapter-continue screen, played as a player plays
// it: the return read, out of the school past Zared at the closet door and
// the lobby's phone call, the bulb in the school yard woken, down the church
// street to the hospital for Riduvo's visit, the mascot and the townsperson
// of the middle street, the flower shop's meeting and gift, home, the bed's
// night question (the completion copy written), the night scene, the logo
// and the credits.
//
// On entry: room_school_unusedroom as the fountain leaves it (plot below
// 250, darkzone 0, the player held, the light world's rules restored), with
// the party of the dark world's end in char_[0..2], which the evening does
// not change. On exit: room_chapter_continue.
#include <functional>
#include <string>
#include <vector>

#include "tests/game/content/route_walker.hpp"
#include "tests/game/story/story_road_fixture.hpp"

namespace korvanith::playthrough {

struct Evening {
  bool fullLightItems = false;  // every light-item cell full, so the shop's gift cannot be taken
  // Told of every key the leg's door walker presses or lets go (to write
  // input scripts); the fixture's own keys are recorded by the fixture.
  std::function<void(int key, bool down)> onWalkerKey;
};

// Walks through the doors to each room of `rooms` in turn.
void walkThrough(story_test::StoryGame& g, route_test::RouteWalker& w, const std::vector<std::string>& rooms);

void expectParty(const double (&party)[3]);

// Walks a few steps towards `key` (up against what stands there) and talks to it.
void talkTowards(story_test::StoryGame& g, int key);

void playTheEvening(story_test::StoryGame& g, const Evening& run);

}  // namespace korvanith::playthrough
