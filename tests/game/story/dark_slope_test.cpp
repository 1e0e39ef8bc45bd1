// The one-way slope: entered from above it slides Dava down in his sliding
// pose and, once used up, leaves a wall; touched from below it only pushes.
#include <gtest/gtest.h>

#include "overworld/walls.hpp"
#include "story/field/chase/obj_darkslide.hpp"
#include "tests/game/story/story_road_fixture.hpp"

namespace korvanith {
namespace {

using namespace story_test;

// A dark room holding a slope 160 pixels long at (300, 300), long enough to
// be used up in one slide, and the player at `playerY`.
void slopeRoom(StoryGame& g, double playerY) {
  global().plot = 11;  // the room's own wake-up is behind
  g.setRoom("room_dark1", gametest::testRoomText("room_dark1", 1280, 960, 640, 480,
                                                 "inst obj_darkslide 300 300 yscale=2\ninst obj_mainchara 300 " +
                                                     std::to_string(static_cast<int>(playerY)) + "\n"));
  g.start();
}

TEST(DarkSlope, FromAboveSlidesDownAndShutsTheWayBack) {
  StoryGame g("room_dark1");
  slopeRoom(g, 180);
  const int walls = g.game().world().count<obj_soliddark>();
  bool posed = false;
  ASSERT_TRUE(g.holdUntil(
      kDown,
      [&] {
        posed = posed || g.player()->fun == 1;
        return !g.game().world().exists<obj_darkslide>();
      },
      300));
  EXPECT_TRUE(posed) << "the sliding pose while on the slope";
  EXPECT_EQ(g.player()->fun, 0);
  EXPECT_EQ(g.game().world().count<obj_soliddark>(), walls + 1);
  EXPECT_EQ(global().interact, 0);
}

TEST(DarkSlope, FromBelowOnlyPushes) {
  StoryGame g("room_dark1");
  slopeRoom(g, 400);
  g.setKey(kUp, true);
  g.step(8);
  g.setKey(kUp, false);
  g.step(6);
  auto* slope = g.game().world().first<obj_darkslide>();
  ASSERT_NE(slope, nullptr);
  EXPECT_EQ(slope->abovey, -1);
  EXPECT_GT(slope->collider, 0);
  EXPECT_EQ(g.player()->fun, 0);
  EXPECT_EQ(global().interact, 0);
}

// The chute in the ridge of the dust pile's valley, played in the room
// itself as `--room room_dark7 --set plot=14` plays it: from the upper path
// Dava slides down between the two rocks to the lower path, and the chute
// is walled off below, so the way back up is the ridge's ends.
TEST(DarkSlope, TheValleysChuteTakesDavaDownToTheLowerPathAndShutsBehindHim) {
  StoryGame g("room_dark7");
  global().plot = 14;  // Zared has climbed out of the pile and run off
  g.start();
  ASSERT_TRUE(g.walkTo(740, 300)) << "along the upper path, above the chute";
  ASSERT_TRUE(g.game().world().exists<obj_darkslide>());
  bool posed = false;
  ASSERT_TRUE(g.holdUntil(
      kDown,
      [&] {
        posed = posed || g.player()->fun == 1;
        return !g.game().world().exists<obj_darkslide>() && engine::req(global().interact, 0);
      },
      300));
  EXPECT_TRUE(posed) << "the sliding pose on the way down";
  EXPECT_GE(g.player()->y + 52, 560) << "on the lower path, below the ridge";
  EXPECT_EQ(g.player()->sprite_index, g.game().sprites().get("spr_davad_dark"));
  g.setKey(kUp, true);
  g.step(60);
  g.setKey(kUp, false);
  EXPECT_GE(g.player()->y + 52, 560) << "the chute is shut from below";
}

}  // namespace
}  // namespace korvanith
