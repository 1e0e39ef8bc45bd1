// Durer's checkers fight on the sixth floor (room_cc_6f): the dark, Durer's
// and the Checkers' appearances, the battle kept by the scene (encounter
// 27), Durer's return and his speech to the slower waltz, and `plot` 175;
// played from the command line in both languages up to the battle, and in
// the game itself through a won battle to its end.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "battle/obj_battlecontroller.hpp"
#include "battle/turn_scripts.hpp"
#include "dialogue/dialogue_scripts.hpp"
#include "dialogue/writer/obj_writer.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "frame/state/game_state.hpp"
#include "rooms/characters/room_characters.hpp"
#include "story/castle/checkers/obj_durer_checker_event.hpp"
#include "tests/game/puzzles/puzzle_fixture.hpp"
#include "tests/game/story/played_scene.hpp"

namespace korvanith {
namespace {

using namespace trace_test;
using namespace gametest::keys;

// Checks the scene from two sides. The parameterised test replays a recorded input file and reads
// from the trace the frames at which the scene's step number `con` changed; the FightGame tests
// run the game inside the test and look at live instances and global state. The trace run ends
// with the plot still at 174, so the steps after the battle and the move to 175 are covered by the
// in-game test.
constexpr const char* kScene = "obj_durer_checker_event";
constexpr const char* kRoom = "room_cc_6f";
// The in-game battle test sets the same three values by hand, so a change here belongs there too.
const std::vector<std::string> kBefore = {"plot=174", "char[1]=3", "char[2]=2"};

struct FightCase {
  std::string name;
  std::vector<std::string> sets;
};

void PrintTo(const FightCase& c, std::ostream* os) { *os << c.name; }

class CheckersFightPlayed : public ::testing::TestWithParam<FightCase> {};

TEST_P(CheckersFightPlayed, WalksPastItIntoTheBattleAtTheFramesOfItsWaits) {
  TestSession session("checkers-fight-" + GetParam().name);
  // A copy of the shared list, so one case's language setting does not carry over to the next.
  std::vector<std::string> sets = kBefore;
  sets.insert(sets.end(), GetParam().sets.begin(), GetParam().sets.end());
  const scene_test::PlayedScene played =
      scene_test::playFromCommandLine(session, kRoom, sets, "durer_checkers.input", 1300);
  const auto steps = played.steps(kScene);
  const auto at = [&](double con) { return scene_test::enteredAt(steps, con); };
  // Both steps fall on one frame, so a check made between frames never finds `con` at 2.
  EXPECT_EQ(at(2), at(3));
  EXPECT_EQ(at(5) - at(3), 29 + 11) << "the dark deepens to 0.6 in 30 frames, then 11 more";
  EXPECT_EQ(at(15) - at(6), 60) << "Durer's beam";
  EXPECT_EQ(at(17) - at(15), 21);
  EXPECT_EQ(at(20) - at(18), 15) << "his stroll aside";
  EXPECT_EQ(at(22) - at(20), 60) << "the Checkers' beam";
  EXPECT_EQ(at(26) - at(24), 30) << "the impact";
  EXPECT_EQ(at(30) - at(28), 20) << "the Checkers to their battle place";
  EXPECT_EQ(at(32) - at(30), 5);
  EXPECT_EQ(at(36) - at(32), 30);
  const std::vector<Json> battles = traced(played.trace, "battle_start");
  ASSERT_EQ(battles.size(), 1u);
  EXPECT_EQ(played.global("encounterno"), 27);
  EXPECT_EQ(played.global("specialbattle"), 3);
  EXPECT_EQ(played.global("plot"), 174) << "the plot moves only at the end";
}

INSTANTIATE_TEST_SUITE_P(ByLanguage, CheckersFightPlayed,
                         ::testing::Values(FightCase{"English", {}}, FightCase{"Japanese", {"lang=ja"}}),
                         [](const ::testing::TestParamInfo<FightCase>& i) { return i.param.name; });

class FightGame : public puzzle_test::PuzzleGame {
 public:
  obj_durer_checker_event* scene() { return game().world().first<obj_durer_checker_event>(); }
  // Asks `done` before each turn and once more after the last, so a condition met on the final
  // turn still counts. While text is up, confirm is pressed on every eighth turn, counted from the
  // call and not from the opening of the box: text that opens on turn 9 gets its first press on
  // turn 16.
  template <class F>
  bool readUntil(F done, int limit = 4000) {
    for (int f = 0; f < limit; ++f) {
      if (done()) return true;
      if ((d_ex() || game().world().exists<obj_writer>()) && f % 8 == 0)
        confirm(0);
      else
        step();
    }
    return done();
  }
};

TEST(CheckersFight, AfterTheBattleDurerReturnsSpeaksAndTheStoryMovesOn) {
  FightGame g;
  g.start(kRoom, [](GameState& s) {
    s.plot = 174;
    s.char_[1] = 3;
    s.char_[2] = 2;
  });
  g.hold(kRight, true);
  // At least 2, not equal to 2: the scene passes from 2 to 3 within one frame, so an exact
  // comparison would miss it and run into the limit.
  ASSERT_TRUE(g.readUntil([&] { return engine::rge(g.scene()->con, 2); }, 400));
  g.hold(kRight, false);
  ASSERT_TRUE(g.readUntil([&] { return g.game().world().exists<obj_battlecontroller>(); }));
  // The battle is ended only when the controller exists and the scene has come to 36, the last
  // step the trace test times.
  ASSERT_TRUE(g.readUntil([&] { return engine::req(g.scene()->con, 36); }));
  scr_wincombat();  // whatever the outcome, the scene goes on the same way
  ASSERT_TRUE(g.readUntil([&] { return engine::rge(g.scene()->con, 39); }));
  const engine::Instance* durer = g.game().world().find(g.scene()->durer);
  ASSERT_NE(durer, nullptr);
  // The bound moves with the view: with the view's left edge at 400, he has to stand at 820 or
  // less.
  EXPECT_LE(durer->x, g.game().room().view.x + 420);
  EXPECT_EQ(durer->hspeed(), 0) << "he stopped where he first appeared";
  // The scene's instance going away marks its end, and the plot is read only after that, since it
  // is still 174 while the battle runs.
  ASSERT_TRUE(g.readUntil([&] { return g.scene() == nullptr; }));
  EXPECT_EQ(global().plot, 175);
  EXPECT_EQ(global().interact, 0);
  EXPECT_EQ(global().facing, 0);
}

// Sets the plot value the scene leaves behind directly, so the room can be checked without playing
// the battle first.
TEST(CheckersFight, FromPlot175TheSmallCheckersPieceStandsInItsPlace) {
  FightGame g;
  g.start(kRoom, [](GameState& s) { s.plot = 175; });
  EXPECT_EQ(g.scene(), nullptr);
  const obj_npc_room_animated* piece = g.game().world().first<obj_npc_room_animated>();
  ASSERT_NE(piece, nullptr);
  EXPECT_EQ(piece->x, 800);
  EXPECT_EQ(piece->y, 300);
}

}  // namespace
}  // namespace korvanith
