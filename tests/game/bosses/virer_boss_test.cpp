// The Virer (encounter 25): its attack table, the phase jumps of its turn
// script, the Pirouette's nine effects and the HP rotation, Hypnosis and
// tiring, its hits, its death and its end, which gives the party back what
// the fight changed.
#include <cmath>
#include <vector>

#include "battle/battle_state.hpp"
#include "battle/mercy/departure_anims.hpp"
#include "battle/mercy/mercy_rules.hpp"
#include "battle/obj_battlecontroller.hpp"
#include "battle/patterns/obj_dbulletcontroller.hpp"
#include "bosses/virer/virer_boss.hpp"
#include "tests/case_names.hpp"
#include "tests/game/bosses/boss_fixture.hpp"

namespace korvanith {

// The tests drive a started Virer fight by writing its fields and the global battle arrays, then
// calling one phase at a time. This struct forwards to the talk, Pirouette and Hypnosis steps, so
// a test can run one without playing a turn up to it; launches, hits and sparing go through
// eventUser or a step of the game. Monster values are read by the Virer's slot, hero values by
// indices 1 to 3. The rotation cases need no fight, since they work on global HP alone.
struct VirerTestAccess {
  static void talk(obj_virer& v) { v.talkPhase(); }
  static void effect(obj_virer& v) { v.pirouetteEffect(); }
  static void hypnosis(obj_virer& v) { v.hypnosisAct(); }
};

namespace boss_test {
namespace {

constexpr double kVirer = virer::kEncounter;

// Starts the encounter and moves to the menus before looking the Virer up, so v may be null if
// none was made. Once the Virer is destroyed v dangles, and body() and slot() must not be called
// any more, as both go through it.
class VirerFight : public ::testing::Test {
 protected:
  VirerFight() : b(kVirer) {
    b.start();
    b.toMenus();
    v = b.game().world().first<obj_virer>();
  }
  obj_virer_body* body() { return v ? v->bodyObject() : nullptr; }
  std::size_t slot() const { return static_cast<std::size_t>(v->myself); }
  // The ratio is of the current maximum, so 0.8 stands for 2800 of 3500.
  void setHpRatio(double r) { global().monsterhp[slot()] = r * global().monstermaxhp[slot()]; }
  obj_dbulletcontroller* launched(double jattack) {
    v->jattack = jattack;
    // Clears the mark of an attack already made this turn; without that a launch after an earlier
    // one would be ignored.
    v->attacked = 0;
    v->eventUser(5);
    return b.game().world().first<obj_dbulletcontroller>();
  }

  BossGame b;
  obj_virer* v = nullptr;
};

TEST_F(VirerFight, IsSetUpWithItsRecordItsBodyAndTheRunsMark) {
  ASSERT_NE(v, nullptr);
  const GameState& g = global();
  EXPECT_EQ(g.monstermaxhp[slot()], 3500);
  EXPECT_EQ(g.monsterat[slot()], 10);
  EXPECT_EQ(g.monsterdf[slot()], 5);
  EXPECT_EQ(battle().monsterx[slot()], v->x + 20);
  ASSERT_NE(body(), nullptr);
  EXPECT_EQ(body()->x, v->x);
  EXPECT_EQ(g.tempflag[virer::kVirerMet], 1);
  b.step();
  EXPECT_EQ(g.flag[flags::kEnemyFateBase + slot()], fate::kScripted);
}

// ---- the attack table
struct AttackCase {
  const char* name;
  double jattack, pattern, strength, grazepoints, turn;
  bool wholeParty;
  double bodyAfter;  // the body's condition: 0 stays, 2 vanishes, 5 metamorphosis
};
void PrintTo(const AttackCase& c, std::ostream* os) { *os << c.name; }

const AttackCase kAttackCases[] = {
    {"PortalsOfSpades", 0, 70, 5, 2, 240, false, 2},    {"SpadeRings", 1, 65, 5, 3, 240, false, 0},
    {"HeartBombs", 2, 49, 4, 3, 240, true, 2},          {"ScytheCross", 3, 75, 6, 3, 240, false, 5},
    {"CarouselOfRows", 4, 62, 5, 2, 240, false, 0},     {"ClubBombs", 5, 50, 4, 3, 300, true, 2},
    {"RisingDiamonds", 6, 73, 5, 1, 240, false, 0},     {"MirroredRings", 7, 68, 5, 2, 240, false, 0},
    {"CarouselOfPairs", 8, 61, 5, 3, 240, false, 0},    {"SpadeBombs", 9, 48, 4, 4, 270, true, 2},
    {"DarkClubs", 10, 72, 5, 1, 240, false, 0},         {"SwingingBlade", 11, 76, 6, 3, 240, false, 5},
    {"PortalsOfDiamonds", 12, 71, 5, 2, 240, false, 2}, {"MixedBombs", 13, 46, 4, 4, 330, true, 2},
    {"DiamondsBelow", 14, 74, 4, 1, 240, false, 0},     {"Finale", 15, 77, 4, 1, 1500, true, 5},
};

class VirerAttack : public VirerFight, public ::testing::WithParamInterface<AttackCase> {};

TEST_P(VirerAttack, AsksTheDispatcherForItsPatternAtItsStrength) {
  const AttackCase& c = GetParam();
  ASSERT_NE(v, nullptr);
  v->mytarget = c.wholeParty ? 3 : 1;
  v->pfactor = 1.25;
  const double turnsBefore = v->turns;
  obj_dbulletcontroller* d = launched(c.jattack);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->type, c.pattern);
  EXPECT_EQ(d->virer, 1);
  // The damage takes in three numbers: portals of spades give 10 * 1.25 * 5 = 62.5. AT itself is
  // back at 10 afterwards and the factor returns to 1, so a Pirouette or Hypnosis weighs on one
  // launch only.
  EXPECT_DOUBLE_EQ(d->damage, 10 * 1.25 * c.strength) << "AT times the factor, times the attack's strength";
  EXPECT_EQ(d->grazepoints, c.grazepoints) << "1 is the dispatcher's own";
  EXPECT_EQ(d->timepoints, 1);
  EXPECT_EQ(battle().turntimer, c.turn);
  EXPECT_EQ(global().monsterat[slot()], 10) << "AT is back after the launch";
  EXPECT_EQ(v->pfactor, 1);
  EXPECT_EQ(v->turns, turnsBefore + 1);
  EXPECT_EQ(v->chaosdance, 1);
  EXPECT_EQ(body()->condition, c.bodyAfter);
  // A second launch in the same turn does nothing.
  v->eventUser(5);
  EXPECT_EQ(b.game().world().count<obj_dbulletcontroller>(), 1);
}

INSTANTIATE_TEST_SUITE_P(Attacks, VirerAttack, ::testing::ValuesIn(kAttackCases), test_names::byName);

TEST_F(VirerFight, TheWholePartyIsTargetedByItsBombsAndFinale) {
  for (double jturn : {2.0, 0.0}) {
    v->jturn = jturn;
    VirerTestAccess::talk(*v);
    // The expectation is worked out from the attack the talk has just picked, so target 3 must go
    // with the heart bombs and with nothing else this loop reaches.
    const bool all = engine::req(v->jattack, 2);
    EXPECT_EQ(v->mytarget == 3, all) << "attack " << v->jattack;
  }
}

// ---- the turn script's jumps
struct JumpCase {
  const char* name;
  double ratio, jturn, hypnosis, turns;
  double jturnAfter;  // the position after this talk's step
  double dancelv;     // the body's pose after it (-1: not checked)
};
void PrintTo(const JumpCase& c, std::ostream* os) { *os << c.name; }

const JumpCase kJumpCases[] = {
    {"HoldsAtFourAboveEightyPercent", 0.81, 4, 0, 10, 4, 0},
    {"EightyPercentAtFourJumpsToFive", 0.8, 4, 0, 4, 6, 1},
    {"BelowEightyInFiveToEightChangesNothing", 0.7, 6, 0, 6, 7, -1},
    {"OnlySixtyPercentCountsAtNine", 0.7, 9, 0, 9, 9, -1},
    {"SixtyPercentAtNineJumpsToTen", 0.6, 9, 0, 9, 11, -1},
    {"FortyPercentAtFourteenJumpsToFifteen", 0.4, 14, 0, 14, 16, 3},
    {"FifteenPercentJumpsToSeventeenFromAnywhere", 0.15, 2, 0, 2, 18, 2},
    {"TwoHypnosesByTheFifthTalkSkipTheHold", 1, 4, 2, 4, 6, 1},
    {"TwoHypnosesTooEarlyHold", 1, 4, 2, 2, 4, 0},
    {"FourHypnosesLeaveNine", 1, 9, 4, 7, 11, 1},
    {"SixHypnosesLeaveFourteen", 1, 14, 6, 11, 16, 1},
    {"TheLastPhaseStays", 0.1, 19, 0, 20, 19, 3},
};

class VirerJump : public VirerFight, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(VirerJump, MovesTheScriptOnByHpAndHypnosis) {
  const JumpCase& c = GetParam();
  ASSERT_NE(v, nullptr);
  setHpRatio(c.ratio);
  v->jturn = c.jturn;
  v->hypnosiscounter = c.hypnosis;
  // Hypnosis opens a hold only together with enough turns: a counter of 2 leaves position 4 with 4
  // turns behind it, but not with 2.
  v->turns = c.turns;
  VirerTestAccess::talk(*v);
  EXPECT_EQ(v->jturn, c.jturnAfter);
  if (c.dancelv >= 0) {
    EXPECT_EQ(body()->dancelv, c.dancelv);
  }
  EXPECT_EQ(v->talked, 1);
}

INSTANTIATE_TEST_SUITE_P(Jumps, VirerJump, ::testing::ValuesIn(kJumpCases), test_names::byName);

TEST_F(VirerFight, TiresAtTheLastPhaseAfterTwentyNineAttacksLessItsHypnosis) {
  struct Case {
    double hypnosis, turns;
    bool tired;
  };
  // Turns and hypnosis points together must reach 29: 0 + 29 and 4 + 25 do, while 0 + 28 and 4 +
  // 24 fall one short.
  for (const Case& c : {Case{0, 28, false}, Case{0, 29, true}, Case{4, 25, true}, Case{4, 24, false}}) {
    // A round that tires the Virer leaves its status at 1, so it is cleared to keep the next case
    // from passing or failing on an old value.
    battle().monsterstatus[slot()] = 0;
    v->jturn = 19;
    v->hypnosiscounter = c.hypnosis;
    v->turns = c.turns;
    VirerTestAccess::talk(*v);
    EXPECT_EQ(battle().monsterstatus[slot()] == 1, c.tired) << c.hypnosis << " " << c.turns;
  }
}

TEST_F(VirerFight, TheLastPhaseLowersDefenceAndRaisesAttackWithinBounds) {
  v->jturn = 19;
  // The bound is tested before the change: -9 is still above -10, so another 3 comes off and gives
  // -12, which then stays. AT is cut at the bound instead, going from 10.5 to 11 and no further.
  global().monsterdf[slot()] = -9;
  global().monsterat[slot()] = 10.5;
  VirerTestAccess::talk(*v);
  EXPECT_EQ(global().monsterdf[slot()], -12);
  EXPECT_EQ(global().monsterat[slot()], 11);
  VirerTestAccess::talk(*v);
  EXPECT_EQ(global().monsterdf[slot()], -12) << "not below -10 once past it";
  EXPECT_EQ(global().monsterat[slot()], 11);
}

// ---- the Pirouette's effects, by the attacks launched so far
TEST_F(VirerFight, ThePirouettesEffectsFollowTheAttacksLaunched) {
  GameState& g = global();
  const double invc = g.invc;
  v->chaosdance = virer::chaos::kDefenceDown;
  VirerTestAccess::effect(*v);
  EXPECT_EQ(g.monsterdf[slot()], 1);
  v->chaosdance = virer::chaos::kShortProtection;
  VirerTestAccess::effect(*v);
  EXPECT_DOUBLE_EQ(g.invc, 0.4);
  // Talking does not end the short protection by itself. The old value comes back at the first
  // talk after a different effect, so both halves of that rule are checked in turn.
  VirerTestAccess::talk(*v);
  EXPECT_DOUBLE_EQ(g.invc, 0.4) << "the short protection stays until another effect";
  v->chaosdance = virer::chaos::kWeakerAttack;
  VirerTestAccess::effect(*v);
  EXPECT_EQ(v->pfactor, 0.7);
  VirerTestAccess::talk(*v);
  EXPECT_EQ(g.invc, invc) << "the talk after another effect restores it";
  v->chaosdance = virer::chaos::kStrongerAttack;
  VirerTestAccess::effect(*v);
  EXPECT_EQ(v->pfactor, 1.25);
  v->chaosdance = virer::chaos::kBird;
  VirerTestAccess::effect(*v);
  // The id is kept instead of a pointer, because the second effect destroys the first bird and a
  // lookup by id can then safely give null.
  const engine::InstanceId bird = v->bird;
  VirerTestAccess::effect(*v);
  EXPECT_EQ(b.game().world().find(bird), nullptr) << "one bird at a time";
  // Six effects have run by now, the bird counted twice, and 6 * 0.5 = 3.
  EXPECT_EQ(v->hypnosiscounter, 3) << "half a point each";
  EXPECT_EQ(v->pirouette, virer::chaos::kBird);
}

TEST_F(VirerFight, EighteenPirouettesTireIt) {
  // Seventeen effects make 8.5 points and the eighteenth makes 9. Hypnosis, at one point each,
  // does not tire the Virer at 9 but at 10, as the next test shows, so the two limits differ.
  for (int i = 0; i < 17; ++i) VirerTestAccess::effect(*v);
  EXPECT_EQ(battle().monsterstatus[slot()], 0);
  VirerTestAccess::effect(*v);
  EXPECT_EQ(battle().monsterstatus[slot()], 1);
}

TEST_F(VirerFight, TheTenthHypnosisTiresItAndEachLowersTheNextAttack) {
  for (int i = 0; i < 9; ++i) VirerTestAccess::hypnosis(*v);
  EXPECT_EQ(battle().monsterstatus[slot()], 0);
  EXPECT_EQ(global().monsterat[slot()], 10) << "AT is lowered only while above 10";
  EXPECT_EQ(v->pfactor, 0.7);
  VirerTestAccess::hypnosis(*v);
  EXPECT_EQ(battle().monsterstatus[slot()], 1);
  EXPECT_EQ(v->hypnosiscounter, 10);
}

// ---- the HP rotation
struct RotationCase {
  // s1 is the hero whose HP passes to hero 1. With 2 and 3, hero 1 takes hero 2's, hero 2 takes
  // hero 3's and hero 3 takes hero 1's; 3 and 2 turn the other way. Maximum and current HP travel
  // together.
  const char* name;
  double s1, s2;
  std::array<double, 3> hp, maxhp, hpAfter, maxhpAfter;
};
void PrintTo(const RotationCase& c, std::ostream* os) { *os << c.name; }

const RotationCase kRotations[] = {
    {"ZaredFirst", 2, 3, {90, 120, 60}, {100, 130, 70}, {120, 60, 90}, {130, 70, 100}},
    {"ZiriruFirst", 3, 2, {90, 120, 60}, {100, 130, 70}, {60, 90, 120}, {70, 100, 130}},
    // Zared's -9 comes to Dava: a third of it is shared out to each, read
    // anew for each share (-3 to Dava, then -4 from his -12 to the others),
    // and he stands at 1.
    {"ADownedHeroSharesItsLossAndStands", 2, 3, {30, -9, 60}, {100, 130, 70}, {1, 56, 26}, {130, 70, 100}},
    {"EveryoneDownStandsAtOne", 2, 3, {-1, -2, -3}, {100, 130, 70}, {1, 1, 1}, {130, 70, 100}},
};

class VirerRotation : public ::testing::TestWithParam<RotationCase> {};

TEST_P(VirerRotation, RotatesThePairsAndLeavesNoOneDown) {
  const RotationCase& c = GetParam();
  GameState& g = global();
  for (std::size_t i = 0; i < 3; ++i) {
    g.hp[i + 1] = c.hp[i];
    g.maxhp[i + 1] = c.maxhp[i];
  }
  virer::rotateHeroHp(c.s1, c.s2);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(g.hp[i + 1], c.hpAfter[i]) << "hero " << i + 1;
    EXPECT_EQ(g.maxhp[i + 1], c.maxhpAfter[i]) << "hero " << i + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(Rotations, VirerRotation, ::testing::ValuesIn(kRotations), test_names::byName);

// ---- hits and the end
TEST_F(VirerFight, AHitSwingsTheHeadAndSpeedsTheCarouselUp) {
  auto* bg = b.game().world().first<obj_virerbg_triangle_real>();
  ASSERT_NE(bg, nullptr);
  setHpRatio(0.5);
  // Sets up the state a hit leaves behind without taking any HP, so the ratio stays at the 0.5
  // just set and the speed below can be worked out from it.
  v->state = 3;
  v->hurttimer = 30;
  v->hurtamt = 50;
  body()->maxdist = 10;
  b.step();
  EXPECT_EQ(v->state, 0) << "no hurt state of its own";
  EXPECT_EQ(body()->condition, 1);
  EXPECT_NEAR(body()->maxdist, 10 + 30 - 1, 2) << "at least 30 added, then one frame of the swing";
  // The lower the HP, the faster the spin: 1 at full health, 2.5 at none, and 1.75 at this half.
  EXPECT_DOUBLE_EQ(bg->rotspeed, 2.5 - 1.5 * 0.5);
  EXPECT_DOUBLE_EQ(body()->floatsinerspeed, 1.5);
}

TEST_F(VirerFight, TheKillingBlowEndsItAndMarksItKilled) {
  GameState& g = global();
  const double maxhp = g.maxhp[2];
  g.maxhp[2] = maxhp + 50;  // as a rotation would leave it
  g.hp[2] = maxhp + 40;
  auto* bg = b.game().world().first<obj_virerbg_triangle_real>();
  // The figure and the backdrop outlive the Virer, so their pointers are taken before the step
  // that destroys it; body() could not be used afterwards.
  obj_virer_body* figure = body();
  g.monsterhp[slot()] = 0;
  v->state = 3;
  v->hurtamt = 100;
  b.step();
  EXPECT_FALSE(b.game().world().exists<obj_virer>());
  EXPECT_EQ(g.flag[virer::kVirerOutcome], virer::kVirerKilled);
  // The raised maximum goes back first in effect: HP of 40 above the old maximum was valid under
  // the raised one and has to come down with it.
  EXPECT_EQ(g.maxhp[2], maxhp);
  EXPECT_EQ(g.hp[2], maxhp) << "no hero keeps more than its maximum";
  EXPECT_EQ(figure->dancelv, 4) << "the portal pose";
  EXPECT_EQ(bg->on, 0);
  EXPECT_EQ(b.controller()->skipvictory, 1);
  EXPECT_EQ(g.monster[0], 0);
}

TEST_F(VirerFight, APacifyOnTheTiredVirerEndsItWithoutTheKillMark) {
  GameState& g = global();
  // Stands in for a protection still shortened by the Pirouette; the end of the fight must put it
  // back to 1, since no further talk will.
  g.invc = 0.4;
  v->eventUser(enemyevent::kSpared);
  EXPECT_FALSE(b.game().world().exists<obj_virer>());
  EXPECT_NE(g.flag[virer::kVirerOutcome], virer::kVirerKilled);
  EXPECT_EQ(g.invc, 1);
  EXPECT_TRUE(b.game().world().exists<obj_spareanim>());
}

}  // namespace
}  // namespace boss_test
}  // namespace korvanith
