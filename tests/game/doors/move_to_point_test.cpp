// The mover: equal straight steps to a point, the target's own motion
// added, and an end when the target is gone.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/real.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/doors/obj_move_to_point.hpp"
#include "tests/game/camera/camera_fixture.hpp"

namespace korvanith {
namespace {

using camera_test::CameraGame;

TEST(MoveToPoint, EqualStepsEndOnThePoint) {
  CameraGame g;
  g.start("");
  obj_marker* m = scr_marker(100, 40, g.game().sprites().get("spr_solidblock"));
  // The first step at once, in the frame the move is made; the 20th 19
  // frames later, so that whoever steps 20 frames on finds it on the point.
  scr_move_to_point_over_time(*m, 160, -20, 20);
  for (int f = 1; f <= 20; ++f) {
    EXPECT_TRUE(engine::req(m->x, 100 + 3.0 * f) && engine::req(m->y, 40 - 3.0 * f)) << "step " << f << ": " << m->x;
    if (f < 20) g.step();
  }
  EXPECT_FALSE(g.game().world().exists<obj_move_to_point>());
  g.step(3);
  EXPECT_TRUE(engine::req(m->x, 160) && engine::req(m->y, -20)) << "it stays on the point";
}

TEST(MoveToPoint, TheTargetsOwnMotionAddsToTheMove) {
  CameraGame g;
  g.start("");
  obj_marker* m = scr_marker(0, 0, g.game().sprites().get("spr_solidblock"));
  scr_move_to_point_over_time(*m, 50, 0, 10);
  m->setVspeed(2);
  g.step(10);
  EXPECT_TRUE(engine::req(m->x, 50)) << m->x;
  EXPECT_TRUE(engine::req(m->y, 20)) << m->y;
}

TEST(MoveToPoint, EndsWhenTheTargetIsGoneAndAZeroMoveTakesOneFrame) {
  CameraGame g;
  g.start("");
  obj_marker* gone = scr_marker(0, 0, g.game().sprites().get("spr_solidblock"));
  scr_move_to_point_over_time(*gone, 50, 50, 10);
  g.step(2);
  gone->destroy();
  g.step();
  EXPECT_FALSE(g.game().world().exists<obj_move_to_point>());

  obj_marker* m = scr_marker(0, 0, g.game().sprites().get("spr_solidblock"));
  scr_move_to_point_over_time(*m, 30, 40, 0);
  g.step();
  EXPECT_TRUE(engine::req(m->x, 30) && engine::req(m->y, 40));
  EXPECT_FALSE(g.game().world().exists<obj_move_to_point>());
}

}  // namespace
}  // namespace korvanith
