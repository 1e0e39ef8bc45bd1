// The dark-eye puzzle of the cliffs, in its own room: the switches' rules,
// the opening of the way, and the open way after a save and a load.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/real.hpp"
#include "frame/state/flags.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/puzzles/darkeyes/obj_darkeyepuzzle.hpp"
#include "overworld/walls.hpp"
#include "save/save_file/save_file.hpp"
#include "tests/game/puzzles/puzzle_fixture.hpp"
#include "tests/support/source_dir.hpp"

namespace korvanith::puzzle_test {
namespace {

constexpr const char* kRoom = "room_dark_eyepuzzle";

struct SwitchCase {
  const char* name;
  double x;
  std::array<bool, 3> toggles;
};
void PrintTo(const SwitchCase& c, std::ostream* out) { *out << c.name; }

class DarkEyeSwitches : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(DarkEyeSwitches, ToggleTheEyesOfTheirPlace) { EXPECT_EQ(darkeyes::toggledBy(GetParam().x), GetParam().toggles); }

INSTANTIATE_TEST_SUITE_P(ByX, DarkEyeSwitches,
                         ::testing::Values(SwitchCase{"left", 500, {true, false, true}},
                                           SwitchCase{"left_edge", 599, {true, false, true}},
                                           SwitchCase{"middle", 600, {true, true, false}},
                                           SwitchCase{"middle_edge", 699, {true, true, false}},
                                           SwitchCase{"right", 700, {false, false, true}},
                                           SwitchCase{"right_edge", 799, {false, false, true}},
                                           SwitchCase{"beyond", 800, {false, false, false}}),
                         [](const auto& p) { return std::string(p.param.name); });

bool wallAtPassage(engine::Game& game) {
  bool found = false;
  game.world().with<obj_soliddark>([&](obj_soliddark& w) { found = found || (w.x == 960 && w.y == 320); });
  return found;
}

obj_darkeyepuzzle& puzzle(PuzzleGame& g) {
  auto* p = g.game().world().first<obj_darkeyepuzzle>();
  EXPECT_NE(p, nullptr);
  return *p;
}

// From the arrival at the west door: down below the switches, then up
// against the middle one and the right one, pressing each.
void pressMiddleAndRight(PuzzleGame& g) {
  ASSERT_TRUE(g.walkTo(g.feetX(), 560));
  ASSERT_TRUE(g.walkTo(660, 560));
  g.face(kUp);
  g.confirm();
  ASSERT_TRUE(g.walkTo(760, 560));
  g.face(kUp);
  g.confirm();
}

TEST(DarkEyes, TheMiddleAndRightSwitchesOpenTheWayForGood) {
  PuzzleGame g;
  g.start(kRoom);
  EXPECT_TRUE(wallAtPassage(g.game()));
  pressMiddleAndRight(g);
  EXPECT_EQ(puzzle(g).eye, (std::array<double, 3>{1, 1, 1}));
  EXPECT_EQ(global().interact, 1) << "the opening holds the player";
  g.step(70);
  EXPECT_FALSE(wallAtPassage(g.game()));
  EXPECT_EQ(global().flag[flags::kDarkEyesOpen], 1);
  EXPECT_EQ(global().interact, 0);
  EXPECT_EQ(global().facing, 1);
  EXPECT_EQ(g.game().world().count<obj_darkeyepuzzle_switch>(), 0);
  EXPECT_EQ(g.game().world().count<obj_marker>(), 6) << "six pieces of glass, no sparkles";

  // Saved and loaded, the way stays open and the switches stay away.
  global().filechoice = 0;
  scr_saveprocess(0);
  scr_load();
  g.step(3);
  ASSERT_EQ(g.game().roomName(), kRoom);
  EXPECT_EQ(global().flag[flags::kDarkEyesOpen], 1);
  EXPECT_FALSE(wallAtPassage(g.game()));
  EXPECT_EQ(puzzle(g).con, darkeyes::kSolvedStep);
  EXPECT_EQ(g.game().world().count<obj_darkeyepuzzle_switch>(), 0);
}

TEST(DarkEyes, PressingASwitchTwiceUndoesItAndEverySwitchClicks) {
  PuzzleGame g;
  g.start(kRoom);
  ASSERT_TRUE(g.walkTo(g.feetX(), 560));
  ASSERT_TRUE(g.walkTo(520, 560));
  g.face(kUp);
  g.confirm();
  EXPECT_EQ(puzzle(g).eye, (std::array<double, 3>{1, 0, 1}));
  EXPECT_GT(g.player().onebuffer, -1) << "a press holds confirm off";
  g.step(4);
  g.confirm();
  EXPECT_EQ(puzzle(g).eye, (std::array<double, 3>{0, 0, 0}));
  g.step(80);
  EXPECT_TRUE(wallAtPassage(g.game()));
  EXPECT_EQ(global().flag[flags::kDarkEyesOpen], 0);
}

TEST(DarkEyes, TheShippedScriptSolvesThePuzzle) {
  PuzzleGame g;
  g.start(kRoom);
  g.play("dark_eyes.input");
  g.step(static_cast<int>(g.scriptEnd()) + 80);
  EXPECT_EQ(global().flag[flags::kDarkEyesOpen], 1);
  EXPECT_FALSE(wallAtPassage(g.game()));
}

}  // namespace
}  // namespace korvanith::puzzle_test

namespace korvanith::puzzle_test {
namespace {

// Writes tests/data/puzzles/dark_eyes.input from the walk above (run with
// --gtest_also_run_disabled_tests after changing the room).
TEST(DarkEyes, DISABLED_WriteScript) {
  PuzzleGame g;
  g.start(kRoom);
  g.recording = true;
  pressMiddleAndRight(g);
  g.writeScript(std::string(KORVANITH_DATA_DIR) + "/tests/data/puzzles/dark_eyes.input",
                "# Solves the dark-eye puzzle: the middle switch, then the right one.\n"
                "# korvanith --headless --room room_dark_eyepuzzle --input tests/data/puzzles/dark_eyes.input "
                "--frames 400 --dump -\n");
}

}  // namespace
}  // namespace korvanith::puzzle_test
