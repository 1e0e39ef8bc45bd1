// The FIGHT timing bars and the strikes in a running battle: when the bars
// close, how a press scores, what a strike deals, and the automatic hero.
#include "battle/display/effects.hpp"
#include "battle/display/obj_dmgwriter.hpp"
#include "battle/heroes/hit_effects.hpp"
#include "battle/heroes/obj_attackpress.hpp"
#include "battle/heroes/obj_heroparent.hpp"
#include "battle/turn_scripts.hpp"
#include "frame/state/flags.hpp"
#include "tests/case_names.hpp"
#include "tests/game/battle/battle_fixture.hpp"

namespace korvanith::battle_test {
namespace {

// A battle in the test room whose command phase is skipped: the members'
// commands are set here and the bars open at once.
class Bars : public ::testing::Test {
 protected:
  void SetUp() override {
    b.start();
    b.step(2);
    // Cleared so that only the commands a test sets itself reach the bars.
    global().charaction.fill(command::kNone);
  }
  // Zared neither strikes on her own nor chooses.
  void withoutZared() { global().charmove[1] = 0; }
  // Gives a slot the FIGHT command and its target. Call it before open(), since the bars take the
  // commands and targets over as they open.
  void fight(std::size_t slot, double target = 0) {
    global().charaction[slot] = command::kFight;
    battle().chartarget[slot] = target;
  }
  // Starts the attack phase directly. The result is null when no bars were made, so tests that use
  // the pointer rely on them having opened.
  obj_attackpress* open() {
    scr_attackphase();
    return b.game().world().first<obj_attackpress>();
  }
  // The frame of the bars (1 the first) in which a phase first shows.
  int framesUntil(const std::function<bool()>& done, int most = 200) {
    // Steps before it looks, so 1 is the smallest answer even for something already true. Each
    // call counts from where the last one stopped, and -1 means it never came, which the ASSERT_GT
    // checks against 0 catch.
    for (int f = 1; f <= most; ++f) {
      b.step();
      if (done()) return f;
    }
    return -1;
  }
  bool enemiesTurn() const { return engine::req(global().mnfight, mnfight::kTalk); }
  // Steps to the bars' frame `frame` (1 the first) with confirm (or `key`)
  // down in it.
  void pressOnFrame(int frame, int key = kConfirm) {
    // For frame 30 this is 29 steps without the key and one with it, after which the key is
    // released.
    b.step(frame - 1);
    b.setKey(key, true);
    b.step();
    b.setKey(key, false);
  }
  BattleGame b;
};

TEST_F(Bars, WithNobodyToStrikeCloseOnTheirFourthFrame) {
  withoutZared();
  ASSERT_NE(open(), nullptr);
  EXPECT_EQ(framesUntil([&] { return enemiesTurn(); }), 4);
  EXPECT_EQ(global().myfight, myfight::kEnemies);
}

TEST_F(Bars, TheAutomaticZaredStrikesOnTheSixteenthFrameAndHoldsThemSixtyMore) {
  obj_heroparent* zared = heroInSlot(1);
  ASSERT_NE(zared, nullptr);
  ASSERT_NE(open(), nullptr);
  EXPECT_EQ(framesUntil([&] { return engine::req(zared->state, herostate::kAttack); }), 16);
  EXPECT_EQ(zared->points, 160);
  EXPECT_EQ(zared->is_auto_zared, 1);
  // Counted from the strike's frame, so the enemies' turn comes on frame 76 of the bars.
  EXPECT_EQ(framesUntil([&] { return enemiesTurn(); }), 60);
  // 14 x 160 / 20 = 112, which leaves 18. The second enemy keeps its 130, as the strike has a
  // single target.
  EXPECT_EQ(global().monsterhp[0], 130 - 112) << "14 attack x 160 / 20 on defence 0";
  EXPECT_EQ(global().monsterhp[1], 130);
}

TEST_F(Bars, TheAutomaticZaredMissesAnEnemyMarkedForIt) {
  // Set before the bars open, so that the mark is there when the automatic strike picks its
  // result.
  battle().automiss[0] = 1;
  open();
  ASSERT_GT(framesUntil([&] { return b.game().world().exists<obj_dmgwriter>(); }), 0);
  EXPECT_EQ(global().monsterhp[0], 130);
  auto* number = b.game().world().first<obj_dmgwriter>();
  ASSERT_NE(number, nullptr);
  EXPECT_EQ(number->wordFrame(), 0) << "the miss word";
}

TEST_F(Bars, AnAutomaticKillIsItsOwnFate) {
  // 50 HP is below the 112 that the automatic strike deals, so it is sure to kill.
  global().monsterhp[0] = 50;
  open();
  ASSERT_GT(framesUntil([&] { return enemiesTurn(); }), 0);
  EXPECT_EQ(global().monster[0], 0);
  EXPECT_EQ(global().flag[flags::kEnemyFateBase], 5);
  EXPECT_EQ(global().flag[flags::kAutoKills], 1);
}

struct PressCase {
  const char* name;
  int frame;  // of the bars, the bolt reaching the spot on frame 30
  double points;
};
void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }

// Joins the Bars fixture to the table of presses, so each row runs in a new battle.
class BarPress : public Bars, public ::testing::WithParamInterface<PressCase> {};

TEST_P(BarPress, ScoresByTheFramesFromTheSpot) {
  withoutZared();
  fight(0);
  obj_attackpress* bars = open();
  ASSERT_NE(bars, nullptr);
  // The bolt's frame counts from 0 and pressOnFrame from 1, so 29 here is frame 30 there.
  // Comparing the whole list also shows that there is exactly one bolt.
  ASSERT_EQ(bars->boltframe, std::vector<double>{29});
  pressOnFrame(GetParam().frame);
  EXPECT_EQ(bars->points[0], GetParam().points);
  EXPECT_EQ(bars->pressbuffer[0], 4) << "the lane flashes, press or not";
  ASSERT_GT(framesUntil([&] { return enemiesTurn(); }), 0);
  // With an attack of 10 and no defence, 150 points deal 75, 94 deal 47 and 0 deal nothing, so a
  // miss leaves the enemy at 130.
  const double damage = std::max(0.0, engine::round(10 * GetParam().points / 20));
  EXPECT_EQ(global().monsterhp[0], 130 - damage);
}

// The rows stand on the edges of the window: 14 frames early still scores 72 and 15 early scores
// 0, while on the late side 3 frames score 94 and 5 score 0.
INSTANTIATE_TEST_SUITE_P(Presses, BarPress,
                         ::testing::Values(PressCase{"on the spot", 30, 150}, PressCase{"one late", 31, 120},
                                           PressCase{"two early", 28, 110}, PressCase{"three late", 33, 94},
                                           PressCase{"fourteen early", 16, 72}, PressCase{"fifteen early", 15, 0},
                                           PressCase{"five late", 35, 0}),
                         test_names::byName);

TEST_F(Bars, ACriticalPressSparklesAndHitsAtTwoAndAHalf) {
  withoutZared();
  fight(0);
  open();
  pressOnFrame(30);
  int bursts = 0;
  // Counted straight after the press, before further steps could change what is on the screen.
  b.game().world().with<obj_burstbolt>([&](obj_burstbolt&) { ++bursts; });
  EXPECT_EQ(bursts, 1);
  b.step(2);
  int sparkles = 0;
  b.game().world().with<obj_afterimage>([&](obj_afterimage& a) {
    // Afterimages may have other sprites too, so only those showing the sparkle are counted.
    if (a.sprite_index == b.game().sprites().find("spr_sparkle")) ++sparkles;
  });
  EXPECT_EQ(sparkles, 3);
  ASSERT_GT(framesUntil([&] { return b.game().world().exists<obj_basicattack>(); }), 0);
  EXPECT_EQ(b.game().world().first<obj_basicattack>()->image_xscale, 2.5);
  EXPECT_EQ(global().monsterhp[0], 130 - 75);
  EXPECT_EQ(global().tension, 15);
}

TEST_F(Bars, AnUnpressedBoltStillSwingsForAMissWithoutTension) {
  withoutZared();
  fight(0);
  open();
  obj_heroparent* dava = heroInSlot(0);
  EXPECT_EQ(framesUntil([&] { return engine::req(dava->state, herostate::kAttack); }), 36)
      << "the bolt dies 6 frames after the spot";
  // This count starts after frame 36, so the number appears on frame 47 of the bars.
  const int hit = framesUntil([&] { return b.game().world().exists<obj_dmgwriter>(); });
  EXPECT_EQ(hit, 11) << "the hit comes 10 frames after the swing began";
  EXPECT_EQ(b.game().world().first<obj_dmgwriter>()->damage, 0);
  EXPECT_EQ(global().tension, 0);
  // The second count starts at the hit, so the two are added: the bars close 50 frames after the
  // swing began, on frame 86.
  EXPECT_EQ(hit + framesUntil([&] { return enemiesTurn(); }), 50) << "the 51st frame, counting the strike's own";
}

TEST_F(Bars, OneButtonScoresTwoBoltsArrivingTogether) {
  global().charauto[2] = 0;
  fight(0);
  fight(1, 1);
  obj_attackpress* bars = open();
  ASSERT_EQ(bars->boltframe.size(), 2u);
  // Both bolts are moved to the same frame, so that a single press has two to score.
  bars->boltframe = {29, 29};
  pressOnFrame(30);
  EXPECT_EQ(bars->points[0], 150);
  EXPECT_EQ(bars->points[1], 150);
}

TEST_F(Bars, ARowPerButtonTakesOnlyTheRowsOfFighters) {
  global().flag[flags::kLaneButtons] = 1;
  global().charauto[2] = 0;
  fight(0);
  obj_attackpress* bars = open();
  // The bolt of slot 0 is on its spot in this very frame, so its points staying at 0 show that the
  // key reaches no row but its own.
  pressOnFrame(30, 'X');  // Zared's row: she did not choose FIGHT
  EXPECT_LE(bars->pressbuffer[1], 0) << "no flash";
  EXPECT_EQ(bars->points[0], 0);
  EXPECT_EQ(bars->diff, 10);
}

TEST_F(Bars, AStrikeWhoseEnemyIsGoneTakesTheNextOne) {
  withoutZared();
  fight(0, 0);
  open();
  pressOnFrame(30);
  // The enemy goes after the press and before the strike lands, so the target has to be chosen
  // again at the hit. The new one is written back to chartarget, and it takes the full 75.
  global().monster[0] = 0;
  ASSERT_GT(framesUntil([&] { return enemiesTurn(); }), 0);
  EXPECT_EQ(battle().chartarget[0], 1);
  EXPECT_EQ(global().monsterhp[1], 130 - 75);
}

TEST_F(Bars, NumbersOnOneEnemyStackByItsEarlierHits) {
  withoutZared();
  global().charauto[2] = 0;
  fight(0, 0);
  fight(1, 0);
  // Old counts are put in on purpose: opening the bars must clear them, or the first number would
  // already be placed as if five hits had gone before.
  battle().hittarget = {5, 5, 5};
  obj_attackpress* bars = open();
  EXPECT_EQ(battle().hittarget[0], 0) << "each entry takes the slot's target";
  bars->boltframe = {29, 29};
  pressOnFrame(30);
  ASSERT_GT(framesUntil([&] { return enemiesTurn(); }), 0);
  std::vector<double> ys;
  b.game().world().with<obj_dmgwriter>([&](obj_dmgwriter& n) { ys.push_back(n.ystart); });
  ASSERT_EQ(ys.size(), 2u);
  // The distance is taken without its sign, because the order in which the numbers are visited is
  // not what is tested. The second hit stands 20 pixels from the first.
  EXPECT_EQ(std::abs(ys[0] - ys[1]), 20);
  EXPECT_EQ(battle().hittarget[0], 2);
}

}  // namespace
}  // namespace korvanith::battle_test
