// The two forest scenes of Zared and Dadodi before the robot: the bad-guy
// pose on the forest's first path, and the suit lock they wait beside,
// each played in its own room as a player meets it.
#include <gtest/gtest.h>

#include <vector>

#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "overworld/puzzles/suits/obj_suitspuzz.hpp"
#include "overworld/walls.hpp"
#include "rooms/characters/room_characters.hpp"
#include "story/field/badguys/obj_zaredbadguy_event.hpp"
#include "story/field/suitspuzzle/obj_suitspuzzle_event.hpp"
#include "tests/game/story/played_scene.hpp"
#include "tests/game/story/story_pilot.hpp"

namespace korvanith {
namespace {

using scene_test::enteredAt;
using scene_test::StoryGame;

constexpr double kZiriru = 3;

int count(StoryGame& g, const char* sprite) {
  int n = 0;
  const engine::SpriteIndex s = g.game().sprites().get(sprite);
  g.game().world().with<engine::Instance>([&](engine::Instance& i) { n += i.sprite_index == s ? 1 : 0; });
  return n;
}

// ---- the bad guys

TEST(BadGuyScene, PlaysWhenThePlayerWalksUpAndEndsAtPlot70) {
  StoryGame g("room_forest_area0", "en", [] {
    global().plot = 60;
    global().char_[1] = kZiriru;
  });
  auto* scene = g.game().world().first<obj_zaredbadguy_event>();
  ASSERT_NE(scene, nullptr);
  const engine::InstanceId id = scene->id;
  const double startY = scene->y;
  // Held by something else, the player does not set it off, even inside the zone.
  global().interact = 1;
  g.dava()->x = scene->x - 150;
  g.step(10);
  EXPECT_EQ(g.game().world().find<obj_zaredbadguy_event>(id)->con, 1);
  const double viewX = g.game().room().view.x;
  global().interact = 0;
  ASSERT_TRUE(g.playUntil([] { return global().plot >= 70; }, 3000));
  const auto steps = g.steps("obj_zaredbadguy_event");
  // The timed steps, from the row that arms the timer to the row it leads to.
  EXPECT_EQ(enteredAt(steps, 6) - enteredAt(steps, 4), 5);
  EXPECT_EQ(enteredAt(steps, 15) - enteredAt(steps, 13), 60);  // the flash counts from the next frame
  EXPECT_EQ(enteredAt(steps, 18) - enteredAt(steps, 16), 30);
  EXPECT_EQ(enteredAt(steps, 28.1) - enteredAt(steps, 27), 30);
  EXPECT_EQ(enteredAt(steps, 29) - enteredAt(steps, 28.1), 30);
  EXPECT_EQ(g.game().world().find<obj_zaredbadguy_event>(id)->con, 30);
  EXPECT_EQ(global().interact, 0);
  EXPECT_EQ(global().facing, 0);
  EXPECT_EQ(g.game().room().view.x, viewX);  // the two pans cancel out
  // The pair run off downward and are never stopped.
  auto* after = g.game().world().find<obj_zaredbadguy_event>(id);
  ASSERT_NE(after, nullptr);
  EXPECT_GT(after->y, startY + 900);
  EXPECT_EQ(count(g, "spr_whiteflash"), 0);
}

TEST(BadGuyScene, ARevisitShowsOnlyTheStump) {
  StoryGame g("room_forest_area0", "en", [] { global().plot = 70; });
  g.step(2);
  EXPECT_FALSE(g.game().world().exists<obj_zaredbadguy_event>());
  EXPECT_EQ(count(g, "spr_treestump"), 1);
  EXPECT_EQ(count(g, "spr_zaredr_dark"), 0);
}

// ---- the suit lock

obj_suitspuzz* lockOf(StoryGame& g) { return g.game().world().first<obj_suitspuzz>(); }

TEST(SuitsPuzzleScene, TheFirstVisitWaitsBesideTheLock) {
  StoryGame g("room_forest_puzzle1", "en", [] {
    global().plot = 60;
    global().char_[1] = kZiriru;
  });
  EXPECT_EQ(global().plot, 71);
  g.step(2);
  auto* scene = g.game().world().first<obj_suitspuzzle_event>();
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->con, 15);
  EXPECT_FALSE(scene->visible);
  int doubles = 0;
  g.game().world().with<obj_npc_facing>([&](obj_npc_facing& n) {
    if (n.utsprite == g.game().sprites().get("spr_zaredu_dark") ||
        n.dtsprite == g.game().sprites().get("spr_dadodi_dt"))
      ++doubles;
  });
  EXPECT_EQ(doubles, 2);
  EXPECT_NE(g.game().world().find(scene->block), nullptr);
}

TEST(SuitsPuzzleScene, TheCodeOpensTheWayAndThePairLeave) {
  StoryGame g("room_forest_puzzle1", "en", [] {
    global().plot = 71;
    global().char_[1] = kZiriru;
  });
  g.step(2);
  auto* scene = g.game().world().first<obj_suitspuzzle_event>();
  ASSERT_NE(scene, nullptr);
  const engine::InstanceId id = scene->id, wall = scene->block;
  for (int user : {suits::kEnterSpade, suits::kEnterDiamond, suits::kEnterSpade, suits::kSwap})
    lockOf(g)->eventUser(user);
  g.step();
  ASSERT_EQ(lockOf(g)->won, 1);
  ASSERT_TRUE(g.playUntil([] { return global().plot >= 72; }, 2000));
  EXPECT_EQ(global().interact, 0);
  EXPECT_FALSE(g.alive(wall));
  EXPECT_EQ(g.game().world().find<obj_suitspuzzle_event>(id)->con, 23);
  const auto steps = g.steps("obj_suitspuzzle_event");
  EXPECT_EQ(enteredAt(steps, 16) - enteredAt(steps, 14), 30);
  EXPECT_EQ(enteredAt(steps, 22) - enteredAt(steps, 20), 30);
  // Step 14 goes back to the lock's step without firing it again.
  int locks = 0;
  for (const auto& [con, frame] : steps) locks += con == 15 ? 1 : 0;
  EXPECT_EQ(locks, 2);
  int raised = 0;
  g.game().world().with<engine::Instance>([&](engine::Instance& i) {
    if (i.sprite_index == g.game().sprites().get("spr_spikes") && !engine::req(i.image_index, 1)) ++raised;
  });
  EXPECT_EQ(raised, 0);
}

TEST(SuitsPuzzleScene, ARevisitFindsTheWayOpenAndTheCodeSolved) {
  StoryGame g("room_forest_puzzle1", "en", [] { global().plot = 72; });
  g.step(2);
  EXPECT_FALSE(g.game().world().exists<obj_suitspuzzle_event>());
  auto* lock = lockOf(g);
  ASSERT_NE(lock, nullptr);
  EXPECT_EQ(lock->won, 1);
  EXPECT_EQ(lock->suit[0], suits::kClub);
  EXPECT_EQ(lock->suit[1], suits::kHeart);
  EXPECT_EQ(lock->suit[2], suits::kClub);
  EXPECT_EQ(count(g, "spr_zuvivo_easel"), 0);
  EXPECT_EQ(count(g, "spr_zaredu_dark"), 0);
  int raised = 0;
  g.game().world().with<engine::Instance>([&](engine::Instance& i) {
    if (i.sprite_index == g.game().sprites().get("spr_spikes") && !engine::req(i.image_index, 1)) ++raised;
  });
  EXPECT_EQ(raised, 0);
}

}  // namespace
}  // namespace korvanith
