// The FIGHT command's numbers on their own: the points of a press, the
// bolts' layout, the bars' closing wait, a strike's damage and tension, and
// the share of an HP bar.
#include <gtest/gtest.h>

#include <set>

#include "battle/heroes/fight_rules.hpp"
#include "battle/menus/menu_draw.hpp"
#include "engine/core/random.hpp"
#include "party/heroboxes/hero_boxes.hpp"
#include "tests/case_names.hpp"

namespace korvanith {
namespace {

// Checks the fight's arithmetic by calling its functions directly, without starting a game.
// Points, damage and HP shares are tables of named cases run through parameterised tests, each row
// holding the inputs and the expected result. The points a press earns are the same scale that the
// damage and tension cases take as input. Bolt layouts depend on a random generator, so they are
// checked as rules over many fixed seeds, which keeps a failure repeatable.
struct PointsCase {
  const char* name;
  double framesOff, points;
};
// GoogleTest finds this by argument type and prints the case's name on a failure; without it the
// struct would appear as raw bytes.
void PrintTo(const PointsCase& c, std::ostream* os) { *os << c.name; }

class BoltPoints : public ::testing::TestWithParam<PointsCase> {};

TEST_P(BoltPoints, FallWithTheFramesFromTheSpot) {
  EXPECT_EQ(boltPoints(GetParam().framesOff), GetParam().points);
  EXPECT_EQ(boltPoints(-GetParam().framesOff), GetParam().points) << "early and late alike";
}

// GoogleTest accepts no spaces in test names, so byName has to turn these labels into valid ones,
// and they must stay distinct within the suite.
INSTANTIATE_TEST_SUITE_P(Presses, BoltPoints,
                         ::testing::Values(PointsCase{"on the spot", 0, 150}, PointsCase{"one off", 1, 120},
                                           PointsCase{"two off", 2, 110}, PointsCase{"three off", 3, 94},
                                           PointsCase{"fourteen off", 14, 72}),
                         test_names::byName);

struct DamageCase {
  const char* name;
  double at, points, df, type, damage;
};
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class FightDamage : public ::testing::TestWithParam<DamageCase> {};

TEST_P(FightDamage, IsAttackTimesPointsLessThreeDefences) {
  const DamageCase& c = GetParam();
  EXPECT_EQ(fightDamage(c.at, c.points, c.df, c.type), c.damage);
}

// Damage is attack times points over 20, less three times the defence: 14 * 160 / 20 = 112, less
// 6, is 106. Type 19 takes three tenths rounded up, so 75 gives 22.5 and then 23, while 10 gives
// exactly 3. A result below 0 becomes 0, as with 36 - 60.
INSTANTIATE_TEST_SUITE_P(Strikes, FightDamage,
                         ::testing::Values(DamageCase{"critical on defence 0", 10, 150, 0, 1, 75},
                                           DamageCase{"unpressed bolt", 10, 0, 0, 1, 0},
                                           DamageCase{"automatic strike on defence 2", 14, 160, 2, 1, 106},
                                           DamageCase{"Zared as a foe takes three tenths taken up", 10, 150, 0, 19, 23},
                                           DamageCase{"Zared as a foe, an exact tenth", 10, 20, 0, 19, 3},
                                           DamageCase{"more defence than harm is 0", 10, 72, 20, 1, 0},
                                           DamageCase{"negative defence adds", 10, 100, -40, 12, 170},
                                           DamageCase{"a half goes to the even neighbour", 9, 150, 0, 1, 68}),
                         test_names::byName);

TEST(FightTension, IsATenthOfThePointsOrAFifteenthAgainstTheVirer) {
  EXPECT_EQ(fightTension(150, false), 15);
  EXPECT_EQ(fightTension(150, true), 10);
  EXPECT_EQ(fightTension(72, false), 7);
  // The result is rounded to the nearest whole: 160 / 15 is about 10.67 and gives 11, while 7.2
  // above gives 7.
  EXPECT_EQ(fightTension(160, true), 11);
}

TEST(BarsTimerMax, WaitsFiftyFramesUnlessNobodyStrikes) {
  EXPECT_EQ(barsTimerMax(true, false), 50);
  EXPECT_EQ(barsTimerMax(false, true), 50);
  EXPECT_EQ(barsTimerMax(false, false), 3);
}

TEST(BoltLayout, GivesEachFighterOneBoltWithGapsOfTheMode) {
  for (bool perRow : {false, true}) {
    const double diff = perRow ? 10 : 12;
    // The gaps are 0, 12 and 18 in one mode and 0, 10 and 15 in the other. None is negative, so
    // the bolts must come in order of arrival. These values are exact in a double, so the set can
    // be searched by equality.
    const std::set<double> gaps = {0, diff, 1.5 * diff};
    for (uint64_t seed = 1; seed <= 200; ++seed) {
      engine::Random rng(seed);
      const auto bolts = layoutBolts({0, 1, 2}, perRow, rng);
      ASSERT_EQ(bolts.size(), 3u);
      std::set<std::size_t> slots;
      for (const auto& b : bolts) slots.insert(b.slot);
      EXPECT_EQ(slots.size(), 3u) << "one bolt a slot, seed " << seed;
      EXPECT_EQ(bolts[0].frame, 29);
      const double g1 = bolts[1].frame - bolts[0].frame, g2 = bolts[2].frame - bolts[1].frame;
      EXPECT_TRUE(gaps.count(g1) && gaps.count(g2)) << "seed " << seed;
      EXPECT_FALSE(g1 == 0 && g2 == 0) << "three bolts never arrive together, seed " << seed;
    }
  }
  engine::Random rng(7);
  // With no fighters there is no first bolt to place at frame 29, so the list must be empty.
  EXPECT_TRUE(layoutBolts({}, false, rng).empty());
}

// An empty share means there is no bar to draw, which differs from a share of 0, a bar drawn with
// nothing in it.
struct ShareCase {
  const char* name;
  double hp, maxhp;
  std::optional<double> share;
  double fill;  // of the hero box's 75 pixels
};
void PrintTo(const ShareCase& c, std::ostream* os) { *os << c.name; }

class HpBars : public ::testing::TestWithParam<ShareCase> {};

TEST_P(HpBars, AreClampedAndDrawNothingWithoutAMaximum) {
  const ShareCase& c = GetParam();
  EXPECT_EQ(hpBarShare(c.hp, c.maxhp), c.share);
  EXPECT_EQ(hpBarFill(c.hp, c.maxhp), c.fill);
}

// The fill is the share of 75 rounded to whole pixels: half is 37.5 and gives 38, and one point of
// 90 is about 0.83 and still shows 1.
INSTANTIATE_TEST_SUITE_P(Ratios, HpBars,
                         ::testing::Values(ShareCase{"half", 45, 90, 0.5, 38}, ShareCase{"full", 90, 90, 1.0, 75},
                                           ShareCase{"above the maximum", 200, 90, 1.0, 75},
                                           ShareCase{"a downed hero", -20, 90, 0.0, 0},
                                           ShareCase{"no maximum", 20, 0, std::nullopt, 0},
                                           ShareCase{"a negative maximum", 20, -5, std::nullopt, 0},
                                           ShareCase{"one point", 1, 90, 1.0 / 90, 1}),
                         test_names::byName);

TEST(HeroBoxes, RiseAndSinkByTheirSteps) {
  std::vector<double> up;
  double m = 0;
  // Negative is up. The rise slows as it nears the top, by 12, then 6 twice, then 2 at a time, and
  // stops at -32.
  for (int i = 0; i < 8; ++i) up.push_back(m = raisedBy(m, true));
  EXPECT_EQ(up, (std::vector<double>{-12, -18, -24, -26, -28, -30, -32, -32}));
  std::vector<double> down;
  // Goes on from the -32 reached above, sinking 15 at a time; the last step from -2 is cut short
  // at 0.
  for (int i = 0; i < 4; ++i) down.push_back(m = raisedBy(m, false));
  EXPECT_EQ(down, (std::vector<double>{-17, -2, 0, 0}));
  // The quarter itself counts as low: 22.5 of 90 is yellow, and 23 already has the ordinary
  // colour.
  EXPECT_EQ(hpDigitsColour(22.5, 90), 65535) << "a quarter is yellow";
  EXPECT_EQ(hpDigitsColour(0, 90), 255);
  EXPECT_EQ(hpDigitsColour(-20, 90), 255);
  EXPECT_EQ(hpDigitsColour(23, 90), 16777215);
}

}  // namespace
}  // namespace korvanith
