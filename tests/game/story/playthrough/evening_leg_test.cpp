// The light world's evening played alone from the unused classroom to the
// chapter-continue screen, in English and in Japanese, with room for the
// flower shop's gift and with a full list of light items.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "frame/state/game_state.hpp"
#include "party/world_switch.hpp"
#include "tests/game/story/playthrough/evening_leg.hpp"

namespace korvanith {
namespace {

using playthrough::Evening;
using story_test::StoryGame;

struct EveningCase {
  const char* name;
  const char* lang;
  bool full;
};
void PrintTo(const EveningCase& c, std::ostream* os) { *os << c.name; }

// The state the fountain leaves: back in the light world at the plot of the
// dark world's end, the player held, the party of three.
void fromTheFountain(StoryGame& g, bool full) {
  GameState& s = global();
  s.plot = 244;
  s.darkzone = 0;
  s.interact = 1;
  s.char_[0] = 1;
  s.char_[1] = 2;
  s.char_[2] = 3;
  s.filechoice = 0;
  scr_become_light();
  if (full) std::fill(s.litem.begin(), s.litem.begin() + 8, 1);
  g.start();
}

class EveningLeg : public ::testing::TestWithParam<EveningCase> {};

TEST_P(EveningLeg, GoesFromTheUnusedClassroomToTheChapterContinueScreen) {
  const EveningCase& c = GetParam();
  StoryGame g("room_school_unusedroom", c.lang);
  fromTheFountain(g, c.full);
  ASSERT_NO_FATAL_FAILURE(playthrough::playTheEvening(g, Evening{c.full}));
}

INSTANTIATE_TEST_SUITE_P(Runs, EveningLeg,
                         ::testing::Values(EveningCase{"English", "en", false}, EveningCase{"Japanese", "ja", false},
                                           EveningCase{"FullLightItems", "en", true},
                                           EveningCase{"FullLightItemsInJapanese", "ja", true}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace korvanith
