// The regular enemy's shape, played on the diamond enemy: the talk's timer
// and who opens the bullet phase, the attack of the 12th frame, the panel's
// line by rank, tiring at a third of the HP, the highlight, and the two
// ways the bullet phase's end can release an enemy.
#include <algorithm>
#include <ostream>

#include "battle/display/battle_text.hpp"
#include "battle/patterns/obj_dbulletcontroller.hpp"
#include "battle/soul/soul_objects.hpp"
#include "enemies/regular/enemy_profiles.hpp"
#include "frame/state/flags.hpp"
#include "tests/game/enemies/enemy_fixture.hpp"

namespace korvanith::enemy_test {
namespace {

// Steps through the instances of `object` by running an empty-bodied visitor, so a world without
// one gives 0 rather than a failure.
int countOf(engine::Game& game, engine::ObjectId object) {
  int n = 0;
  game.world().with(object, [&](engine::Instance&) { ++n; });
  return n;
}

// Dava defends, Zared sits out: the turn goes straight to the enemies' talk.
void toTheTalk(EnemyBattle& b) {
  b.benchZared();
  b.defend();
  // Waiting for `talked` as well as the talk phase means the enemy has begun its own talk, so
  // callers can read `talktimer` or set `battlecancel` straight after. The helper returns void
  // because ASSERT_TRUE needs that.
  ASSERT_TRUE(b.stepUntil([&] { return engine::req(global().mnfight, mnfight::kTalk) && b.enemy(0)->talked > 0; }));
}

TEST(RegularEnemy, EachEnemyTalksInItsOwnBubbleForNinetyFrames) {
  EnemyBattle b(5);
  toTheTalk(b);
  EXPECT_EQ(countOf(b.game(), engine::objectId<obj_battleblcon>()), 2);
  // The 100 frames leave a little room over the 90 of the talk. No key is pressed, so the timer
  // alone must open the bullet phase.
  ASSERT_TRUE(b.stepUntil([&] { return engine::req(global().mnfight, mnfight::kBullets); }, 100));
  EXPECT_EQ(b.enemy(0)->talktimer, 90);
  EXPECT_FALSE(anyWriter()) << "the first timer to end closes every bubble";
  EXPECT_EQ(countOf(b.game(), engine::objectId<obj_moveheart>()), 1) << "only that enemy sends the soul";
  EXPECT_EQ(countOf(b.game(), engine::objectId<obj_growtangle>()), 1);
}

TEST(RegularEnemy, ConfirmEndsTheTalkOnlyFromItsSeventeenthFrame) {
  EnemyBattle b(4);
  toTheTalk(b);
  // The tap comes at 10, far enough below 17 that the frames it takes cannot reach the point where
  // a press counts.
  ASSERT_TRUE(b.stepUntil([&] { return b.enemy(0)->talktimer >= 10; }));
  b.tap(battle_test::kConfirm);
  EXPECT_EQ(global().mnfight, mnfight::kTalk) << "too early: nothing";
  ASSERT_TRUE(b.stepUntil([&] { return b.enemy(0)->talktimer >= 17; }));
  // The key is set by hand here, not tapped, so that exactly one frame lies between the press and
  // the check of the phase.
  b.setKey(battle_test::kConfirm, true);
  b.step();
  b.setKey(battle_test::kConfirm, false);
  EXPECT_EQ(global().mnfight, mnfight::kBullets) << "ended in the frame of the press";
}

TEST(RegularEnemy, AttacksOnTheTwelfthFrameOfTheBulletPhase) {
  EnemyBattle b(4);
  toTheTalk(b);
  ASSERT_TRUE(b.stepUntil([&] { return engine::req(global().mnfight, mnfight::kBullets); }, 100));
  obj_regularenemy* e = b.enemy(0);
  // The step that first showed the bullet phase is frame 1, so ten more reach frame 11 with no
  // attack yet, and the single step below is the 12th.
  b.step(10);
  EXPECT_EQ(e->attacked, 0);
  EXPECT_EQ(battle().turntimer, 120) << "held until the attack exists";
  b.step();
  ASSERT_EQ(e->attacked, 1);
  auto* bullets = b.game().world().first<obj_dbulletcontroller>();
  ASSERT_NE(bullets, nullptr);
  // The random seed is not fixed here, so either of the two patterns is accepted.
  EXPECT_TRUE(bullets->type == 0 || bullets->type == 1) << bullets->type;
  EXPECT_EQ(bullets->damage, 25);
  EXPECT_EQ(bullets->target, e->mytarget);
  EXPECT_EQ(e->turns, 1);
  // The attack replaces the held 120 with its own length of 140, and this is read in the very
  // frame it does so.
  EXPECT_EQ(battle().turntimer, 140);
}

// One state of the enemy as the panel's line is chosen. The three flags are independent, so a case
// can set several at once and show which wins.
struct LineCase {
  const char* name;
  bool tired, lowhp, spareable;
  const char* key;  // null: one of the flavour lines
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of LineCase. It makes
// a failure show the case's name instead of raw bytes.
void PrintTo(const LineCase& c, std::ostream* out) { *out << c.name; }

class PanelLines : public ::testing::TestWithParam<LineCase> {};

// The state is set during the talk, because the line must already be chosen by the time the enemy
// has attacked. The panel is then read from `battlemsg[0]`.
TEST_P(PanelLines, TheLaterTestsOutrankTheEarlier) {
  const LineCase& c = GetParam();
  EnemyBattle b(4);
  toTheTalk(b);
  if (c.tired) battle().monsterstatus[0] = 1;
  if (c.lowhp) global().monsterhp[0] = 40;
  if (c.spareable) battle().mercymod[0] = 100;
  // 200 frames cover the 90 of the talk and the 12 up to the attack.
  ASSERT_TRUE(b.stepUntil([&] { return b.enemy(0)->attacked > 0; }, 200));
  const std::string line = battle().battlemsg[0];
  if (c.key) {
    EXPECT_EQ(line, text(c.key));
  } else {
    // Which flavour line comes up is not fixed, so the check passes if the panel shows the text of
    // any key in the profile's list.
    const auto& flavour = enemyProfile("obj_diamondenemy")->lines.flavour;
    EXPECT_TRUE(std::any_of(flavour.begin(), flavour.end(), [&](const std::string& k) { return text(k) == line; }))
        << line;
  }
}

// Each case adds one flag to the one before it, so a later test that failed to outrank the earlier
// ones would show the previous row's line. The names become part of the test names, so they must
// be unique and hold just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Ranks, PanelLines,
                         ::testing::Values(LineCase{"flavour", false, false, false, nullptr},
                                           LineCase{"tired", true, false, false, "obj_diamondenemy_tired"},
                                           LineCase{"low_hp_over_tired", true, true, false, "obj_diamondenemy_lowhp"},
                                           LineCase{"spareable_over_all", true, true, true,
                                                    "obj_diamondenemy_spareable"}),
                         [](const auto& p) { return std::string(p.param.name); });

// One hit and what it leaves. `hpAfter` is the HP left over, not the damage, which the test works
// out from the current HP.
struct TiredCase {
  const char* name;
  double hpAfter;
  const char* remarkBefore;
  double tired;
  const char* remarkKey;  // the remark afterwards, by key; null: `remarkBefore`
};

void PrintTo(const TiredCase& c, std::ostream* out) { *out << c.name; }

class Tiring : public ::testing::TestWithParam<TiredCase> {};

// The hit alone leaves the status at 0; the status and the remark change one frame later. The old
// remark is put in place before the hit so that the test can tell whether it was replaced.
TEST_P(Tiring, AHitToAThirdOfItsHpTiresItAtItsNextDraw) {
  const TiredCase& c = GetParam();
  EnemyBattle b(4);
  battle().monstercomment[0] = c.remarkBefore;
  b.hit(0, global().monsterhp[0] - c.hpAfter);
  EXPECT_EQ(battle().monsterstatus[0], 0);
  b.step();
  EXPECT_EQ(battle().monsterstatus[0], c.tired);
  EXPECT_EQ(battle().monstercomment[0], c.remarkKey ? text(c.remarkKey) : std::string(c.remarkBefore));
}

// 41 HP stays untired and 40 tires, which fixes the limit as inclusive. A remark of one space
// counts as blank and gives way to the tired one, while "(Polished)" is kept although the status
// still becomes 1.
INSTANTIATE_TEST_SUITE_P(Thirds, Tiring,
                         ::testing::Values(TiredCase{"above_a_third", 41, " ", 0, nullptr},
                                           TiredCase{"at_a_third", 40, " ", 1, "obj_diamondenemy_remark"},
                                           TiredCase{"an_acts_remark_stays", 10, "(Polished)", 1, nullptr}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(RegularEnemy, TheHurtShakeTurnsAndShrinksEverySecondFrame) {
  EnemyBattle b(4);
  b.hit(0, 1);
  std::vector<double> shakes;
  for (int f = 0; f < 6; ++f) {
    b.step();
    shakes.push_back(b.enemy(0)->shakex);
  }
  // The sign flips and the size drops by 1 together: 9, then -8 for two frames, 7 for two, then
  // -6. The 9 is seen once, as the first reading comes a frame after the hit.
  EXPECT_EQ(shakes, (std::vector<double>{9, -8, -8, 7, 7, -6}));
}

TEST(RegularEnemy, TheHighlightGoesOutAtTheFirstDrawWithoutTheCursor) {
  EnemyBattle b(4);
  b.benchZared();
  obj_regularenemy* e = b.enemy(0);
  b.step(2);
  // Both fields are set by hand, as a cursor on the enemy would leave them. The first frame uses
  // up `becomeflash` and keeps the highlight; nothing sets it again, so the second frame clears
  // `flash`.
  e->flash = 1;
  e->becomeflash = 1;
  b.step();
  EXPECT_EQ(e->flash, 1) << "refreshed this frame";
  b.step();
  EXPECT_EQ(e->flash, 0);
}

TEST(RegularEnemy, SpareableAfterItsBulletsWithBattleCancelOne) {
  EnemyBattle b(4);
  toTheTalk(b);
  b.enemy(0)->battlecancel = 1;
  // The 400 frames cover the whole enemy turn: 90 of talk, 12 to the attack and 140 of bullets
  // make 242.
  ASSERT_TRUE(b.stepUntil([&] { return b.inMenus(); }, 400));
  EXPECT_EQ(battle().mercymod[0], 999);
}

TEST(RegularEnemy, LeavesThroughItsFarewellWithBattleCancelTwo) {
  EnemyBattle b(4);
  toTheTalk(b);
  b.enemy(0)->battlecancel = 2;
  ASSERT_TRUE(b.stepUntil([&] { return anyWriter() && global().msg[0] == text("obj_diamondenemy_farewell"); }, 400));
  // The farewell has to be confirmed before the slot empties, so the fate and the gold are read
  // after this wait.
  ASSERT_TRUE(b.confirmTextsUntil([&] { return engine::req(global().monster[0], 0); }));
  EXPECT_EQ(global().flag[flags::kEnemyFateBase], 2) << "it counts as spared";
  EXPECT_EQ(global().flag[flags::kDiamondKills], 0);
  // Index 3 lies past the enemy slots 0 to 2, so this is the battle's sum and not one enemy's
  // share.
  EXPECT_EQ(battle().monstergold[3], 30);
}

}  // namespace
}  // namespace korvanith::enemy_test
