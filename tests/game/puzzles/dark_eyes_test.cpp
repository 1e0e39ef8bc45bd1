// The dark-eye puzzle of the cliffs, in its own room: the switches' rules,
// the opening of the way, and the open way after a save and a load.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/real.hpp"
#include "engine/gfx/graphics.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/flags.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/puzzles/darkeyes/obj_darkeyepuzzle.hpp"
#include "overworld/walls.hpp"
#include "save/save_file/save_file.hpp"
#include "tests/game/frame/drawn_game.hpp"
#include "tests/game/puzzles/puzzle_fixture.hpp"
#include "tests/support/source_dir.hpp"

namespace korvanith::puzzle_test {
namespace {

constexpr const char* kRoom = "room_dark_eyepuzzle";

// x is the switch's position in the room; toggles says for each eye, from left to right, whether a
// press flips it.
struct SwitchCase {
  const char* name;
  double x;
  std::array<bool, 3> toggles;
};
void PrintTo(const SwitchCase& c, std::ostream* out) { *out << c.name; }

class DarkEyeSwitches : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(DarkEyeSwitches, ToggleTheEyesOfTheirPlace) { EXPECT_EQ(darkeyes::toggledBy(GetParam().x), GetParam().toggles); }

// Each band includes its lower edge and stops before the next: 599 still flips eyes 0 and 2, 600
// flips 0 and 1, 700 flips only eye 2, and from 800 on nothing is flipped.
INSTANTIATE_TEST_SUITE_P(ByX, DarkEyeSwitches,
                         ::testing::Values(SwitchCase{"left", 500, {true, false, true}},
                                           SwitchCase{"left_edge", 599, {true, false, true}},
                                           SwitchCase{"middle", 600, {true, true, false}},
                                           SwitchCase{"middle_edge", 699, {true, true, false}},
                                           SwitchCase{"right", 700, {false, false, true}},
                                           SwitchCase{"right_edge", 799, {false, false, true}},
                                           SwitchCase{"beyond", 800, {false, false, false}}),
                         [](const auto& p) { return std::string(p.param.name); });

// The way counts as closed while a wall stands at exactly (960, 320), so moving that wall in the
// room means changing this too.
bool wallAtPassage(engine::Game& game) {
  bool found = false;
  game.world().with<obj_soliddark>([&](obj_soliddark& w) { found = found || (w.x == 960 && w.y == 320); });
  return found;
}

// Looked up again on each call, so that a check after a load sees the object then in the room.
obj_darkeyepuzzle& puzzle(PuzzleGame& g) {
  auto* p = g.game().world().first<obj_darkeyepuzzle>();
  EXPECT_NE(p, nullptr);
  return *p;
}

// From the arrival at the west door: down below the switches, then up
// against the middle one and the right one, pressing each.
void pressMiddleAndRight(PuzzleGame& g) {
  // All eyes start at 0. The middle switch makes them {1, 1, 0}, the right one {1, 1, 1}, which
  // opens the way. The walk goes down to y 560 first, to pass below the switches. A failed walk
  // leaves only this helper, so the caller's check of the eyes still runs.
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
  // Long enough for the whole opening to play; the wall, the flag and the player's freedom are
  // settled only at its end.
  g.step(70);
  EXPECT_FALSE(wallAtPassage(g.game()));
  EXPECT_EQ(global().flag[flags::kDarkEyesOpen], 1);
  EXPECT_EQ(global().interact, 0);
  EXPECT_EQ(global().facing, 1);
  EXPECT_EQ(g.game().world().count<obj_darkeyepuzzle_switch>(), 0);
  EXPECT_EQ(g.game().world().count<obj_marker>(), 6) << "six pieces of glass, no sparkles";

  // Saved and loaded, the way stays open and the switches stay away.
  global().filechoice = 0;
  // The save is told its slot but the load is not, so filechoice and this argument have to agree.
  scr_saveprocess(0);
  scr_load();
  g.step(3);
  ASSERT_EQ(g.game().roomName(), kRoom);
  EXPECT_EQ(global().flag[flags::kDarkEyesOpen], 1);
  EXPECT_FALSE(wallAtPassage(g.game()));
  // The loaded puzzle stands at its solved step straight away and does not play the opening again.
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
  // The second press would be lost while the player's onebuffer still holds confirm off, so it has
  // to run out first.
  g.step(4);
  g.confirm();
  // A switch flips its eyes, so the same press again returns {1, 0, 1} to {0, 0, 0}.
  EXPECT_EQ(puzzle(g).eye, (std::array<double, 3>{0, 0, 0}));
  // Longer than the opening needs, so one started by mistake would have removed the wall by now.
  g.step(80);
  EXPECT_TRUE(wallAtPassage(g.game()));
  EXPECT_EQ(global().flag[flags::kDarkEyesOpen], 0);
}

// Standing at each switch, the player sees all three eyes whole, and a
// press shows on them; the room's readable tells how the marks under the
// eyes read.
TEST(DarkEyes, TheEyesAreInSightFromEverySwitchAndEachPressShows) {
  PuzzleGame g;
  g.usePlaceholderArt();
  g.start(kRoom, {}, true);
  ASSERT_TRUE(g.walkTo(g.feetX(), 560));
  // The presses add up over the loop: left gives {1, 0, 1}, middle {0, 1, 1}, right {0, 1, 0}. The
  // eyes are never all 1, so the opening does not start and the player stays free to walk on to
  // the readable.
  for (const double switchMiddle : {520.0, 660.0, 760.0}) {
    ASSERT_TRUE(g.walkTo(switchMiddle, 560)) << switchMiddle;
    g.face(kUp);
    g.step(2);
    const engine::ViewSpec& view = g.game().room().view;
    const obj_darkeyepuzzle& p = puzzle(g);
    std::vector<engine::Rect> eyes;
    for (int i = 0; i < 3; ++i) {
      // Eyes are 80 pixels square and 110 apart; taking off the view's corner turns room positions
      // into positions in the 640 by 480 picture.
      const double left = p.x + 110 * i - view.x, top = p.y - view.y;
      eyes.push_back({left, top, left + 80, top + 80});
      EXPECT_GE(left, 0) << "eye " << i << " from the switch at " << switchMiddle;
      EXPECT_GE(top, 0) << "eye " << i << " from the switch at " << switchMiddle;
      EXPECT_LE(left + 80, 640) << "eye " << i << " from the switch at " << switchMiddle;
      EXPECT_LE(top + 80, 480) << "eye " << i << " from the switch at " << switchMiddle;
    }
    // Picture and eyes are both taken before the press. The player stays in place until the second
    // picture, so the same rectangles fit both.
    const std::vector<uint32_t> before = frame_test::picturePixels(g.game());
    // A copy is needed, because p refers to the live puzzle and its eyes change with the press.
    const std::array<double, 3> was = p.eye;
    g.confirm();
    // Without this stop, a press that moved nothing would skip all three eyes below and pass
    // unseen.
    ASSERT_NE(puzzle(g).eye, was) << "the switch at " << switchMiddle << " moved no eye";
    const std::vector<uint32_t> after = frame_test::picturePixels(g.game());
    for (int i = 0; i < 3; ++i) {
      if (puzzle(g).eye[static_cast<std::size_t>(i)] == was[static_cast<std::size_t>(i)]) continue;
      int changed = 0;
      const engine::Rect& r = eyes[static_cast<std::size_t>(i)];
      // The bounds are kept inside the picture, so that y * 640 + x stays a valid index even when
      // an eye lies partly outside.
      for (int y = std::max(0, static_cast<int>(r.top)); y < std::min(480, static_cast<int>(r.bottom)); ++y)
        for (int x = std::max(0, static_cast<int>(r.left)); x < std::min(640, static_cast<int>(r.right)); ++x)
          changed += before[static_cast<std::size_t>(y * 640 + x)] != after[static_cast<std::size_t>(y * 640 + x)];
      // An eye covers 6400 pixels; more than 200 must differ, so a stray pixel or two does not
      // count as showing the change.
      EXPECT_GT(changed, 200) << "eye " << i << " opened or shut without showing it: " << changed;
    }
  }
  // The readable by the back wall.
  ASSERT_TRUE(g.walkTo(220, 140));
  g.face(kUp);
  g.confirm();
  // Stops here if no box opened, since the messages could then be left from something else.
  ASSERT_TRUE(d_ex()) << "the readable answers";
  EXPECT_EQ(global().msg[1], scr_zq_get_lang_string("obj_readable_room1_dark_eyepuzzle_marks"));
  EXPECT_EQ(global().msg[2], scr_zq_get_lang_string("obj_readable_room1_dark_eyepuzzle_lit"));
}

TEST(DarkEyes, TheShippedScriptSolvesThePuzzle) {
  PuzzleGame g;
  g.start(kRoom);
  g.play("dark_eyes.input");
  // The extra frames after the last key let the opening run to its end before the flag and the
  // wall are checked.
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
  // This overwrites the script that the test above plays, so it stays out of normal runs.
  // Recording is switched on only after the start, just before the walk it is meant to capture.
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
