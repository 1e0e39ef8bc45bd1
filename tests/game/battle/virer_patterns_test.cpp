// The optional boss's patterns, 46 to 77, in a dispatcher marked `virer`:
// the suit bombs and their odds, the carousels, the rings and the soul's
// speed, the teleporting Virers and their last frames, the rising diamonds,
// the scythe cross, and the finale from its cover to the turn's end.
#include <map>

#include "battle/patterns/obj_dbulletcontroller.hpp"
#include "overworld/actor_scripts.hpp"
#include "tests/game/battle/pattern_probes.hpp"
#include "tests/game/battle/soul_fixture.hpp"

namespace korvanith::soul_test {
namespace {

class VirerPatterns : public ::testing::Test {
 protected:
  VirerPatterns() {
    global().monster = {1, 0, 0};
    box = g.grownBox();
    soul = g.soul();
    battle().turntimer = 1500;
  }
  obj_dbulletcontroller* attack(double type) {
    auto* d = g.world().create<obj_dbulletcontroller>(500, 200);
    d->type = type;
    d->virer = 1;
    d->damage = 50;
    d->target = 3;
    d->grazepoints = 4;
    return d;
  }
  std::vector<PatternProbe*> probes(engine::ObjectId object) {
    std::vector<PatternProbe*> out;
    g.world().with(object, [&](engine::Instance& i) { out.push_back(static_cast<PatternProbe*>(&i)); });
    return out;
  }

  SoulGame g;
  obj_growtangle* box = nullptr;
  obj_heart* soul = nullptr;
};

TEST_F(VirerPatterns, MixedSuitBombsMakeHeartsOneTimeInSixteen) {
  NEED_PROBE(obj_suitbomb);
  obj_dbulletcontroller* d = attack(46);
  std::map<double, int> suits;
  constexpr int kBombs = 3200;
  for (int i = 0; i < kBombs; ++i) {
    d->btimer = 99;
    g.step();
    for (PatternProbe* bomb : probes(obj_suitbomb_probe)) {
      suits[bomb->fields["type"]] += 1;
      EXPECT_GT(std::fabs(bomb->x - box->x), 180 - 1e-9);
      EXPECT_EQ(bomb->y, -80);
      EXPECT_EQ(bomb->damage, 50);
      bomb->destroy();
    }
  }
  EXPECT_NEAR(suits[2], kBombs / 16, 60);
  for (double other : {0.0, 1.0, 3.0}) EXPECT_NEAR(suits[other], kBombs * 5 / 16, 110) << other;
}

TEST_F(VirerPatterns, OneSuitBombPatternsKeepTheirSuitAndPace) {
  NEED_PROBE(obj_suitbomb);
  attack(49);
  g.step(41);
  const auto bombs = probes(obj_suitbomb_probe);
  ASSERT_EQ(bombs.size(), 3u) << "every 20 frames";
  for (PatternProbe* bomb : bombs) EXPECT_EQ(bomb->fields["type"], 2);
}

TEST_F(VirerPatterns, CarouselsAreMadeOnceOnTheFirstStep) {
  NEED_PROBE(obj_carouselbullet);
  attack(61);
  attack(62);
  g.step(40);
  const auto horses = probes(obj_carouselbullet_probe);
  ASSERT_EQ(horses.size(), 18u + 21u);
  for (PatternProbe* h : horses) EXPECT_EQ(h->x, box->x + 150);
  EXPECT_EQ(horses[1]->fields["siner"], 21);
  EXPECT_EQ(horses[1]->fields["altmode"], 1);
  EXPECT_EQ(horses[0]->fields["vsin"], horses[17]->fields["vsin"]) << "one phase for the whole carousel";
  EXPECT_EQ(horses[18 + 6]->fields["siner"], 108);
  EXPECT_EQ(horses[18 + 6]->fields["sinspeed"], 1.15);
}

TEST_F(VirerPatterns, TheFastSpadeRingKeepsTheSoulAtFive) {
  NEED_PROBE(obj_spadering);
  attack(68);
  g.step(55);
  EXPECT_EQ(soul->wspeed, 5);
  const auto rings = probes(obj_spadering_probe);
  ASSERT_EQ(rings.size(), 2u) << "every 54 frames";
  EXPECT_EQ(rings[0]->fields["grav"], 0.45);
  EXPECT_EQ(rings[0]->fields["maxspade"], 10);
  EXPECT_EQ(rings[0]->x, box->x);
}

TEST_F(VirerPatterns, TeleportersNeverHurtAndStopOpeningAsTheTurnEnds) {
  NEED_PROBE(obj_virer_teleport);
  attack(70);
  g.step(21);
  auto teleporters = probes(obj_virer_teleport_probe);
  ASSERT_EQ(teleporters.size(), 2u);
  for (PatternProbe* j : teleporters) {
    EXPECT_EQ(j->active, 0);
    EXPECT_EQ(j->fields["type"], 1);
    EXPECT_EQ(j->damage, 50) << "it hands its values to what it fires";
  }
  battle().turntimer = 29;
  g.step(40);
  EXPECT_EQ(probes(obj_virer_teleport_probe).size(), 2u);
}

TEST_F(VirerPatterns, RisingDiamondsNeedTheBox) {
  attack(73);
  g.step(5);
  std::vector<obj_bulletparent*> diamonds;
  g.world().with<obj_bulletparent>([&](obj_bulletparent& b) { diamonds.push_back(&b); });
  ASSERT_EQ(diamonds.size(), 2u) << "every 4 frames";
  EXPECT_EQ(diamonds[0]->timepoints, 2);
  EXPECT_EQ(diamonds[0]->grazepoints, 5) << "damage and target only, then its time points";
  box->destroy();
  g.step(20);
  std::size_t after = 0;
  g.world().with<obj_bulletparent>([&](obj_bulletparent&) { ++after; });
  EXPECT_LE(after, 2u) << "nothing more without a box";
}

TEST_F(VirerPatterns, TheScytheCrossGetsTheDispatchersValuesOnce) {
  NEED_PROBE(obj_centerscythe);
  attack(75);
  g.step(30);
  const auto scythes = probes(obj_centerscythe_probe);
  ASSERT_EQ(scythes.size(), 1u) << "the first makes the others itself";
  EXPECT_EQ(scythes[0]->damage, 50);
  EXPECT_EQ(scythes[0]->grazepoints, 4);
}

TEST_F(VirerPatterns, TheFinaleRunsFromItsCoverToTheTurnsEnd) {
  NEED_PROBE(obj_laserscythe);
  NEED_PROBE(obj_virer_teleport);
  obj_dbulletcontroller* d = attack(77);
  g.step();
  EXPECT_EQ(soul->wspeed, 10);
  EXPECT_EQ(battle().sp, 10);
  EXPECT_EQ(soul->boundaryup, 160);
  EXPECT_EQ(soul->y, kSoulY + 16);
  engine::Instance* cover = g.world().find(d->blackcover);
  ASSERT_NE(cover, nullptr);
  EXPECT_NEAR(cover->image_alpha, 0.1, 1e-9);
  EXPECT_NEAR(box->image_alpha, 0.9, 1e-9);
  g.step(10);
  EXPECT_FALSE(g.world().exists<obj_battlesolid>()) << "the box goes at frame 10";
  double throwsAtTheEntrance = -1;
  for (int f = 0; f < 3000 && !engine::req(d->special, 4); ++f) {
    const double stage = d->special;
    g.step();
    if (stage < 2 && engine::req(d->special, 2)) throwsAtTheEntrance = d->throws;
    if (engine::req(d->special, 3)) {
      EXPECT_EQ(soul->x, 320);
      EXPECT_EQ(soul->y, 120);
    }
  }
  EXPECT_EQ(throwsAtTheEntrance, 29);
  EXPECT_EQ(d->throws, 30);
  EXPECT_EQ(battle().turntimer, 11);
  EXPECT_FALSE(g.world().exists<obj_marker>()) << "both covers are gone";
  const auto portals = probes(obj_virer_teleport_probe);
  ASSERT_EQ(portals.size(), 1u);
  EXPECT_EQ(portals[0]->fields["type"], 66);
}

TEST_F(VirerPatterns, GrazingTheFallingScythesBringsTheEntranceSooner) {
  NEED_PROBE(obj_laserscythe);
  NEED_PROBE(obj_virer_teleport);
  obj_dbulletcontroller* d = attack(77);
  g.step();
  d->made = 2;  // ten grazed scythes
  while (!engine::req(d->special, 2) && d->finaletimer < 2000) g.step();
  EXPECT_EQ(d->throws, 27);
}

TEST_F(VirerPatterns, TheFinalesCoversGoWithTheDispatcher) {
  obj_dbulletcontroller* d = attack(77);
  g.step();
  ASSERT_TRUE(g.world().exists<obj_marker>());
  d->destroy();
  g.step();
  EXPECT_FALSE(g.world().exists<obj_marker>());
}

}  // namespace
}  // namespace korvanith::soul_test
