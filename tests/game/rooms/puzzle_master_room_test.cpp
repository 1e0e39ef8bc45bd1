// The puzzle piece in the meadow's hedge, met as a player meets it: the
// walk up to the gap brings Ziriru's and Zared's talk on puzzles, the price
// refused three times sends the piece off with its wall, and the gap lets
// the party through; once it is gone the gap is open on every visit. In
// English and in Japanese, so that each of its texts exists in each.
#include <gtest/gtest.h>

#include <string>

#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "rooms/oneoff/obj_npc_puzzlemaster1.hpp"
#include "tests/game/story/playthrough/field_leg.hpp"
#include "tests/game/story/story_road_fixture.hpp"

namespace korvanith {
namespace {

using story_test::StoryGame;

constexpr double kHedgeEast = 320;  // the east side of the hedge the gap goes through

struct Meadow : StoryGame {
  Meadow(const std::string& lang, double paid) : StoryGame("room_field4", lang) {
    global().plot = 40;
    global().char_[1] = 3;
    global().char_[2] = 2;
    global().flag[flags::kPuzzleMasterPaid] = paid;
    start();
    step(2);
  }
};

class PuzzleMasterInItsRoom : public ::testing::TestWithParam<const char*> {};

TEST_P(PuzzleMasterInItsRoom, LecturesHagglesAndLetsThePartyThrough) {
  Meadow m(GetParam(), 0);
  ASSERT_NE(m.game().world().first<obj_npc_puzzlemaster1>(), nullptr) << "the gap has no puzzle piece";
  EXPECT_FALSE(m.walkTo(400, 170, true, 300)) << "the gap is open before the piece is dealt with";
  ASSERT_TRUE(m.walkTo(60, 360)) << "back to the west door";
  ASSERT_NO_FATAL_FAILURE(playthrough::field_leg::pastThePuzzlePiece(m));
  EXPECT_EQ(m.plots(), (std::vector<double>{40, 42}));
  EXPECT_TRUE(m.shown("obj_npc_puzzlemaster1_lecture_0"));
  EXPECT_TRUE(m.shown("scr_text_228_10")) << "refused down to its last price";
  EXPECT_EQ(m.game().world().first<obj_npc_puzzlemaster1>(), nullptr);
  EXPECT_EQ(global().flag[flags::kPuzzleMasterPaid], 1);
  EXPECT_GT(m.player()->x, kHedgeEast);
  EXPECT_EQ(global().interact, 0);
}

TEST_P(PuzzleMasterInItsRoom, OnceGoneTheGapStandsOpen) {
  Meadow m(GetParam(), 1);
  EXPECT_EQ(m.game().world().first<obj_npc_puzzlemaster1>(), nullptr);
  ASSERT_TRUE(m.walkTo(200, 170, false));
  ASSERT_TRUE(m.walkTo(400, 170));
  EXPECT_EQ(global().interact, 0);
}

INSTANTIATE_TEST_SUITE_P(Languages, PuzzleMasterInItsRoom, ::testing::Values("en", "ja"), [](const auto& p) {
  return std::string(p.param) == "ja" ? std::string("Japanese") : std::string("English");
});

}  // namespace
}  // namespace korvanith
