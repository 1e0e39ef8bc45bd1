// The player's follow of the view, frame by frame, and what stops it.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "overworld/player/obj_mainchara.hpp"
#include "overworld/camera/obj_shake.hpp"
#include "tests/game/camera/camera_fixture.hpp"

namespace korvanith {
namespace {

using namespace camera_test;
using View = std::pair<double, double>;

// The dark-world player is 38 x 76, so the view's corner is (x - 301, y - 202).
TEST(CameraFollow, FollowsThePlayerAndStopsAtTheRoomsEdges) {
  struct Frame {
    double x, y;
    View view;
  };
  const std::vector<Frame> frames = {
      {100, 100, {0, 0}},       // the top left corner holds
      {400, 500, {99, 298}},    // free in the middle
      {900, 700, {599, 480}},   // the bottom edge holds (960 - 480)
      {1000, 800, {640, 480}},  // the right edge holds (1280 - 640)
      {1270, 950, {640, 480}},
      {350, 300, {49, 98}},  // and it comes back
  };
  CameraGame g;
  g.start("inst obj_mainchara 0 0\n");
  auto* player = g.game().world().first<obj_mainchara>();
  ASSERT_NE(player, nullptr);
  for (size_t i = 0; i < frames.size(); ++i) {
    SCOPED_TRACE(i);
    player->x = frames[i].x;
    player->y = frames[i].y;
    g.step();
    EXPECT_EQ(View(g.view().x, g.view().y), frames[i].view);
  }
}

TEST(CameraFollow, AScenesCutsceneAndAShakeStopTheFollow) {
  CameraGame g;
  g.start("inst obj_mainchara 0 0\n");
  auto* player = g.game().world().first<obj_mainchara>();
  ASSERT_NE(player, nullptr);
  player->x = 500;
  player->y = 400;
  g.step();
  ASSERT_EQ(View(g.view().x, g.view().y), View(199, 198));

  // A scene takes the camera: the view stays where the scene leaves it.
  player->cutscene = 1;
  player->x = 700;
  g.view().x = 150;
  g.step(3);
  EXPECT_EQ(View(g.view().x, g.view().y), View(150, 198));
  player->cutscene = 0;
  g.step();
  EXPECT_EQ(View(g.view().x, g.view().y), View(399, 198));

  // With shaking turned off a shake moves nothing, yet the follow waits out
  // its whole life (four frames) and takes over in the frame it ends.
  global().flag[12] = 1;
  g.game().world().create<obj_shake>(0, 0);
  player->x = 800;
  for (int frame = 1; frame <= 4; ++frame) {
    g.step();
    EXPECT_EQ(View(g.view().x, g.view().y), View(399, 198)) << "frame " << frame;
    EXPECT_TRUE(g.game().world().exists<obj_shake>()) << "frame " << frame;
  }
  g.step();
  EXPECT_FALSE(g.game().world().exists<obj_shake>());
  EXPECT_EQ(View(g.view().x, g.view().y), View(499, 198));
}

}  // namespace
}  // namespace korvanith
