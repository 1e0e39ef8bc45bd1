// The spade maker: battle mode on at once, its first firing 5 frames later,
// then its room's pattern at the pattern's period. The side spades wait on
// their side until the next firing there; the rising rows ease off as hero 1
// is hurt; the darkness rises to 0.6 and stays.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "frame/state/game_state.hpp"
#include "overworld/hazards/spademaker/obj_overworld_spademaker.hpp"
#include "overworld/hazards/spades/obj_overworld_spade.hpp"
#include "tests/case_names.hpp"
#include "tests/game/hazards/hazard_fixture.hpp"

namespace korvanith {
namespace {

using namespace hazard_test;

// The rows vary intensity only for pattern 2 and hp only for pattern 4; the others keep intensity
// 0 and full hp.
struct PeriodCase {
  const char* name;
  double pattern, intensity, hp, maxhp;
  double period;
};
void PrintTo(const PeriodCase& c, std::ostream* out) { *out << c.name; }
class SpadeMakerPeriod : public ::testing::TestWithParam<PeriodCase> {};

// periodOf is called without an instance, so these cases need no game or room.
TEST_P(SpadeMakerPeriod, ByPattern) {
  const PeriodCase& c = GetParam();
  EXPECT_DOUBLE_EQ(obj_overworld_spademaker::periodOf(c.pattern, c.intensity, c.hp, c.maxhp), c.period);
}

// The side spades' rows fit 10 less a twentieth of the intensity, but at least 5: 50 gives 7.5,
// and 200, which would give 0, gives 5. The rising rows fit 20 plus 15 times the share of hp lost:
// 45 of 90 gives 27.5. A maximum of 0 must give the plain 20, with no division by it. The names
// become test name suffixes, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, SpadeMakerPeriod,
                         ::testing::ValuesIn(std::vector<PeriodCase>{
                             {"falling", 0, 0, 90, 90, 5},
                             {"homing_ring", 1, 0, 90, 90, 10},
                             {"side_spades_at_first", 2, 0, 90, 90, 10},
                             {"side_spades_after_50", 2, 50, 90, 90, 7.5},
                             {"side_spades_after_100_at_least_5", 2, 100, 90, 90, 5},
                             {"side_spades_after_200_still_5", 2, 200, 90, 90, 5},
                             {"crossfire", 3, 0, 90, 90, 7},
                             {"rows_at_full_hp", 4, 0, 90, 90, 20},
                             {"rows_at_half_hp", 4, 0, 45, 90, 27.5},
                             {"rows_without_a_maximum", 4, 0, 45, 0, 20},
                         }),
                         [](const auto& p) { return std::string(p.param.name); });

// The last room is no chase room and still gets pattern 0. None of these rooms gives pattern 1.
TEST(SpadeMaker, PatternByRoom) {
  EXPECT_EQ(obj_overworld_spademaker::patternOf("room_dark_chase1"), 0);
  EXPECT_EQ(obj_overworld_spademaker::patternOf("room_dark_chase2"), 2);
  EXPECT_EQ(obj_overworld_spademaker::patternOf("room_forest_chase1"), 3);
  EXPECT_EQ(obj_overworld_spademaker::patternOf("room_forest_chase2"), 4);
  EXPECT_EQ(obj_overworld_spademaker::patternOf("room_dark1"), 0);
}

// Runs one frame before the maker exists, so a test's frame counts begin at its creation. The
// world creates the maker, and the caller only borrows the pointer.
obj_overworld_spademaker* startMaker(HazardGame& g, const std::string& room, double playerY = 300) {
  g.startMade(room, "inst obj_mainchara 300 " + std::to_string(playerY) + "\ninst obj_darkcontroller 0 0\n", 640, 1400,
              [] { partyOfThree(100, 100, 100); });
  global().inv = 1e9;  // the tests watch the spades, not the hits
  g.step();
  return g.game().world().create<obj_overworld_spademaker>(0, 0);
}

TEST(SpadeMaker, SwitchesBattleModeOnAndFiresFiveFramesLater) {
  HazardGame g;
  obj_overworld_spademaker* m = startMaker(g, "room_dark_chase1");
  // No frame has run since the maker was created, so creation itself must set this.
  EXPECT_EQ(g.player()->battlemode, 1);
  g.step(4);
  EXPECT_TRUE(g.traced("spademaker_fire").empty());
  g.step();
  EXPECT_EQ(g.traced("spademaker_fire").size(), 1u);
  // Firings fall on frames 5, 10 and so on up to 55: the first plus ten more.
  g.step(50);
  EXPECT_EQ(g.traced("spademaker_fire").size(), 11u) << "one every 5 frames";
  EXPECT_NEAR(m->darkamt, 0.6, 1e-9) << "the darkness stays at its cap";
}

TEST(SpadeMaker, SideSpadesWaitOnTheirSideUntilItsNextFiring) {
  HazardGame g;
  obj_overworld_spademaker* m = startMaker(g, "room_dark_chase2");
  g.step(5);
  ASSERT_EQ(g.count<obj_overworld_spade>(), 1);
  auto* first = g.game().world().find<obj_overworld_spade>(static_cast<engine::InstanceId>(m->sidespade[0]));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->x, 80);
  EXPECT_EQ(first->speed(), 0) << "waiting";
  EXPECT_EQ(first->damage, 17);
  // The period is 10 here, so firings fall on frames 5, 15 and 25, and the sides take turns.
  g.step(10);
  EXPECT_EQ(first->speed(), 0) << "the other side fired";
  auto* second = g.game().world().find<obj_overworld_spade>(static_cast<engine::InstanceId>(m->sidespade[1]));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->x, 560);
  EXPECT_EQ(second->direction(), 180);
  g.step(10);
  EXPECT_EQ(first->speed(), 11) << "launched two firings after it appeared";
}

TEST(SpadeMaker, SideSpadesHitSofterWhileHeroOneIsLow) {
  HazardGame g;
  obj_overworld_spademaker* m = startMaker(g, "room_dark_chase2");
  // Set after the maker exists but before its first firing, so the damage must follow the hp at
  // that time: 13 here, 17 at full hp.
  global().hp[1] = 40;
  g.step(5);
  auto* s = g.game().world().find<obj_overworld_spade>(static_cast<engine::InstanceId>(m->sidespade[0]));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->damage, 13);
}

TEST(SpadeMaker, RisingRowsAtFullHpComeEvery20FramesOnlyLowInTheRoom) {
  HazardGame g;
  startMaker(g, "room_forest_chase2", 300);
  g.step(30);
  EXPECT_EQ(g.count<obj_overworld_spade>(), 0) << "no rows while the player is above y 400";
  g.player()->y = 500;
  // At a period of 20, these 20 frames hold exactly one firing, so the six spades are one row.
  g.step(20);
  std::vector<obj_overworld_spade*> row;
  g.game().world().with<obj_overworld_spade>([&](obj_overworld_spade& s) { row.push_back(&s); });
  ASSERT_EQ(row.size(), 6u);
  EXPECT_EQ(row[0]->friction, -0.5);
  EXPECT_EQ(row[0]->damage, 14 + 2 * global().battledf[0]);
  const std::vector<Json> fires = g.traced("spademaker_fire");
  EXPECT_EQ(fires.back()["next"].get<double>(), 20);
}

TEST(SpadeMaker, CrossfireDiamondsFlyLeftFromAboveOrBelow) {
  HazardGame g;
  startMaker(g, "room_forest_chase1");
  g.step(40);
  int count = 0;
  g.game().world().with<obj_overworld_spade>([&](obj_overworld_spade& d) {
    ++count;
    EXPECT_LT(d.hspeed(), -5 + 1e-9) << "left, speeding up";
    EXPECT_NEAR(std::fabs(d.vspeed()), std::fabs(d.hspeed()), 1e-9) << "diagonally";
    EXPECT_EQ(d.image_xscale, 1.5);
  });
  // At a period of 7, firings fall on frames 5, 12, 19, 26, 33 and 40. The lower bound also keeps
  // the checks above from passing with no diamonds at all.
  EXPECT_GE(count, 4);
}

}  // namespace
}  // namespace korvanith
