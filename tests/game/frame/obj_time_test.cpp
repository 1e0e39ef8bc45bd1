// obj_time: the button latch, play time and the console pause, the
// held-Escape quit, F4 with "true_config.ini", and the window size.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/key_codes.hpp"
#include "frame/input/input_queries.hpp"
#include "frame/input/obj_time.hpp"
#include "frame/startup/service_objects.hpp"
#include "frame/state/game_state.hpp"
#include "tests/case_names.hpp"
#include "tests/game/frame/frame_fixture.hpp"

namespace korvanith {
namespace {

using frame_test::FrameGame;
namespace vk = engine::vk;

struct LatchCase {
  int key;
  std::size_t button;
};
// The logical buttons by index.
constexpr const char* kButtonNames[kButtons] = {"Down",   "Right", "Up",       "Left",    "Confirm",
                                                "Cancel", "Menu",  "Confirm2", "Cancel2", "Menu2"};
void PrintTo(const LatchCase& c, std::ostream* os) { *os << kButtonNames[c.button] << " (key " << c.key << ")"; }

class Latch : public ::testing::TestWithParam<LatchCase> {};

TEST_P(Latch, PressedAndReleasedForOneFrameHeldBetween) {
  const LatchCase& c = GetParam();
  FrameGame f;
  f.runToFirstRoom();
  GameState& g = global();
  struct Frame {
    bool down;
    double pressed, held, released;
  };
  const Frame frames[] = {{true, 1, 1, 0}, {true, 0, 1, 0}, {true, 0, 1, 0}, {false, 0, 0, 1}, {false, 0, 0, 0}};
  int n = 0;
  for (const Frame& fr : frames) {
    f.key(c.key, fr.down);
    f.step();
    EXPECT_EQ(g.input_pressed[c.button], fr.pressed) << "frame " << n;
    EXPECT_EQ(g.input_held[c.button], fr.held) << "frame " << n;
    EXPECT_EQ(g.input_released[c.button], fr.released) << "frame " << n;
    for (std::size_t other = 0; other < kButtons; ++other) {
      if (other != c.button) {
        EXPECT_EQ(g.input_held[other], 0) << "button " << other;
      }
    }
    ++n;
  }
}

INSTANTIATE_TEST_SUITE_P(
    DefaultKeys, Latch,
    ::testing::Values(LatchCase{vk::kDown, 0}, LatchCase{vk::kRight, 1}, LatchCase{vk::kUp, 2}, LatchCase{vk::kLeft, 3},
                      LatchCase{vk::letter('Z'), 4}, LatchCase{vk::letter('X'), 5}, LatchCase{vk::letter('C'), 6},
                      LatchCase{vk::kEnter, 7}, LatchCase{vk::kShift, 8}, LatchCase{vk::kControl, 9}),
    [](const ::testing::TestParamInfo<LatchCase>& p) { return std::string(kButtonNames[p.param.button]); });

TEST(ObjTime, QueriesSeeTheLatchAndConfirmTwiceCountsOnce) {
  FrameGame f;
  f.runToFirstRoom();
  f.key(vk::letter('Z'), true);
  f.key(vk::kEnter, true);
  f.step();
  EXPECT_TRUE(button1_p());
  f.step();
  EXPECT_FALSE(button1_p());
  f.key(vk::letter('X'), true);
  f.step();
  EXPECT_TRUE(button2_p());
  EXPECT_TRUE(button2_h());
  f.step();
  EXPECT_FALSE(button2_p());
  EXPECT_TRUE(button2_h());
  EXPECT_EQ(down_h(), 0);
  // An unbound button (-1) is never held, however many keys are down.
  global().input_k[0] = -1;
  f.step();
  EXPECT_EQ(down_h(), 0);
}

TEST(ObjTime, PlayTimeCountsEveryFrameButNotWhileTheConsolePauses) {
  FrameGame f("ps4");
  f.runToFirstRoom();
  engine::Game& game = f.game();
  GameState& g = global();
  const double start = g.time;
  f.step(10);
  EXPECT_EQ(g.time, start + 10);

  game.platform()->setSystemPaused(true);
  f.step();  // the frame that first sees the pause still counts
  EXPECT_EQ(g.time, start + 11);
  f.key(vk::letter('Z'), true);
  f.step(20);
  EXPECT_EQ(g.time, start + 11);
  EXPECT_EQ(g.input_held[4], 0);  // no input is latched either
  EXPECT_FALSE(game.world().exists<obj_gamecontroller>());  // everything else is frozen
  EXPECT_EQ(game.world().count<obj_time>(), 1);

  game.platform()->setSystemPaused(false);
  f.step();  // the resume is seen after this frame's drawing
  EXPECT_TRUE(game.world().exists<obj_gamecontroller>());
  f.step(5);
  EXPECT_EQ(g.time, start + 16);
  EXPECT_EQ(g.input_held[4], 1);
}

TEST(ObjTime, DesktopTimeIgnoresThePauseOfTheStandIn) {
  FrameGame f;
  f.runToFirstRoom();
  const double start = global().time;
  f.step(4);
  EXPECT_EQ(global().time, start + 4);
}

TEST(ObjTime, EscapeHeldForThirtyFramesEndsTheGame) {
  FrameGame f;
  f.runToFirstRoom();
  engine::Game& game = f.game();
  obj_time* t = game.world().first<obj_time>();
  f.key(vk::kEscape, true);
  f.step(20);
  EXPECT_EQ(t->quit_timer, 20);
  f.key(vk::kEscape, false);
  f.step(2);
  EXPECT_EQ(t->quit_timer, 16);  // falls by 2 a frame
  f.key(vk::kEscape, true);
  f.step(13);
  EXPECT_EQ(t->quit_timer, 29);
  EXPECT_FALSE(game.ended());
  f.key(vk::kEscape, false);
  f.step(20);
  EXPECT_EQ(t->quit_timer, -11);  // no lower bound
  f.key(vk::kEscape, true);
  f.step(29);
  EXPECT_FALSE(game.ended());  // raised to 0 first, so 29 frames make 29
  f.step();
  EXPECT_TRUE(game.ended());
}

TEST(ObjTime, F4TogglesFullscreenAndRecordsItInTrueConfig) {
  FrameGame f;
  f.runToFirstRoom();
  engine::Game& game = f.game();
  EXPECT_FALSE(game.display().fullscreen());
  for (const bool expected : {true, false}) {
    f.key(vk::function(4), true);
    f.step();
    f.key(vk::function(4), false);
    f.step();
    EXPECT_EQ(game.display().fullscreen(), expected);
    const std::string text = f.readFile("true_config.ini");
    EXPECT_NE(text.find("[SCREEN]"), std::string::npos) << text;
    EXPECT_NE(text.find(std::string("FULLSCREEN=\"") + (expected ? "1" : "0") + "\""), std::string::npos) << text;
  }
  // Back in a window: the size of the start again (a 1920 x 1080 display).
  EXPECT_EQ(game.display().size().w, 1280);
  EXPECT_EQ(game.display().size().h, 960);
}

TEST(ObjTime, StartsFullscreenWhenTheSettingSaysSo) {
  FrameGame f;
  f.writeFile("true_config.ini", "[SCREEN]\nFULLSCREEN=\"1\"\n");
  f.runToFirstRoom();
  EXPECT_TRUE(f.game().display().fullscreen());
  EXPECT_EQ(f.game().display().size().w, 640);  // not enlarged over a fullscreen start
}

TEST(ObjTime, WindowIsEnlargedByTheLargestFactorThatFitsAndCentredTwoFramesLater) {
  // The area is the screen's usable area less the window's frame: a window
  // that fits exactly, fits.
  struct Case {
    double w, h, m;
  };
  for (const Case c : {Case{1280, 960, 2}, Case{1279, 960, 1}, Case{1280, 959, 1}, Case{1366, 741, 1},
                       Case{1280, 994, 2}, Case{1920, 1080, 2}, Case{3840, 2160, 4}, Case{640, 480, 1},
                       Case{100000, 100000, 11}})
    EXPECT_EQ(windowSizeMultiplier(c.w, c.h), c.m) << c.w << " x " << c.h;

  {
    FrameGame f;
    engine::Game& game = f.make();
    game.start();
    while (!game.world().exists<obj_time>()) f.step();
    EXPECT_EQ(game.display().size().w, 1280);
    const int centred = game.display().centreCount();
    f.step();
    EXPECT_EQ(game.display().centreCount(), centred);
    f.step();
    EXPECT_EQ(game.display().centreCount(), centred + 1);
  }
  FrameGame launched("desktop", {"launcher"});
  launched.runToFirstRoom();
  EXPECT_EQ(launched.game().display().size().w, 640);
}

// Leaving full screen, the window takes the largest size that fits the
// screen it is on then, and is centred again, as at start.
struct ScreenCase {
  const char* name;
  engine::WindowSize usable;  // at start
  int startWidth;
  engine::WindowSize usableWhenLeaving;
  int leftWidth;
};
void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

class LeavingFullscreen : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(LeavingFullscreen, FitsTheUsableAreaAndCentresAgain) {
  const ScreenCase& c = GetParam();
  FrameGame f;
  engine::Game& game = f.make();
  game.display().setStandInScreen(c.usable);
  f.runToFirstRoom();
  EXPECT_EQ(game.display().size().w, c.startWidth);
  game.display().setStandInScreen(c.usableWhenLeaving);
  for (int press = 0; press < 2; ++press) {
    f.key(vk::function(4), true);
    f.step();
    f.key(vk::function(4), false);
    f.step();
  }
  EXPECT_FALSE(game.display().fullscreen());
  EXPECT_EQ(game.display().size().w, c.leftWidth);
  EXPECT_EQ(game.display().size().h, c.leftWidth * 3 / 4);
  const int centred = game.display().centreCount();
  f.step(2);
  EXPECT_EQ(game.display().centreCount(), centred + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, LeavingFullscreen,
    ::testing::Values(
        // 1366 x 768 less a 27-pixel panel: the doubled window's title bar would be off screen.
        ScreenCase{"Laptop1366x768", {1366, 741}, 640, {1366, 741}, 640},
        // 1280 x 1024 less a panel and a title bar still holds the doubled window.
        ScreenCase{"Square1280x1024", {1280, 994}, 1280, {1280, 994}, 1280},
        ScreenCase{"MovedToALargerScreen", {1366, 741}, 640, {3840, 2100}, 2560}),
    [](const ::testing::TestParamInfo<ScreenCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace korvanith
