// Followers walking after the leader, frame by frame: each retraces the
// leader's path `target` moving frames later, with the sprite of the facing
// the leader had there; they stand still while the leader does (also against
// a wall), move their legs at the running rate only for running steps, and
// begin afresh, stacked on the leader, in the next room.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/room/rooms.hpp"
#include "overworld/followers/caterpillar_scripts.hpp"
#include "tests/game/followers/follower_fixture.hpp"

ENGINE_ROOM_CODE(test_followers_party) { korvanith::makePartyFollowers(); }

namespace korvanith {
namespace {

using namespace follower_test;

struct Point {
  double x, y;
};

// Zared (slot 1) stands 12 moving frames behind at (-6, -16), Ziriru (slot
// 2) 24 behind at (-4, -12); each shows the sprite of the leader's facing there.
TEST(FollowerTrail, TwoFollowersRetraceTheLeaderByMovingFrame) {
  FollowerGame g(2, 3);
  g.startAt(300, 300);
  ASSERT_NE(g.follower(0), nullptr);
  ASSERT_NE(g.follower(1), nullptr);
  EXPECT_DOUBLE_EQ(g.follower(0)->target, 12);
  EXPECT_DOUBLE_EQ(g.follower(1)->target, 24);

  struct Who {
    std::size_t index;
    double target, dx, dy;
    const char *down, *right;
  };
  const Who party[] = {{0, 12, -6, -16, "spr_zaredd", "spr_zaredr"}, {1, 24, -4, -12, "spr_zirirud", "spr_zirirur"}};
  std::vector<Point> path{{300, 300}};
  std::vector<double> facings{0};
  g.hold(kRight);
  for (int n = 1; n <= 40; ++n) {
    if (n == 11) {
      g.release(kRight);
      g.hold(kDown);
    }
    g.step();
    path.push_back({g.player().x, g.player().y});
    facings.push_back(global().facing);
    ASSERT_TRUE(path[n].x != path[n - 1].x || path[n].y != path[n - 1].y) << "the leader stood still at " << n;
    for (const Who& w : party) {
      SCOPED_TRACE("follower " + std::to_string(w.index) + " after moving frame " + std::to_string(n));
      const int back = n - static_cast<int>(w.target);
      const Point at = path[static_cast<std::size_t>(back > 0 ? back : 0)];
      const double facing = facings[static_cast<std::size_t>(back > 0 ? back : 0)];
      const obj_caterpillarchara& f = *g.follower(w.index);
      EXPECT_DOUBLE_EQ(f.x, at.x + w.dx);
      EXPECT_DOUBLE_EQ(f.y, at.y + w.dy);
      EXPECT_EQ(f.sprite_index, g.sprite(facing > 0.5 ? w.right : w.down));
      // The legs stand until the first step, which shows the next frame of the cycle.
      if (back <= 0) {
        EXPECT_DOUBLE_EQ(f.image_index, 0);
      } else if (back == 1) {
        EXPECT_DOUBLE_EQ(f.image_index, 1);
      }
      EXPECT_DOUBLE_EQ(f.image_xscale, 2);
    }
  }
  // The entry one past the deepest follower's is written and read too.
  EXPECT_DOUBLE_EQ(g.follower(1)->remx[25], path[40 - 25].x);
  EXPECT_DOUBLE_EQ(g.follower(1)->remy[25], path[40 - 25].y);

  // The leader stops: the trail and the followers stay; the legs come to rest.
  g.release(kDown);
  const auto trail = g.follower(0)->remy;
  const Point stood{g.follower(0)->x, g.follower(0)->y};
  g.step(10);
  EXPECT_EQ(g.follower(0)->remy, trail);
  EXPECT_DOUBLE_EQ(g.follower(0)->x, stood.x);
  EXPECT_DOUBLE_EQ(g.follower(0)->y, stood.y);
  EXPECT_DOUBLE_EQ(g.follower(0)->image_index, 0);
}

TEST(FollowerTrail, ALeaderWalkingIntoAWallLeavesTheTrail) {
  FollowerGame g(2, 3);
  g.startAt(300, 300, "inst obj_solidblock 400 0 yscale=100\n");
  g.hold(kRight);
  int blocked = 0;
  for (int n = 0; n < 60; ++n) {
    const double leaderWas = g.player().x;
    const auto trail = g.follower(1)->remx;
    const Point was0{g.follower(0)->x, g.follower(0)->y}, was1{g.follower(1)->x, g.follower(1)->y};
    g.step();
    if (g.player().x != leaderWas) continue;
    ++blocked;
    EXPECT_EQ(g.follower(1)->remx, trail);
    EXPECT_DOUBLE_EQ(g.follower(0)->x, was0.x);
    EXPECT_DOUBLE_EQ(g.follower(0)->y, was0.y);
    EXPECT_DOUBLE_EQ(g.follower(1)->x, was1.x);
    EXPECT_DOUBLE_EQ(g.follower(1)->y, was1.y);
  }
  EXPECT_GT(blocked, 20);  // the wall held the leader for most of the walk
}

// Running steps of more than 4 pixels make the legs move at the running
// rate; the light world's first running step of 4 pixels does not.
TEST(FollowerTrail, LegsRunOnlyForStepsOfMoreThanFourPixels) {
  struct Case {
    double dark;
    bool run;
    double runmove;
    double timerStep;
  };
  const Case cases[] = {{1, true, 1, 3}, {0, true, 0, 1.5}, {1, false, 0, 1.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dark) + (c.run ? " running" : " walking"));
    FollowerGame g(2, 0, c.dark);
    g.startAt(300, 300);
    g.step();  // the cancel lockout of a new room runs out
    if (c.run) g.hold(kCancel);
    g.hold(kRight);
    g.step(14);
    const double timer = g.follower(0)->walktimer;
    g.step();
    EXPECT_DOUBLE_EQ(g.follower(0)->runmove, c.runmove);
    EXPECT_DOUBLE_EQ(g.follower(0)->walktimer - timer, c.timerStep);
  }
}

// The followers of a room go with it; the next room's stand stacked on the
// leader's arrival point until it has walked 13 and 25 moving frames.
TEST(FollowerTrail, ANewRoomBeginsTheTrailAgainAtTheArrival) {
  FollowerGame g(2, 3);
  g.startAt(300, 300);
  g.hold(kRight);
  g.step(30);
  g.release(kRight);
  const engine::InstanceId old0 = caterpillarGlobals().cinstance[0], old1 = caterpillarGlobals().cinstance[1];

  std::vector<std::string> errors;
  g.game().setRoomData("room_dark1a",
                       engine::parseRoom("room room_dark1a\nsize 2000 2000\nview 0 0 640 480 port 0 0 640 480\n"
                                         "inst obj_time 0 0\ninst obj_markerA 100 200\ninst obj_mainchara 0 0\n" +
                                             std::string(kMakeFollowers),
                                         "test.room", errors));
  ASSERT_TRUE(errors.empty());
  global().interact = 3;
  global().entrance = 1;
  g.game().gotoRoom("room_dark1a");
  g.step();
  ASSERT_EQ(g.game().roomName(), "room_dark1a");
  EXPECT_EQ(g.game().world().find(old0), nullptr);
  EXPECT_EQ(g.game().world().find(old1), nullptr);
  EXPECT_EQ(g.game().world().count<obj_caterpillarchara>(), 2);
  ASSERT_NE(g.follower(0), nullptr);
  ASSERT_NE(g.follower(1), nullptr);
  EXPECT_DOUBLE_EQ(g.player().x, 100);

  g.hold(kDown);
  for (int n = 1; n <= 25; ++n) {
    g.step();
    SCOPED_TRACE("moving frame " + std::to_string(n));
    EXPECT_DOUBLE_EQ(g.follower(0)->x, 94);
    EXPECT_DOUBLE_EQ(g.follower(0)->y, n < 13 ? 184 : 184 + 4 * (n - 12));
    EXPECT_DOUBLE_EQ(g.follower(1)->x, 96);
    EXPECT_DOUBLE_EQ(g.follower(1)->y, n < 25 ? 188 : 192);
  }
}

}  // namespace
}  // namespace korvanith
