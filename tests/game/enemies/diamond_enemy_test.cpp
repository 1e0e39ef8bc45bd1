// The diamond enemy's acts and its marks in the story: each act's pages and
// effects on every enemy of the battle, the kill counters that only kills
// by damage raise, and the field rooms' marks of its departures.
#include <ostream>

#include "battle/mercy/departure_anims.hpp"
#include "enemies/diamond/obj_diamondenemy.hpp"
#include "frame/state/flags.hpp"
#include "tests/game/enemies/enemy_fixture.hpp"

namespace korvanith::enemy_test {
namespace {

// The values `acting` takes, counted from 1 with the check first; performAct expects these.
constexpr double kCheck = 1, kCompliment = 2, kPolish = 3, kShine = 4;

struct ActCase {
  const char* name;
  double encounter;  // 4: one diamond, 5: two
  double acting;
  const char* page;    // the act's first page
  double mercy;        // the acted-on enemy's mercy afterwards
  const char* remark;  // every enemy's remark afterwards; null: unchanged
  double tired;        // every enemy's status afterwards
  double automiss;     // every enemy's automiss afterwards
};

void PrintTo(const ActCase& c, std::ostream* out) { *out << c.name; }

class DiamondActs : public ::testing::TestWithParam<ActCase> {};

// The effects are read while the first page is still up, as this enemy's acts apply them at once.
// The page is confirmed away afterwards to see what the end of the act resets.
TEST_P(DiamondActs, ShowTheirPagesAndTouchEveryEnemyAsTheySay) {
  const ActCase& c = GetParam();
  EnemyBattle b(c.encounter);
  b.performAct(0, c.acting);
  EXPECT_EQ(global().myfight, myfight::kAct) << "its text is up";
  EXPECT_EQ(global().msg[0], text(c.page));
  EXPECT_EQ(battle().mercymod[0], c.mercy);
  for (std::size_t s = 0; s < 3; ++s) {
    // The loop covers three slots though the encounters have one or two diamonds, so the effects
    // are expected in the empty slots too. A slot without a remark holds a single space, not an
    // empty string.
    EXPECT_EQ(battle().monstercomment[s], c.remark ? text(c.remark) : " ") << "slot " << s;
    EXPECT_EQ(battle().monsterstatus[s], c.tired) << "slot " << s;
    EXPECT_EQ(battle().automiss[s], c.automiss) << "slot " << s;
  }
  // Encounter 5 has a second diamond in slot 1. Polish pays 50 to slot 0 and must leave slot 1 at
  // 0, even though it tires both.
  if (c.encounter == 5) {
    EXPECT_EQ(battle().mercymod[1], 0) << "only the acted-on enemy's mercy rises";
  }
  ASSERT_TRUE(b.confirmTextsUntil([&] { return !engine::req(global().myfight, myfight::kAct); }));
  EXPECT_EQ(b.enemy(0)->actcon, 0);
  EXPECT_EQ(b.enemy(0)->acting, c.acting) << "kept until the next turn, so its talk can answer";
}

// Compliment alone reaches 100 mercy, polish gives 50 and tires, and shine pays nothing but sets
// automiss. Shine appears twice because its page depends on whether other enemies are present.
INSTANTIATE_TEST_SUITE_P(Acts, DiamondActs,
                         ::testing::Values(ActCase{"check", 4, kCheck, "obj_diamondenemy_check", 0, nullptr, 0, 0},
                                           ActCase{"compliment_makes_it_spareable", 4, kCompliment,
                                                   "obj_diamondenemy_act_compliment", 100, nullptr, 0, 0},
                                           ActCase{"polish_tires_everyone", 5, kPolish, "obj_diamondenemy_act_polish_0",
                                                   50, "obj_diamondenemy_remark_polished", 1, 0},
                                           ActCase{"shine_alone", 4, kShine, "obj_diamondenemy_act_shine", 0,
                                                   "obj_diamondenemy_remark_dazzling", 0, 1},
                                           ActCase{"shine_among_others", 5, kShine, "obj_diamondenemy_act_shine_many",
                                                   0, "obj_diamondenemy_remark_dazzling", 0, 1}),
                         [](const auto& p) { return std::string(p.param.name); });

// Both pages are put into msg when the act starts, so the second can be read without confirming
// the first.
TEST(DiamondEnemy, PolishShowsTwoPages) {
  EnemyBattle b(4);
  b.performAct(0, kPolish);
  EXPECT_EQ(global().msg[1], text("obj_diamondenemy_act_polish_1"));
}

TEST(DiamondEnemy, ItsTalkAnswersTheActOfThisTurn) {
  // The number in the talk key is one below the act's: compliment is 2 and answers with
  // talk_act_1, polish is 3 and answers with talk_act_2. This works because `acting` keeps its
  // value after the act. A new battle per pair keeps the first act out of the second talk.
  for (const auto& [acting, key] :
       {std::pair{kCompliment, "obj_diamondenemy_talk_act_1"}, std::pair{kPolish, "obj_diamondenemy_talk_act_2"}}) {
    EnemyBattle b(4);
    b.benchZared();
    b.performAct(0, acting);
    ASSERT_TRUE(b.confirmTextsUntil([&] { return engine::req(global().mnfight, mnfight::kTalk); }));
    b.step();
    EXPECT_EQ(global().msg[0], text(key)) << key;
  }
}

// kills and autoKills are the two counters expected after the kill. An automatic kill raises both,
// so the second is a part of the first and not an alternative to it.
struct KillCase {
  const char* name;
  double fate;  // set before the killing hit: 5 the automatic Zared's
  double kills, autoKills;
};

void PrintTo(const KillCase& c, std::ostream* out) { *out << c.name; }

class DiamondKills : public ::testing::TestWithParam<KillCase> {};

TEST_P(DiamondKills, RaiseItsOwnCountersAtTheDefeatAnimation) {
  const KillCase& c = GetParam();
  EnemyBattle b(4);
  // Must come before the hit, because the kill is sorted by the fate found here. The base cell
  // belongs to slot 0, the enemy hit below.
  global().flag[flags::kEnemyFateBase] = c.fate;
  b.hit(0, 500);
  EXPECT_EQ(global().flag[flags::kDiamondKills], 0) << "counted when it is next drawn";
  // The hit alone does not count the kill. This one step raises the counters, makes the defeat
  // animation and removes the enemy.
  b.step();
  EXPECT_EQ(global().flag[flags::kDiamondKills], c.kills);
  EXPECT_EQ(global().flag[flags::kDiamondAutoKills], c.autoKills);
  EXPECT_TRUE(b.game().world().exists<obj_defeatanim>());
  EXPECT_FALSE(b.game().world().exists<obj_diamondenemy>());
}

INSTANTIATE_TEST_SUITE_P(Kills, DiamondKills,
                         ::testing::Values(KillCase{"by_dava", 0, 1, 0}, KillCase{"by_automatic_zared", 5, 1, 1}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(DiamondEnemy, SparingRaisesNoKillCounter) {
  EnemyBattle b(4);
  global().flag[flags::kEnemyFateBase] = 2;
  b.enemy(0)->eventUser(10);
  // A kill is counted within one step, so three steps give a wrong count ample time to show.
  b.step(3);
  EXPECT_EQ(global().flag[flags::kDiamondKills], 0);
  EXPECT_EQ(global().flag[flags::kSpares], 1);
}

}  // namespace
}  // namespace korvanith::enemy_test
