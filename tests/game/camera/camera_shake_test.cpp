// The screen shake, frame by frame: its swings, its end and the view put back.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "overworld/camera/obj_shake.hpp"
#include "tests/game/camera/camera_fixture.hpp"

namespace korvanith {
namespace {

using namespace camera_test;
using View = std::pair<double, double>;

// The view starts at (200, 100); each row is its offset after a frame, and
// the shake is gone after the last row.
TEST(CameraShake, SwingsDiesOutAndPutsTheViewBack) {
  struct Case {
    const char* name;
    double shakex, shakey, shakeOff;
    std::vector<View> offsets;
  };
  // The sign flips from frame to frame, and the first two swings have full size before it shrinks
  // by one a frame. An axis that runs out early rests at 0 while the other swings on. The shake
  // ends in the frame that puts the view back, so the last row is always (0, 0).
  const Case cases[] = {
      {"the defaults", 4, 4, 0, {{4, 4}, {-4, -4}, {3, 3}, {-2, -2}, {0, 0}}},
      {"the vertical swing outlasts the horizontal one",
       2,
       6,
       0,
       {{2, 6}, {-2, -6}, {1, 5}, {0, -4}, {0, 3}, {0, -2}, {0, 0}}},
      {"shaking turned off", 4, 4, 1, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CameraGame g;
    g.start("");
    // The flag takes away the movement but not the lifetime: the shake still lasts its five
    // frames.
    global().flag[12] = c.shakeOff;
    g.view().x = 200;
    g.view().y = 100;
    auto* shake = g.game().world().create<obj_shake>(0, 0);
    // The sizes may be set after the creation because the first swing comes only with the next
    // step.
    shake->shakex = c.shakex;
    shake->shakey = c.shakey;
    for (size_t i = 0; i < c.offsets.size(); ++i) {
      g.step();
      EXPECT_EQ(View(g.view().x - 200, g.view().y - 100), c.offsets[i]) << "frame " << i + 1;
      EXPECT_EQ(g.game().world().exists<obj_shake>(), i + 1 < c.offsets.size()) << "frame " << i + 1;
    }
  }
}

// While permashake is set the size never shrinks. Once it is cleared, one more swing of 2 follows,
// and the frame after that puts the view back and ends the shake.
TEST(CameraShake, APermanentShakeSwingsAtFullAmplitudeUntilReleased) {
  CameraGame g;
  g.start("");
  auto* shake = g.game().world().create<obj_shake>(0, 0);
  shake->shakex = 2;
  shake->shakey = 2;
  shake->permashake = 1;
  const engine::InstanceId id = shake->id;
  std::vector<double> xs;
  for (int i = 0; i < 6; ++i) {
    g.step();
    xs.push_back(g.view().x);
  }
  EXPECT_EQ(xs, (std::vector<double>{2, -2, 2, -2, 2, -2}));
  g.game().world().find<obj_shake>(id)->permashake = 0;
  g.step();
  EXPECT_EQ(g.view().x, 2);
  g.step();
  EXPECT_EQ(g.view().x, 0);
  EXPECT_FALSE(g.game().world().exists<obj_shake>());
}

TEST(CameraShake, RemovedByAnotherObjectItStillPutsTheViewBack) {
  CameraGame g;
  g.start("");
  g.view().x = 50;
  auto* shake = g.game().world().create<obj_shake>(0, 0);
  g.step(2);
  ASSERT_EQ(g.view().x, 46);
  // No step follows, so the destruction itself has to put the view back, from 46 to 50.
  shake->destroy();
  EXPECT_EQ(View(g.view().x, g.view().y), View(50, 0));
}

// Before its first step the shake has not moved the view, so its removal has nothing to undo;
// putting back a position it never took could throw the view off 50.
TEST(CameraShake, OneRemovedBeforeItStartedLeavesTheViewAlone) {
  CameraGame g;
  g.start("");
  g.view().x = 50;
  g.game().world().create<obj_shake>(0, 0)->destroy();
  EXPECT_EQ(View(g.view().x, g.view().y), View(50, 0));
}

// A speed of 0 must not leave the shake running for good: it is over within five frames, the time
// the defaults take.
TEST(CameraShake, ASpeedOfZeroStillSwingsAndEnds) {
  CameraGame g;
  g.start("");
  g.game().world().create<obj_shake>(0, 0)->shakespeed = 0;
  g.step(5);
  EXPECT_FALSE(g.game().world().exists<obj_shake>());
  EXPECT_EQ(g.view().x, 0);
}

}  // namespace
}  // namespace korvanith
