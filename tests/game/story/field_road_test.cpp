// The field's road from the maze to Zared's return, played as a player
// plays it: the walk through the maze's lanes to Dadodi, the zirer battle
// won by cheering and sparing, the way north into room_field_getzared and
// Zared's return; in English and in Japanese. `plot` passes 36 and 37 and the
// party that walks on is Dava, Ziriru and Zared.
#include <gtest/gtest.h>

#include "battle/battle_state.hpp"
#include "battle/obj_battlecontroller.hpp"
#include "engine/core/real.hpp"
#include "frame/state/game_state.hpp"
#include "tests/case_names.hpp"
#include "tests/game/content/route_walker.hpp"
#include "tests/game/story/story_road_fixture.hpp"

namespace korvanith {
namespace {

using namespace story_test;
using route_test::RouteWalker;

constexpr double kCheerEveryone = 2;

class FieldRoad : public ::testing::TestWithParam<const char*> {};

TEST_P(FieldRoad, FromTheMazeToZaredsReturn) {
  StoryGame g("room_field_maze", GetParam());
  global().plot = 35;
  global().char_[1] = 3;
  g.start();
  g.step(2);
  // Down the west lane, east under the first hedge, up round the second and
  // down to Dadodi's corner.
  ASSERT_TRUE(g.walkTo(60, 900, false));
  ASSERT_TRUE(g.walkTo(1150, 900));
  ASSERT_TRUE(g.walkTo(1150, 340, false));
  ASSERT_TRUE(g.walkTo(1320, 340));
  ASSERT_TRUE(g.holdUntil(
      kDown, [] { return engine::req(global().interact, 1); }, 400));
  ASSERT_TRUE(g.readUntil([&] { return g.game().world().exists<obj_battlecontroller>(); }));
  EXPECT_EQ(global().plot, 36);
  ASSERT_TRUE(g.stepUntil([&] { return g.inMenus(); }, 600));
  g.act(0, kCheerEveryone);
  g.step(2);
  if (g.inMenus() && engine::req(battle().charturn, 1)) g.defend();
  for (double slot : {0.0, 2.0}) {
    ASSERT_TRUE(g.confirmTextsUntil([&] { return g.inMenus() || !g.controller(); }, 4000));
    if (!g.controller()) break;
    g.spare(slot);
    if (engine::req(battle().charturn, 1)) g.spare(1);
  }
  ASSERT_TRUE(g.confirmTextsUntil([&] { return !g.controller(); }, 6000));
  ASSERT_TRUE(g.stepUntil([] { return engine::req(global().interact, 0); }, 200));
  RouteWalker w(g.game());
  EXPECT_EQ(w.walkTo("room_field_getzared", {{1320, 400}, {1720, 400}}), "");
  ASSERT_EQ(g.room(), "room_field_getzared");
  ASSERT_TRUE(g.walkTo(g.player()->x, 500, false));
  ASSERT_TRUE(g.holdUntil(
      kRight, [] { return engine::req(global().interact, 1); }, 400));
  ASSERT_TRUE(g.readUntil([] { return global().plot >= 37; }, {}, 4000));
  EXPECT_EQ(g.plots(), (std::vector<double>{35, 36, 37}));
  EXPECT_EQ(global().char_[1], 3);
  EXPECT_EQ(global().char_[2], 2);
  EXPECT_EQ(global().interact, 0);
}

INSTANTIATE_TEST_SUITE_P(Languages, FieldRoad, ::testing::Values("en", "ja"), [](const auto& p) {
  return std::string(p.param) == "ja" ? std::string("Japanese") : std::string("English");
});

}  // namespace
}  // namespace korvanith
