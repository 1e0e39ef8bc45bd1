// Making followers: the sprite sets by hero and story,
// the trail depth by index, bad indices, Ziriru's blush after ten seconds
// faced from beside, and the state dump.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "overworld/followers/caterpillar_scripts.hpp"
#include "tests/game/followers/follower_fixture.hpp"
#include "engine/state/globals.hpp"

namespace korvanith {
namespace {

using namespace follower_test;

TEST(FollowerParty, MakecaterpillarSetsTheTrailDepthAndTheSprites) {
  struct Case {
    double hero, index, plot;
    double target;
    const char *down, *right, *up;
  };
  const Case cases[] = {
      {2, 0, 0, 12, "spr_zaredd", "spr_zaredr", "spr_zaredu"},
      {2, 1, 239, 24, "spr_zaredd", "spr_zaredr", "spr_zaredu"},
      {2, 0, 240, 12, "spr_zaredd_alt", "spr_zaredr_alt", "spr_zaredu"},
      {3, 1, 240, 24, "spr_zirirud", "spr_zirirur", "spr_ziriruu"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.hero) + " " + std::to_string(c.plot));
    FollowerGame g(0);
    global().plot = c.plot;
    g.startAt(300, 300);
    obj_caterpillarchara* f = scr_makecaterpillar(50, 60, c.hero, c.index);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(caterpillarGlobals().cinstance[static_cast<std::size_t>(c.index)], f->id);
    EXPECT_DOUBLE_EQ(f->target, c.target);
    EXPECT_EQ(f->dsprite, g.sprite(c.down));
    EXPECT_EQ(f->rsprite, g.sprite(c.right));
    EXPECT_EQ(f->usprite, g.sprite(c.up));
    EXPECT_DOUBLE_EQ(f->depth, g.player().depth + 5);
    // It stands where it was made; its whole trail is the leader's place.
    EXPECT_DOUBLE_EQ(f->x, 50);
    EXPECT_DOUBLE_EQ(f->remx[kTrailLength - 1], 300);
  }
}

TEST(FollowerParty, ABadIndexMakesNoFollower) {
  FollowerGame g(0);
  g.startAt(300, 300);
  for (double index : {-1.0, 2.0, 0.5}) {
    EXPECT_EQ(scr_makecaterpillar(10, 10, 2, index), nullptr);
  }
  EXPECT_EQ(g.game().world().count<obj_caterpillarchara>(), 0);
  EXPECT_EQ(caterpillarGlobals().cinstance[0], engine::kNoone);
  int lines = 0;
  for (const std::string& line : g.log()) lines += line.find("scr_makecaterpillar") != std::string::npos;
  EXPECT_EQ(lines, 3);
}

// Ziriru made beside the leader: with the leader turned to him, his side
// view blushes from the 300th frame; his front view stays; a leader turned
// away keeps the count, and a step resets it.
TEST(FollowerBlush, TenSecondsFacedFromBeside) {
  struct Case {
    double trailFacing, leaderFacing;
    const char *before, *after;
    double timer;
  };
  const Case cases[] = {
      {1, 1, "spr_zirirur", "spr_zirirur_blush", 300},
      {3, 3, "spr_zirirul", "spr_zirirul_blush", 300},
      {0, 1, "spr_zirirud", "spr_zirirud", 300},
      {1, 2, "spr_zirirur", "spr_zirirur", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.before) + " " + std::to_string(c.leaderFacing));
    FollowerGame g(3);
    global().facing = c.trailFacing;
    g.startAt(300, 300);
    global().facing = c.leaderFacing;
    obj_caterpillarchara& ziriru = *g.follower(0);
    g.step(299);
    EXPECT_DOUBLE_EQ(ziriru.blushtimer, c.timer > 0 ? 299 : 0);
    EXPECT_EQ(ziriru.sprite_index, g.sprite(c.before));
    g.step();
    EXPECT_DOUBLE_EQ(ziriru.blushtimer, c.timer);
    EXPECT_EQ(ziriru.sprite_index, g.sprite(c.after));
  }
}

TEST(FollowerBlush, TheCountHoldsWhileTurnedAwayAndEndsWithAStep) {
  FollowerGame g(3);
  global().facing = 1;
  g.startAt(300, 300);
  obj_caterpillarchara& ziriru = *g.follower(0);
  g.step(100);
  global().facing = 2;  // close by, turned away: the count holds
  g.step(50);
  EXPECT_DOUBLE_EQ(ziriru.blushtimer, 100);
  global().facing = 1;
  global().interact = 1;  // a scene: no blushing
  g.step();
  EXPECT_DOUBLE_EQ(ziriru.blushtimer, 0);
  global().interact = 0;
  g.step(10);
  g.hold(kLeft);
  g.step();
  g.release(kLeft);
  EXPECT_DOUBLE_EQ(ziriru.blushtimer, 0);  // the leader moved, and now faces away
}

TEST(FollowerParty, TheDumpListsTheFollowers) {
  FollowerGame g(2);
  g.startAt(300, 300);
  const nlohmann::ordered_json out = engine::dumpAllGlobals();
  EXPECT_EQ(out["cinstance"][0].get<engine::InstanceId>(), g.follower(0)->id);
  EXPECT_EQ(out["cinstance"][1].get<engine::InstanceId>(), engine::kNoone);
}

}  // namespace
}  // namespace korvanith
