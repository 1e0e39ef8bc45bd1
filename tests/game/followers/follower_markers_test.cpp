// Scenes swap the followers for markers and back: markify hides each
// follower behind a dark-world marker of its sprite, unmarkify puts it on
// its (moved) marker with a trail rebuilt from there, facing up until the
// scene turns it, and the follower then walks that line toward the leader.
#include <gtest/gtest.h>

#include <string>

#include "overworld/actor_scripts.hpp"
#include "overworld/followers/caterpillar_markers.hpp"
#include "overworld/followers/caterpillar_scripts.hpp"
#include "tests/game/followers/follower_fixture.hpp"

namespace korvanith {
namespace {

using namespace follower_test;

struct Scene : CaterpillarMarkers {};

TEST(FollowerMarkers, RoundTripThroughMovedMarkers) {
  FollowerGame g(2, 3);
  g.startAt(300, 300);
  g.hold(kRight);
  g.step(30);
  g.release(kRight);
  g.step();
  obj_caterpillarchara& zared = *g.follower(0);
  obj_caterpillarchara& ziriru = *g.follower(1);
  const double zx = zared.x, zy = zared.y;

  Scene scene;
  scene.s = scene.r = 12345;  // stale values are cleared first
  scr_markify_caterpillar(scene);
  auto* s = g.game().world().find<obj_marker>(scene.s);
  auto* r = g.game().world().find<obj_marker>(scene.r);
  ASSERT_NE(s, nullptr);
  ASSERT_NE(r, nullptr);
  EXPECT_DOUBLE_EQ(s->x, zx);
  EXPECT_DOUBLE_EQ(s->y, zy);
  EXPECT_EQ(s->sprite_index, g.sprite("spr_zaredr"));
  EXPECT_EQ(r->sprite_index, g.sprite("spr_zirirur"));
  EXPECT_DOUBLE_EQ(s->image_xscale, 2);
  EXPECT_FALSE(zared.visible);
  EXPECT_FALSE(ziriru.visible);

  // The scene walks the markers elsewhere while the leader stands.
  s->x = 200;
  s->y = 150;
  r->x = 260;
  r->y = 150;
  g.step(3);
  global().facing = 3;
  scr_unmarkify_caterpillar(scene);
  g.step();  // the markers are swept
  EXPECT_EQ(g.game().world().find(scene.s), nullptr);
  EXPECT_EQ(g.game().world().find(scene.r), nullptr);
  EXPECT_EQ(g.game().world().count<obj_marker>(), 0);
  EXPECT_TRUE(zared.visible);
  EXPECT_TRUE(ziriru.visible);
  EXPECT_DOUBLE_EQ(zared.x, 200);
  EXPECT_DOUBLE_EQ(zared.y, 150);
  EXPECT_DOUBLE_EQ(ziriru.x, 260);
  EXPECT_DOUBLE_EQ(ziriru.y, 150);
  // The trail runs from the leader to 10 below the marker and faces up, so
  // the standing follower shows its back.
  const double lx = g.player().x, ly = g.player().y;
  EXPECT_DOUBLE_EQ(zared.remx[0], lx);
  EXPECT_DOUBLE_EQ(zared.remx[12], 200);
  EXPECT_DOUBLE_EQ(zared.remy[12], 160);
  EXPECT_DOUBLE_EQ(zared.remx[6], (lx + 200) / 2);
  EXPECT_DOUBLE_EQ(zared.remy[6], (ly + 160) / 2);
  EXPECT_DOUBLE_EQ(ziriru.remy[24], 160);
  EXPECT_DOUBLE_EQ(zared.facing[12], 2);
  EXPECT_EQ(zared.sprite_index, g.sprite("spr_zaredu"));

  // The scene turns the party; the next step of the leader puts each
  // follower on its line, offset.
  scr_caterpillar_facing(1);
  for (std::size_t i = 0; i < kTrailTurned; ++i) {
    EXPECT_DOUBLE_EQ(zared.facing[i], 1);
    EXPECT_DOUBLE_EQ(ziriru.facing[i], 1);
  }
  g.hold(kRight);
  g.step();
  EXPECT_NEAR(zared.x, lx + (200 - lx) * 11 / 12 - 6, 1e-9);
  EXPECT_NEAR(zared.y, ly + (160 - ly) * 11 / 12 - 16, 1e-9);
  EXPECT_NEAR(ziriru.x, lx + (260 - lx) * 23 / 24 - 4, 1e-9);
  EXPECT_EQ(zared.sprite_index, g.sprite("spr_zaredr"));
}

// A follower keeps its trail only when its x and y both equal its marker's x.
TEST(FollowerMarkers, UnmarkifyOnTheMarkerItself) {
  struct Case {
    double at;  // the follower and its marker at (at, 60) or (at, at)
    double y;
    bool rebuilt;
  };
  const Case cases[] = {{100, 60, true}, {80, 80, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.at) + ", " + std::to_string(c.y));
    FollowerGame g(2);
    g.startAt(300, 300);
    obj_caterpillarchara& zared = *g.follower(0);
    zared.x = c.at;
    zared.y = c.y;
    const auto trailY = zared.remy;
    Scene scene;
    scene.s = scr_dark_marker(c.at, c.y, zared.sprite_index)->id;
    zared.visible = false;
    scr_unmarkify_caterpillar(scene);
    EXPECT_DOUBLE_EQ(zared.x, c.at);
    EXPECT_DOUBLE_EQ(zared.y, c.y);
    if (c.rebuilt) {
      EXPECT_DOUBLE_EQ(zared.remy[12], c.y + 10);
      EXPECT_DOUBLE_EQ(zared.facing[1], 2);
    } else {
      EXPECT_EQ(zared.remy, trailY);
    }
    EXPECT_TRUE(zared.visible);
    EXPECT_EQ(g.game().world().find(scene.s), nullptr);
  }
}

// A scene that lost its marker gets its follower back where it stands.
TEST(FollowerMarkers, AMissingMarkerShowsTheFollowerInPlace) {
  FollowerGame g(2);
  g.startAt(300, 300);
  obj_caterpillarchara& zared = *g.follower(0);
  Scene scene;
  scr_markify_caterpillar(scene);
  engine::Game::current().world().find(scene.s)->destroy();
  const double x = zared.x, y = zared.y;
  scr_unmarkify_caterpillar(scene);
  EXPECT_TRUE(zared.visible);
  EXPECT_DOUBLE_EQ(zared.x, x);
  EXPECT_DOUBLE_EQ(zared.y, y);
  int lines = 0;
  for (const std::string& line : g.log()) lines += line.find("scr_unmarkify_caterpillar") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

}  // namespace
}  // namespace korvanith
