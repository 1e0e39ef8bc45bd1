// The card castle's leg of the chapter played alone from the prison cells,
// as the capture at the castle's front leaves them, in English and in
// Japanese.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "tests/game/story/playthrough/castle_leg.hpp"
#include "tests/game/story/story_road_fixture.hpp"

namespace korvanith {
namespace {

class CastleLeg : public ::testing::TestWithParam<std::string> {};

TEST_P(CastleLeg, GoesFromThePrisonCellsToTheLightWorld) {
  story_test::StoryGame g("room_cc_prison_cells", GetParam());
  GameState& s = global();
  s.plot = 150;
  s.char_ = {1, 0, 0};
  s.entrance = 0;
  s.interact = 3;
  g.start();
  ASSERT_NO_FATAL_FAILURE(playthrough::castleLeg(g));
  EXPECT_EQ(g.room(), "room_school_unusedroom");
  // Every page of the way had its text, and no scene lost what another wrote into it.
  for (const trace_test::Json& page : trace_test::traced(g.trace(), "page"))
    EXPECT_FALSE(page.value("text", "").empty()) << page.value("key", "");
  EXPECT_EQ(g.logged("has no field"), 0);
  EXPECT_EQ(g.logged("is not in this build"), 0);
}

// The castle's chase enemies catch the party or not by where they wander;
// either battle is won without a blow: the rangers complimented, the heads
// of the zirers scolded, every one of them spared or sent off.
struct ChaseBattle {
  const char* name;
  double encounter;
};
void PrintTo(const ChaseBattle& c, std::ostream* os) { *os << c.name; }

class CastleLegChaseBattle : public ::testing::TestWithParam<ChaseBattle> {};

TEST_P(CastleLegChaseBattle, IsWonWithoutAKill) {
  story_test::StoryGame g("room_battletest");
  GameState& s = global();
  s.encounterno = GetParam().encounter;
  s.plot = 165;
  s.char_ = {1, 2, 3};
  s.charauto = {0, 0, 0, 0};
  g.start();
  ASSERT_NO_FATAL_FAILURE(playthrough::castle_leg::winBySparing(g));
  const std::vector<trace_test::Json> battles = trace_test::traced(g.trace(), "battle_start");
  ASSERT_EQ(battles.size(), 1u);
  EXPECT_EQ(battles[0]["encounter"], GetParam().encounter);
  EXPECT_EQ(s.flag[flags::kKills], 0);
}

INSTANTIATE_TEST_SUITE_P(Castle, CastleLegChaseBattle,
                         ::testing::Values(ChaseBattle{"Rangers", 28}, ChaseBattle{"ZirerHeads", 30}),
                         [](const ::testing::TestParamInfo<ChaseBattle>& i) { return std::string(i.param.name); });

INSTANTIATE_TEST_SUITE_P(Story, CastleLeg, ::testing::Values(std::string("en"), std::string("ja")),
                         [](const ::testing::TestParamInfo<std::string>& i) {
                           return i.param == "ja" ? std::string("Japanese") : std::string("English");
                         });

}  // namespace
}  // namespace korvanith
