// Mercy and departures: the mercy arithmetic, SPARE and PACIFY with their
// flashes, the departure bookkeeping with its fates, counters and outcome,
// and the animations that show an enemy leaving.
#include "battle/display/monster_departure.hpp"
#include "battle/heroes/spell_effects.hpp"
#include "battle/mercy/departure_anims.hpp"
#include "battle/mercy/flash_effects.hpp"
#include "battle/mercy/mercy_rules.hpp"
#include "frame/state/flags.hpp"
#include "overworld/actor_scripts.hpp"
#include "tests/case_names.hpp"
#include "tests/game/battle/battle_fixture.hpp"

namespace korvanith::battle_test {
namespace {

// Mercy is tested from the arithmetic up to the moment an enemy is gone: SPARE and PACIFY are cast
// through the spell script as Dava, while the departure bookkeeping and the animations are called
// directly. State is shared by enemy slot, with `monster` saying who is still there, `mercymod`
// and `monsterstatus` deciding whether mercy works, and flags recording each fate and the
// counters. An enemy's object must be looked up before it leaves, because the lookup passes over
// slots marked as gone. The animation tests step the game and count frames until the effect has
// disappeared.
constexpr double kDava = 0;

class Mercy : public ::testing::Test {
 protected:
  void SetUp() override {
    b.start();
    b.toMenus();
  }
  obj_monsterparent* enemy(std::size_t slot) { return enemyAt(slot); }
  // Gives null once the slot's `monster` entry is no longer 1, even if an object for that slot is
  // still in the room. Callers that need the enemy after its departure keep the pointer from
  // before.
  static obj_monsterparent* enemyAt(std::size_t slot) {
    obj_monsterparent* found = nullptr;
    engine::Game::current().world().with<obj_monsterparent>([&](obj_monsterparent& m) {
      if (engine::req(m.myself, static_cast<double>(slot)) && engine::req(global().monster[slot], 1)) found = &m;
    });
    return found;
  }
  void spare(double target) {
    battle().chartarget[0] = target;
    scr_spell(command::kSpare, kDava);
  }
  // Spell 3 is PACIFY; the target is stored under slot 0 because Dava casts it.
  void pacify(double target) {
    battle().chartarget[0] = target;
    scr_spell(3, kDava);
  }
  obj_pacifyspell* flash() { return b.game().world().first<obj_pacifyspell>(); }
  BattleGame b;
};

struct MercyCase {
  const char* name;
  double before, amount, after;
};
void PrintTo(const MercyCase& c, std::ostream* out) { *out << c.name; }

class MercyAdd : public Mercy, public ::testing::WithParamInterface<MercyCase> {};

// Only the lower end is limited: 5 - 20 is stored as 0, while 990 + 50 stays 1040.
TEST_P(MercyAdd, NeverGoesBelowZero) {
  battle().mercymod[1] = GetParam().before;
  scr_mercyadd(1, GetParam().amount);
  EXPECT_EQ(battle().mercymod[1], GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Arithmetic, MercyAdd,
                         ::testing::Values(MercyCase{"a spare point past a hundred", 95, 10, 105},
                                           MercyCase{"no upper bound", 990, 50, 1040},
                                           MercyCase{"a loss below zero leaves zero", 5, -20, 0},
                                           MercyCase{"a loss to exactly zero", 20, -20, 0}),
                         test_names::byName);

// The spare is judged by the mercy from before its own points. At 95 it fails and adds 10, and
// only the second call finds 105 and lets the enemy go.
TEST_F(Mercy, ASpareBelowAHundredAddsItsPointsAndTheNextOneSpares) {
  battle().mercymod[0] = 95;
  global().sparepoint[0] = 10;
  spare(0);
  EXPECT_EQ(battle().mercymod[0], 105);
  EXPECT_EQ(global().monster[0], 1) << "not on the turn that fills its mercy";
  ASSERT_NE(flash(), nullptr);
  EXPECT_EQ(flash()->flashcolor, kFlashYellow);
  EXPECT_EQ(battle().spelldelay, 0);
  spare(0);
  EXPECT_EQ(global().monster[0], 0);
  EXPECT_EQ(global().flag[flags::kEnemyFateBase], fate::kSpared);
  EXPECT_EQ(global().flag[flags::kSpares], 1);
  EXPECT_TRUE(b.game().world().exists<obj_spareanim>());
}

TEST_F(Mercy, ASpareAtAGoneEnemyTakesTheNextOne) {
  // Exactly 100 is already enough to be spared.
  battle().mercymod[1] = 100;
  global().monster[0] = 0;
  spare(0);
  EXPECT_EQ(global().monster[1], 0) << "enemy 1 was spared in its place";
}

TEST_F(Mercy, PacifyOnAnEnemyThatIsNotTiredFlashesBlueAndChangesNothing) {
  pacify(1);
  EXPECT_EQ(global().monster[1], 1);
  // Unlike a failed SPARE, a failed PACIFY adds no mercy points.
  EXPECT_EQ(battle().mercymod[1], 0);
  ASSERT_NE(flash(), nullptr);
  EXPECT_EQ(flash()->flashcolor, kFlashBlue);
  EXPECT_EQ(battle().spelldelay, 20);
}

TEST_F(Mercy, PacifyOnATiredEnemySparesItAsPacified) {
  // Status 1 marks the enemy as tired. Its mercy is still 0, so PACIFY depends on tiredness alone.
  battle().monsterstatus[1] = 1;
  pacify(1);
  EXPECT_EQ(global().monster[1], 0);
  EXPECT_EQ(global().flag[flags::kEnemyFateBase + 1], fate::kPacified);
  EXPECT_EQ(global().flag[flags::kPacifies], 1);
}

// For these two types a successful SPARE or PACIFY only sets the enemy's own scene variable to 1.
// The enemy stays in the battle, which is also why the lookup can still find it.
TEST_F(Mercy, TheDummyAndZaredAsAnEnemyPlayTheirOwnScenes) {
  global().monstertype[0] = 3;
  battle().mercymod[0] = 100;
  spare(0);
  EXPECT_EQ(enemy(0)->sparecon, 1);
  EXPECT_EQ(global().monster[0], 1);
  global().monstertype[1] = kTypeZaredFoe;
  battle().monsterstatus[1] = 1;
  pacify(1);
  EXPECT_EQ(enemy(1)->pacifycon, 1);
  EXPECT_EQ(global().monster[1], 1);
}

TEST_F(Mercy, TheBookkeepingRunsOnceAndAKillAtZeroIsAKill) {
  const double gold = battle().monstergold[kTotalSlot];
  battle().monstergold[0] = 7;
  global().monsterhp[0] = 0;
  // Fetched once, since the lookup would give null for the second call.
  obj_monsterparent* first = enemy(0);
  scr_monsterdefeat(*first);
  scr_monsterdefeat(*first);
  EXPECT_EQ(battle().monstergold[kTotalSlot], gold + 7) << "no double pot";
  EXPECT_EQ(global().flag[flags::kKills], 1) << "no double count";
  EXPECT_EQ(global().flag[flags::kEnemyFateBase], fate::kKilled);
  // One HP is enough to count as spared, where the 0 HP above counted as a kill.
  global().monsterhp[1] = 1;
  scr_monsterdefeat(*enemy(1));
  EXPECT_EQ(global().flag[flags::kEnemyFateBase + 1], fate::kSpared) << "a departure with HP left is a spare";
}

struct OutcomeCase {
  const char* name;
  double fate0, fate1;
  double outcome;
};
void PrintTo(const OutcomeCase& c, std::ostream* out) { *out << c.name; }

class Outcome : public Mercy, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(Outcome, ViolenceOutranksSparingWhichOutranksPacifying) {
  // With HP left, no departure counts as a kill by itself, so the outcome comes from the fates set
  // below.
  global().monsterhp.fill(1);
  obj_monsterparent* first = enemy(0);
  obj_monsterparent* second = enemy(1);
  global().flag[flags::kEnemyFateBase] = GetParam().fate0;
  global().flag[flags::kEnemyFateBase + 1] = GetParam().fate1;
  scr_monsterdefeat(*first);
  // The second enemy is still there at this point.
  EXPECT_EQ(global().flag[flags::kLastBattleOutcome], 0) << "set only when the last enemy leaves";
  scr_monsterdefeat(*second);
  EXPECT_EQ(global().flag[flags::kLastBattleOutcome], GetParam().outcome);
}

// One kill gives 1 whatever the other fate is, and one spare gives 2 even next to a pacified
// enemy. Only pacified enemies give 3, and fates that are none of these three leave 0.
INSTANTIATE_TEST_SUITE_P(Fates, Outcome,
                         ::testing::Values(OutcomeCase{"killed and spared", fate::kKilled, fate::kSpared, 1},
                                           OutcomeCase{"spared and pacified", fate::kPacified, fate::kSpared, 2},
                                           OutcomeCase{"pacified only", fate::kPacified, fate::kPacified, 3},
                                           OutcomeCase{"scripted and automatic", fate::kScripted, fate::kAutoKill, 0}),
                         test_names::byName);

TEST_F(Mercy, AnAutomaticKillCountsApart) {
  // A fate set beforehand is kept: HP of -5 would otherwise make this an ordinary kill.
  global().flag[flags::kEnemyFateBase] = fate::kAutoKill;
  global().monsterhp[0] = -5;
  scr_monsterdefeat(*enemy(0));
  EXPECT_EQ(global().flag[flags::kAutoKills], 1);
  EXPECT_EQ(global().flag[flags::kKills], 0);
}

// The number of frames an effect lives, stepping the game until it is gone.
template <typename Effect>
int lifetime(BattleGame& b) {
  // Returns the number of the step after which no such effect is left. The limit turns an effect
  // that never ends into -1, a failed comparison, instead of an endless loop.
  for (int f = 1; f < 200; ++f) {
    b.step();
    if (!b.game().world().exists<Effect>()) return f;
  }
  return -1;
}

TEST_F(Mercy, TheSpareAndRunAwayAnimationsLastTheirFrames) {
  // Called without the bookkeeping, so only the animation is under test here.
  scr_spareanim(*enemy(0));
  EXPECT_EQ(lifetime<obj_spareanim>(b), 39);
  obj_defeatanim* run = scr_defeatrun(*enemy(1));
  ASSERT_NE(run, nullptr);
  EXPECT_FALSE(enemy(1) && enemy(1)->alive()) << "the enemy is replaced";
  EXPECT_EQ(lifetime<obj_defeatanim>(b), 29);
}

TEST_F(Mercy, AFailureFlashTintsAndComesBackToWhite) {
  obj_monsterparent* e = enemy(0);
  failureFlash(*e, kFlashYellow);
  b.step();
  EXPECT_NE(e->image_blend, engine::kWhite);
  // One step has already run to show the tint, so the flash lasts 17 steps in all.
  EXPECT_EQ(lifetime<obj_pacifyspell>(b), 16);
  EXPECT_EQ(e->image_blend, engine::kWhite);
}

TEST_F(Mercy, EffectsWhoseTargetIsGoneEndAtOnce) {
  obj_monsterparent* e = enemy(0);
  failureFlash(*e, kFlashBlue);
  healAnimation(*e);
  // The sparkles appear only after the healing animation has run a little, so the test waits for
  // them before it removes the enemy.
  b.step(3);
  EXPECT_TRUE(b.game().world().exists<obj_marker>()) << "sparkles are up";
  e->destroy();
  // A single step must be enough for the flash, the animation and its sparkles to notice that the
  // enemy is gone.
  b.step();
  EXPECT_FALSE(b.game().world().exists<obj_pacifyspell>());
  EXPECT_FALSE(b.game().world().exists<obj_healanim>());
  EXPECT_FALSE(b.game().world().exists<obj_marker>()) << "its sparkles went with it";
}

TEST_F(Mercy, AWhiteFlashEndsOnItsTenthStep) {
  scr_oflash(*enemy(0));
  EXPECT_EQ(lifetime<obj_oflash>(b), 10);
}

}  // namespace
}  // namespace korvanith::battle_test
