// The player walked through small rooms by held keys, frame by frame:
// walking and running steps, the run decision, blocked moves and the corner
// slide, the facing rule, the walking frames and the footsteps.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/sprites.hpp"
#include "overworld/player/player_motion.hpp"
#include "tests/game/overworld/player_fixture.hpp"

namespace korvanith {
namespace {

using namespace player_test;

// The light-world player at (100, 100) has its mask at [102, 117) x [126, 138).
const std::string kPlayer = "inst obj_mainchara 100 100\n";

std::vector<double> deltas(PlayerGame& g, int frames, bool horizontal) {
  std::vector<double> out;
  for (int i = 0; i < frames; ++i) {
    const double before = horizontal ? g.player().x : g.player().y;
    g.step();
    out.push_back((horizontal ? g.player().x : g.player().y) - before);
  }
  return out;
}

TEST(PlayerWalk, StepsByWorldAndFacesTheWayWithItsSprite) {
  struct Case {
    double darkzone;
    int key;
    bool horizontal;
    double step;
    double facing;
    const char* sprite;
    double scale;
  };
  const Case cases[] = {
      {0, kRight, true, 3, 1, "spr_davar", 1},     {0, kLeft, true, -3, 3, "spr_daval", 1},
      {0, kUp, false, -3, 2, "spr_davau", 1},      {0, kDown, false, 3, 0, "spr_davad", 1},
      {1, kRight, true, 4, 1, "spr_davar_dark", 2}, {1, kUp, false, -4, 2, "spr_davau_dark", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.sprite));
    PlayerGame g;
    global().darkzone = c.darkzone;
    g.start("inst obj_mainchara 300 300\n", 1280, 720);
    g.hold(c.key);
    EXPECT_EQ(deltas(g, 3, c.horizontal), std::vector<double>(3, c.step));
    EXPECT_DOUBLE_EQ(global().facing, c.facing);
    EXPECT_EQ(g.player().sprite_index, g.game().sprites().find(c.sprite));
    EXPECT_DOUBLE_EQ(g.player().image_xscale, c.scale);
  }
}

TEST(PlayerRun, TheStepGrowsWithAnUnbrokenRun) {
  for (double dark : {0.0, 1.0}) {
    SCOPED_TRACE(dark);
    PlayerGame g;
    global().darkzone = dark;
    g.start("inst obj_mainchara 100 100\n", 2000, 720);
    g.step();  // the cancel lockout of a new room runs out
    g.hold(kCancel);
    g.hold(kRight);
    std::vector<double> expected(11, dark > 0 ? 6 : 4);
    expected.insert(expected.end(), 50, dark > 0 ? 8 : 5);
    expected.insert(expected.end(), 5, dark > 0 ? 9 : 6);
    EXPECT_EQ(deltas(g, 66, true), expected);
    EXPECT_DOUBLE_EQ(g.player().runmove, 1);
  }
}

TEST(PlayerRun, CancelAndTheAutoRunSettingDecide) {
  struct Case {
    double autoRun;
    bool cancel;
    double twobuffer;
    double step;
  };
  const Case cases[] = {
      {0, false, -1, 3}, {0, true, -1, 4}, {1, false, -1, 4}, {1, true, -1, 3},
      // Just after the dark-world menu closes, cancel counts as not held.
      {0, true, 0, 3},   {1, true, 2, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "flag[11] " << c.autoRun << " cancel " << c.cancel << " twobuffer " << c.twobuffer);
    PlayerGame g;
    g.start(kPlayer, 1000, 240);
    global().flag[11] = c.autoRun;
    // A frame with nothing held lowers the lockout to the value the next
    // frame's run decision reads.
    g.player().twobuffer = c.twobuffer + 1;
    g.step();
    if (c.cancel) g.hold(kCancel);
    g.hold(kRight);
    EXPECT_EQ(deltas(g, 1, true), std::vector<double>{c.step});
  }
}

TEST(PlayerRun, MeetingAWallStartsTheRunAgain) {
  PlayerGame g;
  // A wall across the way at x 200; the run builds up, is cut short at the
  // wall, and a run down from there starts at the first running step.
  g.start(kPlayer + "inst obj_solidblock 200 0 yscale=12\n", 1000, 240);
  g.step();
  g.hold(kCancel);
  g.hold(kRight);
  g.step(30);
  EXPECT_DOUBLE_EQ(g.player().x, 200 - 17);
  EXPECT_DOUBLE_EQ(g.player().runtimer, 0);
  EXPECT_DOUBLE_EQ(g.player().runmove, 0);
  g.release(kRight);
  g.hold(kDown);
  EXPECT_EQ(deltas(g, 2, false), (std::vector<double>{4, 4}));
}

// One frame against a wall, by held keys: (x, y) after the frame.
TEST(PlayerWalls, BlockedMovesAndCornerSlides) {
  struct Case {
    const char* name;
    std::string wall;
    std::vector<int> keys;
    std::pair<double, double> first, second;
  };
  const Case cases[] = {
      // The step is shortened to what is free: one pixel, then nothing.
      {"blocked", "inst obj_solidblock 118 0 yscale=12\n", {kRight}, {101, 100}, {101, 100}},
      // The wall's top is one pixel above the mask's bottom: up round it.
      {"slide up", "inst obj_solidblock 118 137 yscale=5\n", {kRight}, {103, 97}, {106, 97}},
      // Its bottom is two pixels below the mask's top: down round it.
      {"slide down", "inst obj_solidblock 118 0 yscale=6.4\n", {kRight}, {103, 103}, {106, 103}},
      // Down held: no slide up; the step is cut at the wall and goes on down.
      {"no slide up with down held", "inst obj_solidblock 118 137 yscale=5\n", {kRight, kDown}, {101, 103}, {101, 106}},
      // Down held does not stop the slide down, and the slide replaces the step down.
      {"slide down with down held", "inst obj_solidblock 118 0 yscale=6.4\n", {kRight, kDown}, {103, 103}, {106, 106}},
      // Walking down onto a wall's end two pixels under the mask: left round it.
      {"slide left", "inst obj_solidblock 115 138 xscale=5\n", {kDown}, {97, 103}, {97, 106}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerGame g;
    g.start(kPlayer + c.wall, 320, 240);
    for (int k : c.keys) g.hold(k);
    g.step();
    EXPECT_EQ(std::make_pair(g.player().x, g.player().y), c.first);
    g.step();
    EXPECT_EQ(std::make_pair(g.player().x, g.player().y), c.second);
  }
}

// The order of the slide rules, which no single wall shows: both ways free
// slides up, the largest distance first, and held keys close their side.
TEST(PlayerWalls, SlideRuleOrder) {
  struct Case {
    const char* name;
    HeldDirections held;
    std::set<std::pair<double, double>> free;  // besides these, only (0, 0) is free
    WallStep expected;
  };
  const Case cases[] = {
      {"both ways free: up", {false, true, false, false}, {{3, -3}, {3, 3}, {3, -1}}, {0, -3, 3, 0, true}},
      {"down held: down", {false, true, false, true}, {{3, -3}, {3, 3}}, {0, 3, 3, 0, true}},
      {"both held: no slide, shortened", {false, true, true, true}, {{3, -3}, {3, 3}, {1, 0}, {1, -3}}, {0, 0, 1, -3, true}},
      {"vertical: left first", {false, false, true, false}, {{-2, -3}, {2, -3}}, {-2, 0, 0, -3, true}},
      {"diagonal shortened together", {false, true, false, true}, {{3, 0}, {0, 3}, {1, 1}}, {0, 0, 1, 1, true}},
      {"free", {false, true, false, true}, {{3, 0}, {0, 3}, {3, 3}}, {0, 0, 3, 3, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto freeAt = [&](double x, double y) { return (x == 0 && y == 0) || c.free.count({x, y}) > 0; };
    const double px = c.held.left ? -3 : c.held.right ? 3 : 0;
    const double py = c.held.up ? -3 : c.held.down ? 3 : 0;
    const WallStep s = applyWallRules(0, 0, px, py, 3, c.held, freeAt);
    EXPECT_EQ(s.slideX, c.expected.slideX);
    EXPECT_EQ(s.slideY, c.expected.slideY);
    EXPECT_EQ(s.px, c.expected.px);
    EXPECT_EQ(s.py, c.expected.py);
    EXPECT_EQ(s.contact, c.expected.contact);
  }
}

TEST(PlayerFacing, KeepsAHeldDirectionAndTurnsOnRelease) {
  struct Case {
    const char* name;
    std::vector<std::vector<int>> frames;  // the keys held in each frame
    std::vector<double> facing;           // after each frame
    std::pair<double, double> end;
  };
  const Case cases[] = {
      {"right, then up added, then right let go", {{kRight}, {kRight, kUp}, {kUp}}, {1, 1, 2}, {106, 94}},
      {"left and right: left", {{kLeft, kRight}}, {3}, {97, 100}},
      {"up and down: up", {{kUp, kDown}}, {2}, {100, 97}},
      {"the opposite key reverses", {{kDown}, {kDown, kUp}}, {0, 2}, {100, 100}},
      {"a fresh press of lower priority", {{}, {kLeft, kRight}, {kRight}}, {0, 3, 1}, {100, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerGame g;
    g.start(kPlayer, 320, 240);
    std::vector<double> seen;
    for (const auto& keys : c.frames) {
      for (int k : {kDown, kRight, kUp, kLeft}) g.release(k);
      for (int k : keys) g.hold(k);
      g.step();
      seen.push_back(global().facing);
    }
    EXPECT_EQ(seen, c.facing);
    EXPECT_EQ(std::make_pair(g.player().x, g.player().y), c.end);
  }
}

TEST(PlayerAnimation, LegsRunOnThreeFramesHoldFourAndTheNextWalkGoesOn) {
  PlayerGame g;
  g.start(kPlayer, 320, 240);
  std::vector<double> frames;
  g.hold(kRight);
  for (int f = 1; f <= 16; ++f) {
    if (f == 8) g.release(kRight);
    if (f == 16) g.hold(kRight);
    g.step();
    frames.push_back(g.player().image_index);
  }
  EXPECT_EQ(frames, (std::vector<double>{0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0, 2}));
}

TEST(PlayerAnimation, TwoFootstepsACycleInTheDarkWorldOnly) {
  struct Case {
    double darkzone, muted, expected;
  };
  for (const Case& c : {Case{1, 0, 2}, Case{1, 1, 0}, Case{0, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << "darkzone " << c.darkzone << " flag[31] " << c.muted);
    PlayerGame g;
    global().darkzone = c.darkzone;
    g.start("inst obj_mainchara 100 300\n", 1280, 720);
    global().flag[31] = c.muted;
    g.hold(kRight);
    g.step(26);  // one cycle of 40 at 1.5 a frame, short of the next first footstep
    EXPECT_DOUBLE_EQ(g.player().footsteps, c.expected);
  }
}

}  // namespace
}  // namespace korvanith
