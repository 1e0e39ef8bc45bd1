// The clubs enemy: each act's mercy and arguments, the acts with Ziriru
// answered by the three heads, TIRED by three arguments or by half its HP,
// the three bubbles of its talk and the talk's length for every enemy, and
// the kill counter that only kills raise.
#include <ostream>

#include "battle/display/battle_text.hpp"
#include "battle/mercy/departure_anims.hpp"
#include "enemies/clubs/obj_clubsenemy.hpp"
#include "frame/state/flags.hpp"
#include "tests/game/enemies/enemy_fixture.hpp"

namespace korvanith::enemy_test {
namespace {

// Encounter numbers that EnemyBattle starts with. The helper and the tests below rely on both of
// them putting the clubs enemy in slot 0, and the talk test needs a second enemy in slot 1 of
// encounter 15.
constexpr double kClubsAlone = 8, kClubsAndZirer = 15;
constexpr double kCheck = 1, kPlead = 2, kShare = 3, kAgree = 4, kArgue = 5, kWait = 6;

// Gives null when slot 0 holds another kind of enemy, and the callers dereference the result
// unchecked, so use it only in encounters with the clubs enemy in front and while it is still in
// the battle.
obj_clubsenemy* clubs(EnemyBattle& b) { return dynamic_cast<obj_clubsenemy*>(b.enemy(0)); }

struct ActCase {
  const char* name;
  double acting;
  const char* first;  // the act's first text
  double mercy, argue;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ActCase; failures then show the case's name instead of the struct's bytes.
void PrintTo(const ActCase& c, std::ostream* out) { *out << c.name; }

class ClubsActs : public ::testing::TestWithParam<ActCase> {};

TEST_P(ClubsActs, PayTheirMercyAndCountAsArguments) {
  const ActCase& c = GetParam();
  EnemyBattle b(kClubsAlone);
  b.performAct(0, c.acting);
  EXPECT_EQ(global().msg[0], text(c.first));
  // The results are read after the act phase because some acts pay late: share still has 0 mercy
  // while its first page is up. An ASSERT stops the case here if the act never ends.
  ASSERT_TRUE(b.confirmTextsUntil([&] { return !engine::req(global().myfight, myfight::kAct); }));
  EXPECT_EQ(battle().mercymod[0], c.mercy);
  EXPECT_EQ(clubs(b)->argue, c.argue);
  EXPECT_EQ(battle().monsterstatus[0], 0) << "one argument does not tire it";
  EXPECT_EQ(clubs(b)->actcon, 0);
}

// Mercy and arguments are separate: plead and argue count 1 but pay 0, share, agree and wait do
// both, and check does neither. The case names become test names, so they must be unique and hold
// just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Acts, ClubsActs,
    ::testing::Values(ActCase{"check", kCheck, "obj_clubsenemy_check", 0, 0},
                      ActCase{"plead_with_ziriru", kPlead, "obj_clubsenemy_act_plead_ziriru", 0, 1},
                      ActCase{"share_with_ziriru", kShare, "obj_clubsenemy_act_share_ziriru", 40, 1},
                      ActCase{"agree_with_ziriru", kAgree, "obj_clubsenemy_act_agree_ziriru", 40, 1},
                      ActCase{"argue", kArgue, "obj_clubsenemy_act_argue_0", 0, 1},
                      ActCase{"wait", kWait, "obj_clubsenemy_act_wait", 40, 1}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(ClubsEnemy, AnActWithZiriruIsAnsweredByTheThreeHeadsThenNarrated) {
  EnemyBattle b(kClubsAlone);
  b.performAct(0, kShare);
  // actcon marks the stage: 22 while Ziriru's page is up, 23 while the heads answer, then 1 for
  // the closing narration. The mercy goes from 0 to 40 between 22 and 23.
  EXPECT_EQ(clubs(b)->actcon, 22);
  EXPECT_EQ(global().fc, 2) << "Ziriru speaks with his portrait";
  EXPECT_EQ(battle().mercymod[0], 0) << "paid once his page is gone";
  ASSERT_TRUE(b.confirmTextsUntil([&] { return engine::req(clubs(b)->actcon, 23); }));
  EXPECT_EQ(battle().mercymod[0], 40);
  int bubbles = 0;
  b.game().world().with<obj_battleblcon>([&](obj_battleblcon&) { ++bubbles; });
  EXPECT_EQ(bubbles, 3);
  ASSERT_TRUE(b.confirmTextsUntil([&] { return engine::req(clubs(b)->actcon, 1); }));
  EXPECT_EQ(global().msg[0], text("obj_clubsenemy_act_share_end"));
}

// Two shares in two turns leave the mercy at 40, not 80, while argue reaches 2, so repeating an
// act still brings the enemy nearer to TIRED.
TEST(ClubsEnemy, AnActUsedTwicePaysOnceButArguesTwice) {
  EnemyBattle b(kClubsAlone);
  b.benchZared();
  b.actThrough(0, kShare);
  b.toNextTurn();
  b.actThrough(0, kShare);
  EXPECT_EQ(battle().mercymod[0], 40);
  EXPECT_EQ(clubs(b)->argue, 2);
}

struct TireCase {
  const char* name;
  double acts[3];
  double mercy;
};

void PrintTo(const TireCase& c, std::ostream* out) { *out << c.name; }

class ClubsTiring : public ::testing::TestWithParam<TireCase> {};

TEST_P(ClubsTiring, ThreeArgumentsTireIt) {
  const TireCase& c = GetParam();
  EnemyBattle b(kClubsAlone);
  b.benchZared();
  // The status is checked before each act, after 0, 1 and 2 arguments, so tiring too early fails
  // here and the third argument alone may change it. The first act uses the turn the battle opened
  // with.
  for (int i = 0; i < 3; ++i) {
    if (i > 0) b.toNextTurn();
    EXPECT_EQ(battle().monsterstatus[0], 0) << "after " << i << " arguments";
    b.actThrough(0, c.acts[i]);
  }
  EXPECT_EQ(battle().monsterstatus[0], 1);
  EXPECT_EQ(battle().monstercomment[0], text("obj_clubsenemy_remark"));
  EXPECT_EQ(battle().mercymod[0], c.mercy);
}

// Pleading three times shows that repeats of one act count. The mixed row adds 40 + 40 + 40, and
// the expected 120 shows that mercymod is not cut off at 100.
INSTANTIATE_TEST_SUITE_P(Arguments, ClubsTiring,
                         ::testing::Values(TireCase{"plead_three_times", {kPlead, kPlead, kPlead}, 0},
                                           TireCase{"share_agree_wait", {kShare, kAgree, kWait}, 120}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(ClubsEnemy, ItsTalkOpensThreeBubblesAndEveryEnemyWaitsAsLong) {
  EnemyBattle b(kClubsAndZirer);
  b.benchZared();
  b.performAct(0, kWait);
  ASSERT_TRUE(b.confirmTextsUntil([&] { return engine::req(global().mnfight, mnfight::kTalk); }));
  b.step();
  EXPECT_EQ(global().msg[0], text("obj_clubsenemy_talk_wait_2")) << "the act of the turn chooses the set";
  EXPECT_EQ(b.enemy(0)->talkmax, 210);
  ASSERT_NE(b.enemy(1), nullptr);
  EXPECT_EQ(b.enemy(1)->talkmax, 210);
  const double opened = static_cast<double>(b.game().frame());
  ASSERT_TRUE(b.stepUntil([&] { return engine::req(global().mnfight, mnfight::kBullets); }, 400));
  // Counting starts after the step that ran the talk's first frame, so 208 leaves two frames of
  // slack under the 210 of talkmax.
  EXPECT_GE(static_cast<double>(b.game().frame()) - opened, 208) << "no timer ends it before 210 frames";
}

TEST(ClubsEnemy, TheFieldGuideChoosesTheNextTalkOnce) {
  EnemyBattle b(kClubsAlone);
  b.benchZared();
  clubs(b)->manual = 1;
  b.actThrough(0, kCheck);
  ASSERT_TRUE(b.stepUntil([&] { return engine::req(clubs(b)->talked, 1); }, 600));
  EXPECT_EQ(global().msg[0], text("obj_clubsenemy_talk_guide_2"));
  EXPECT_EQ(clubs(b)->manual, 0);
}

TEST(ClubsEnemy, ItIgnoresBattleCancelAtTheEndOfTheBullets) {
  EnemyBattle b(kClubsAlone);
  b.benchZared();
  // Check pays no mercy, so anything found in mercymod at the next menus would have come from this
  // battlecancel.
  clubs(b)->battlecancel = 1;
  b.actThrough(0, kCheck);
  b.toNextTurn();
  EXPECT_EQ(battle().mercymod[0], 0);
}

TEST(ClubsEnemy, AHitToHalfItsHpTiresIt) {
  EnemyBattle b(kClubsAlone);
  b.hit(0, 135);
  b.step();
  EXPECT_EQ(battle().monsterstatus[0], 1);
  EXPECT_EQ(battle().monstercomment[0], text("obj_clubsenemy_remark"));
}

// The second battle expects the counter at 0 with no line resetting it, so it relies on a new
// EnemyBattle starting with fresh flags. The scopes end the first battle before the second begins.
TEST(ClubsEnemy, OnlyAKillRaisesItsCounterAndByOne) {
  {
    EnemyBattle b(kClubsAlone);
    b.hit(0, 500);
    b.step(3);
    EXPECT_EQ(global().flag[flags::kClubsKills], 1);
    EXPECT_TRUE(b.game().world().exists<obj_defeatanim>());
  }
  {
    EnemyBattle b(kClubsAlone);
    // Fate 2 with user event 10 makes the enemy leave without any damage, the way a spared one
    // does.
    global().flag[flags::kEnemyFateBase] = 2;
    b.enemy(0)->eventUser(10);
    b.step(3);
    EXPECT_EQ(global().flag[flags::kClubsKills], 0);
  }
}

TEST(ClubsEnemy, ItsCentreIsBelowAndRightOfItsSprite) {
  EnemyBattle b(kClubsAlone);
  obj_regularenemy* e = b.enemy(0);
  EXPECT_EQ(battle().monsterx[0], e->x + e->spriteWidth() / 2 + 50);
  EXPECT_EQ(battle().monstery[0], e->y + e->spriteHeight() / 2 + 40);
}

}  // namespace
}  // namespace korvanith::enemy_test
