// Shakes and pans in the light-world rooms, whose own view follows the
// player early in the story: the follow holds while a scene has the camera
// or a shake runs, as the player's follow does elsewhere.
#include <gtest/gtest.h>

#include <utility>

#include "engine/game.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/camera/camera_view.hpp"
#include "overworld/camera/obj_shake.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "tests/game/frame/frame_fixture.hpp"

namespace korvanith {
namespace {

using View = std::pair<double, double>;

View viewOf(engine::Game& game) { return {game.room().view.x, game.room().view.y}; }

TEST(LightRoomCamera, AShakeSwingsTheView) {
  frame_test::FrameGame f;
  f.startIn("room_dorhouse");
  ASSERT_EQ(global().darkzone, 0);
  ASSERT_NE(f.game().world().first<obj_mainchara>(), nullptr);
  f.step(2);
  const View rest = viewOf(f.game());
  f.game().world().create<obj_shake>(0, 0);
  f.step();
  EXPECT_EQ(viewOf(f.game()), View(rest.first + 4, rest.second + 4));
  f.step();
  EXPECT_EQ(viewOf(f.game()), View(rest.first - 4, rest.second - 4));
  f.step(10);
  EXPECT_FALSE(f.game().world().exists<obj_shake>());
  EXPECT_EQ(viewOf(f.game()), rest) << "back where it was, and followed again";
}

TEST(LightRoomCamera, APanMovesTheViewWhileASceneHasTheCamera) {
  struct Case {
    const char* what;
    double cutscene;
    bool moves;
  };
  for (const Case c : {Case{"a scene has the camera", 1, true}, Case{"the player has it", 0, false}}) {
    SCOPED_TRACE(c.what);
    frame_test::FrameGame f;
    f.startIn("room_dorhouse");
    global().plot = 20;
    f.step(2);
    const View rest = viewOf(f.game());
    ASSERT_NE(f.game().world().first<obj_mainchara>(), nullptr);
    f.game().world().first<obj_mainchara>()->cutscene = c.cutscene;
    scr_pan(3, 2, 5);
    f.step(6);
    EXPECT_EQ(viewOf(f.game()), c.moves ? View(rest.first + 15, rest.second + 10) : rest);
  }
}

}  // namespace
}  // namespace korvanith
