// Grazing: a bullet inside the graze area but off the soul gives its full
// graze points and time points on the first frame and a twentieth of each on
// every later frame; the turn is not shortened below 10; harmless bullets
// graze too; nothing is grazed while the party is invulnerable; and the
// graze sound is asked for once a bullet.
#include "battle/obj_battlecontroller.hpp"
#include "tests/game/battle/soul_fixture.hpp"
#include "tests/game/trace/trace_lines.hpp"

namespace korvanith::soul_test {
namespace {

// Inside the soul's 40 x 40 graze area (300..340 across) but clear of its
// 16 x 16 mask (312..328).
constexpr double kGrazeX = 330, kGrazeY = 165;

class Grazing : public ::testing::Test {
 protected:
  Grazing() {
    soul = g.soul();
    global().tension = 0;
    battle().turntimer = 100;
  }
  SoulGame g;
  obj_heart* soul = nullptr;
};

TEST_F(Grazing, TheFirstFrameGivesTheWholeAmountAndEachLaterOneATwentieth) {
  obj_regularbullet* b = g.bullet(kGrazeX, kGrazeY);
  g.step();
  EXPECT_DOUBLE_EQ(global().tension, 5);
  EXPECT_DOUBLE_EQ(battle().turntimer, 95);
  EXPECT_EQ(b->grazed, 1);
  EXPECT_EQ(g.grazeBox()->grazetimer, 10 - 1) << "the flash, drawn once";
  g.step(4);
  EXPECT_NEAR(global().tension, 5 + 4 * 0.25, 1e-9);
  EXPECT_NEAR(battle().turntimer, 95 - 4 * 0.25, 1e-9);
  EXPECT_TRUE(b->alive()) << "grazing never removes a bullet";
}

TEST_F(Grazing, TensionStopsAtItsMaximum) {
  global().tension = global().maxtension - 2;
  g.bullet(kGrazeX, kGrazeY);
  g.step();
  EXPECT_DOUBLE_EQ(global().tension, global().maxtension);
}

TEST_F(Grazing, BelowTenFramesTheTurnIsNoLongerShortened) {
  battle().turntimer = 9;
  g.bullet(kGrazeX, kGrazeY);
  g.step(3);
  EXPECT_DOUBLE_EQ(battle().turntimer, 9);
  EXPECT_NEAR(global().tension, 5.5, 1e-9);
}

TEST_F(Grazing, AtTenTheFirstGrazeMayTakeTheTurnBelowTen) {
  battle().turntimer = 10;
  g.bullet(kGrazeX, kGrazeY);
  g.step(2);
  EXPECT_DOUBLE_EQ(battle().turntimer, 5);
}

TEST_F(Grazing, HarmlessBulletsGrazeToo) {
  g.bullet(kGrazeX, kGrazeY)->active = 0;
  g.step();
  EXPECT_DOUBLE_EQ(global().tension, 5);
}

TEST_F(Grazing, ABulletMarkedTwoGivesNothingMore) {
  g.bullet(kGrazeX, kGrazeY)->grazed = 2;
  g.step(3);
  EXPECT_DOUBLE_EQ(global().tension, 0);
  EXPECT_DOUBLE_EQ(battle().turntimer, 100);
}

TEST_F(Grazing, NothingIsGrazedWhileThePartyIsInvulnerable) {
  global().inv = 5;
  g.bullet(kGrazeX, kGrazeY);
  g.step();
  EXPECT_DOUBLE_EQ(global().tension, 0);
}

TEST_F(Grazing, ABulletTouchedDuringInvulnerabilityVanishesWithoutHarmOrTension) {
  global().char_ = {1, 0, 0};
  global().hp[1] = 90;
  global().inv = 5;
  const engine::InstanceId b = g.bullet(kSoulX, kSoulY)->id;
  g.step();
  EXPECT_FALSE(g.alive(b));
  EXPECT_EQ(global().hp[1], 90);
  EXPECT_DOUBLE_EQ(global().tension, 0);
}

TEST_F(Grazing, TheGrazeSoundIsAskedForOnceABulletAndPlayedByTheController) {
  g.world().create<obj_battlecontroller>(0, 0);
  global().myfight = myfight::kEnemies;
  global().mnfight = mnfight::kBullets;
  global().tension = 0;
  battle().turntimer = 100;
  g.openTrace();
  g.bullet(kGrazeX, kGrazeY);
  g.step(10);
  g.bullet(kGrazeX, kGrazeY + 1);
  g.step(5);
  int plays = 0;
  for (const auto& s : trace_test::traced(g.trace(), "sound", "snd_graze"))
    if (s["action"] == "play") ++plays;
  EXPECT_EQ(plays, 2) << "one for each bullet, however long it is grazed";
  EXPECT_EQ(trace_test::traced(g.trace(), "graze").size(), 2u);
}

}  // namespace
}  // namespace korvanith::soul_test
