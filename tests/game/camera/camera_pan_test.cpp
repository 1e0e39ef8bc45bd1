// Timed pans, the pan back to an instance, and the off-view test.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "overworld/actor_scripts.hpp"
#include "overworld/camera/camera_view.hpp"
#include "overworld/camera/obj_panner.hpp"
#include "tests/game/camera/camera_fixture.hpp"

namespace korvanith {
namespace {

using namespace camera_test;
using View = std::pair<double, double>;

// A pan of four steps moves the view four times at plot 20 and five times at plot 10, ending at
// (20, -12) or (25, -15). The panner goes in the same frame as its last move. The room holds no
// player, so no follow pulls the view back inside.
TEST(CameraPan, MovesTheViewEachStepAndEarlyPansRunOneStepLonger) {
  struct Case {
    double plot;
    int moves;
  };
  for (const Case c : {Case{20, 4}, Case{10, 5}}) {
    SCOPED_TRACE(c.plot);
    CameraGame g;
    g.start("");
    global().plot = c.plot;
    scr_pan(5, -3, 4);
    for (int frame = 1; frame <= 7; ++frame) {
      g.step();
      // Past the last move the expected offset stays put, so the seven frames also show that
      // nothing moves on or snaps back.
      const int moved = std::min(frame, c.moves);
      EXPECT_EQ(View(g.view().x, g.view().y), View(5 * moved, -3 * moved)) << "frame " << frame;
      EXPECT_EQ(g.game().world().exists<obj_panner>(), frame < c.moves) << "frame " << frame;
    }
  }
}

TEST(CameraPan, PansAddUp) {
  CameraGame g;
  g.start("");
  // At an early plot both pans would run one step longer and end at (8, 12) instead of (6, 8).
  global().plot = 20;
  scr_pan(2, 0, 3);
  scr_pan(0, 4, 2);
  g.step(5);
  EXPECT_EQ(View(g.view().x, g.view().y), View(6, 8));
}

// The pan aims at the marker's centre less half the view: 600 + 10 - 320 = 290 and 500 + 10 - 240
// = 270. That aim is held to 0..640 and 0..480, but the moving view is not. So the early pan, at
// 54 and -10 a step, makes eleven moves from (100, 100) and ends past the edge at (694, -10).
TEST(CameraPan, PanToAnInstanceStopsAtTheRoomsEdge) {
  struct Case {
    const char* name;
    double plot, x, y;
    View end;
  };
  // A 20 x 20 marker; the view starts at (100, 100) and pans in 10 steps.
  const Case cases[] = {
      {"centred", 20, 600, 500, {290, 270}},
      {"near the right and top edges", 20, 1250, 20, {640, 0}},
      {"near the left and bottom edges", 20, 10, 950, {0, 480}},
      // Early in the story the pan runs one step more and overshoots.
      {"early pan overshoots", 0, 1250, 20, {694, -10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CameraGame g;
    g.start("");
    global().plot = c.plot;
    g.view().x = 100;
    g.view().y = 100;
    auto* target = scr_marker(c.x, c.y, g.game().sprites().get("spr_solidblock"));
    scr_pan_to_obj(*target, 10);
    g.step(12);
    EXPECT_EQ(View(g.view().x, g.view().y), c.end);
  }
}

// A step count of 0 is taken as 1: the whole way from (0, 0) is covered in one move, and the
// second step adds nothing. The odd count is reported by one line in the log.
TEST(CameraPan, PanToAnInstanceInNoStepsIsOneStep) {
  CameraGame g;
  g.start("");
  global().plot = 20;
  auto* target = scr_marker(600, 500, g.game().sprites().get("spr_solidblock"));
  scr_pan_to_obj(*target, 0);
  g.step(2);
  EXPECT_EQ(View(g.view().x, g.view().y), View(290, 270));
  const auto& log = g.log();
  EXPECT_EQ(std::count_if(log.begin(), log.end(),
                          [](const std::string& l) { return l.find("scr_pan_to_obj") != std::string::npos; }),
            1);
}

TEST(CameraOutside, OnlyWhollyBeyondTheMarginCounts) {
  struct Case {
    double x, y, outside;
  };
  // A 20 x 20 sprite against the view (100, 50, 640 x 480) and a margin of 200.
  const Case cases[] = {
      {300, 200, 0},  {730, 200, 0},   // inside; partly out
      {940, 200, 0},  {941, 200, 1},   // right: x > 100 + 640 + 200
      {-120, 200, 0}, {-121, 200, 1},  // left: x + 20 < 100 - 200
      {300, 730, 0},  {300, 731, 1},   // below: y > 50 + 480 + 200
      {300, -170, 0}, {300, -171, 1},  // above: y + 20 < 50 - 200
  };
  CameraGame g;
  g.start("");
  g.view().x = 100;
  g.view().y = 50;
  // One marker serves all the cases and is moved without a step between them, so the answer has to
  // come from its position at the time of the call.
  auto* m = scr_marker(0, 0, g.game().sprites().get("spr_solidblock"));
  for (const Case& c : cases) {
    m->x = c.x;
    m->y = c.y;
    EXPECT_EQ(scr_outside_camera(*m, 200), c.outside) << c.x << ", " << c.y;
  }
}

}  // namespace
}  // namespace korvanith
