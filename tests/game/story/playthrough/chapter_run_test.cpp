// The chapter played by one player from a new game, leg after leg in one
// game: each leg's `plot` checkpoints are passed in order, and the whole run
// goes the same way twice, frame for frame; every page shown has its text.
// Once in English (twice, to compare) and once in Japanese.
//
// A leg is one line of kLegs: its name, its play, and the checkpoints it
// passes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "frame/language/localization_state.hpp"
#include "frame/state/game_state.hpp"
#include "tests/game/story/playthrough/castle_leg.hpp"
#include "tests/game/story/playthrough/dark_road.hpp"
#include "tests/game/story/playthrough/evening_leg.hpp"
#include "tests/game/story/playthrough/field_leg.hpp"
#include "tests/game/story/playthrough/field_way.hpp"
#include "tests/game/story/playthrough/forest_leg.hpp"
#include "tests/game/story/playthrough/morning.hpp"
#include "tests/game/story/playthrough/new_game.hpp"
#include "tests/game/trace/trace_lines.hpp"

namespace korvanith::playthrough {
namespace {

struct Leg {
  const char* name;
  std::function<void(StoryGame&)> play;
  std::vector<double> checkpoints;
};

const std::vector<Leg>& legs() {
  static const std::vector<Leg> kLegs = {
      {"the new game and the intro",
       [](StoryGame& g) { playTheNewGameIntro(g, newGameAnswers(localization().lang)); },
       {}},
      {"the morning", playTheMorning, {1, 2, 3, 4, 5, 10}},
      {"the dark road, the legend heard",
       [](StoryGame& g) {
         playTheDarkRoad(g, {0, 0});
       },
       {11, 12, 13, 14, 16, 20, 21, 22, 30, 31, 32, 33}},
      {"the way to the maze, with a save and a continue", playTheWayToTheMaze, {0, 33, 34, 35}},
      {"the field, from the maze to the checkers", fieldLeg, {36, 37, 38, 39, 40, 42, 45, 50, 55, 60}},
      {"the forest, to the capture", playTheForest, {70, 71, 72, 75, 80, 85, 90, 100, 120, 130}},
      {"the card castle, to the light world", castleLeg, {152, 154, 156, 165, 175, 235, 240, 241, 242, 243, 244, 250}},
      {"the evening and the night, to the chapter's end", [](StoryGame& g) { playTheEvening(g, {}); }, {251}},
  };
  return kLegs;
}

// Plays every leg from a new game; the trace of the whole run.
std::string playTheChapter(const std::string& lang) {
  StoryGame g(StoryGame::kNewGame, lang);
  std::vector<double> expected;
  for (const Leg& leg : legs()) {
    SCOPED_TRACE(leg.name);
    leg.play(g);
    if (::testing::Test::HasFatalFailure()) return g.trace();
    expected.insert(expected.end(), leg.checkpoints.begin(), leg.checkpoints.end());
    EXPECT_EQ(g.plots(), expected) << "after " << leg.name;
  }
  // Every page shown had its text, and no text the game asked for was missing.
  for (const trace_test::Json& page : trace_test::traced(g.trace(), "page"))
    EXPECT_FALSE(page.value("text", "").empty()) << page.value("key", "");
  EXPECT_EQ(g.logged("is missing from lang_"), 0);
  // The frames played, for the run's cost against real time (30 a second).
  ::testing::Test::RecordProperty("frames", g.frame());
  return g.trace();
}

class ChapterRun : public ::testing::TestWithParam<std::string> {};

TEST_P(ChapterRun, PassesEveryLegsCheckpointsInOrder) {
  const std::string first = playTheChapter(GetParam());
  if (HasFatalFailure() || GetParam() == "ja") return;
  EXPECT_TRUE(playTheChapter(GetParam()) == first) << "the second run went another way";
}

INSTANTIATE_TEST_SUITE_P(Story, ChapterRun, languages(), languageName);

}  // namespace
}  // namespace korvanith::playthrough
