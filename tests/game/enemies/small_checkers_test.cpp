// The small checkers: no soul, box or bullet in its turns; its two acts'
// scenes, Zared's scripted hit that strikes it down (with its trophy and its
// gold) or misses it (it slides off spared, unpaid); flag[211] by how the
// fight ended; its fate held as a scripted fight; and its first turn
// handed to the ambush scene only where the scene is.
#include <algorithm>
#include <ostream>

#include "battle/battle_end.hpp"
#include "battle/heroes/hit_effects.hpp"
#include "battle/soul/soul_objects.hpp"
#include "enemies/smallcheckers/obj_smallcheckers_enemy.hpp"
#include "frame/state/flags.hpp"
#include "frame/trophies/obj_event_manager.hpp"
#include "tests/game/enemies/enemy_fixture.hpp"

namespace korvanith::enemy_test {
namespace {

// The encounter number handed to EnemyBattle. The values below are entries of the enemy's act list
// and a trophy number, kept as doubles like the engine values they are compared with.
constexpr double kSmallCheckers = 7;
constexpr double kCheck = 1, kJump = 2, kCrown = 3;
constexpr double kTrophyZaredStrikes = 22;

// Both objects must be gone: while `obj_endbattle` still exists the battle counts as running, even
// with no controller, so the flags are not read too early.
bool battleOver(engine::Game& game) {
  return !game.world().exists<obj_battlecontroller>() && !game.world().exists<obj_endbattle>();
}

// One act and the ending it leads to. `pages` counts entries, so the last one sits at `pages - 1`:
// 12 entries end at `msg[11]`.
struct SceneCase {
  const char* name;
  double acting;
  const char* first;  // the act's first page
  double pages;       // its conversation's entries
  double ending;      // flag[211] afterwards
  bool paid;          // its 10 gold joined the battle's (with the tension's share)
  bool trophy;        // trophy 22 was queued
};

void PrintTo(const SceneCase& c, std::ostream* out) { *out << c.name; }

class SmallCheckersScenes : public ::testing::TestWithParam<SceneCase> {};

TEST_P(SmallCheckersScenes, EndTheBattleByZaredsScriptedHit) {
  const SceneCase& c = GetParam();
  EnemyBattle b(kSmallCheckers);
  auto* trophies = b.game().world().first<obj_event_manager>();
  ASSERT_NE(trophies, nullptr);
  // Trophies are switched on before the act, since the scene that may earn one runs later in the
  // same battle.
  trophies->enable_trophies();
  b.performAct(0, c.acting);
  EXPECT_EQ(global().msg[0], text(c.first));
  EXPECT_EQ(global().msg[static_cast<std::size_t>(c.pages - 1)].back(), '%') << "its last entry closes the box";
  double gold = -1;
  // The total is copied in each frame that still has a controller, because `battle()` is not read
  // once the controller is gone. The last copy survives the battle, and the starting -1 would fail
  // the paid case if no frame were sampled.
  b.onFrame = [&] {
    if (b.controller()) gold = battle().monstergold[kTotalSlot];
  };
  ASSERT_TRUE(b.confirmTextsUntil([&] { return battleOver(b.game()); }, 4000));
  EXPECT_EQ(global().flag[flags::kSmallCheckersEnding], c.ending);
  // The comparison is "at least 10" since the tension's share comes on top of the enemy's own
  // gold.
  EXPECT_EQ(gold >= 10, c.paid) << gold;
  const auto& q = trophies->trophies_queue;
  // The trophy may have left the queue for the unlocked list by the time the battle is over, so
  // either place counts.
  EXPECT_EQ(std::find(q.begin(), q.end(), kTrophyZaredStrikes) != q.end() || trophies->is_trophy_unlocked(22),
            c.trophy);
  EXPECT_EQ(global().flag[flags::kKills], 0) << "a scripted fight counts no kill";
  EXPECT_EQ(global().flag[flags::kLastBattleOutcome], 0);
}

// The jump gives ending 1 with gold and trophy; the crown gives ending 2 with neither. The two
// rows differ in each expected result, so mixing up the scenes cannot pass.
INSTANTIATE_TEST_SUITE_P(
    Acts, SmallCheckersScenes,
    ::testing::Values(SceneCase{"jump_with_zared", kJump, "obj_smallcheckers_enemy_jump_0", 12, 1, true, true},
                      SceneCase{"crown_with_ziriru", kCrown, "obj_smallcheckers_enemy_crown_0", 18, 2, false, false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(SmallCheckers, AfterTheCrownZaredMissesAndItSlidesAwaySpared) {
  EnemyBattle b(kSmallCheckers);
  b.performAct(0, kCrown);
  // The act itself sets the automiss, before any page is confirmed, so it is in force when Zared's
  // scripted hit comes later in the scene.
  EXPECT_EQ(battle().automiss[0], 1);
  EXPECT_EQ(battle().monstercomment[0], text("obj_smallcheckers_enemy_remark_crowned"));
  // Stage 6 of `actcon` is the slide. The speed and the mercy are read here, while it is still on
  // its way; the slot empties by the time `actcon` is back at 1.
  ASSERT_TRUE(b.confirmTextsUntil([&] { return engine::req(b.enemy(0)->actcon, 6); }));
  EXPECT_EQ(b.enemy(0)->hspeed(), 5);
  EXPECT_EQ(battle().mercymod[0], 200) << "the spared look";
  ASSERT_TRUE(b.stepUntil([&] { return engine::req(b.enemy(0)->actcon, 1); }, 60));
  EXPECT_EQ(global().monster[0], 0);
  EXPECT_GT(global().monsterhp[0], 0) << "it left unhurt";
}

TEST(SmallCheckers, ItsTurnsPassWithoutASoulABoxOrABullet) {
  EnemyBattle b(kSmallCheckers);
  b.benchZared();
  bool seen = false;
  // `seen` keeps its value once true, so an object that lives for a single frame in the middle of
  // a turn is still caught. Looking just between turns would miss it.
  b.onFrame = [&] {
    engine::World& w = b.game().world();
    seen = seen || w.exists<obj_heart>() || w.exists<obj_moveheart>() || w.exists<obj_growtangle>() ||
           w.exists<obj_bulletparent>();
  };
  for (int turn = 0; turn < 2; ++turn) {
    b.actThrough(0, kCheck);
    b.toNextTurn();
  }
  EXPECT_FALSE(seen);
  EXPECT_EQ(battle().battlemsg[0], text("obj_smallcheckers_enemy_flavour"));
  EXPECT_EQ(b.enemy(0)->turns, 2);
}

TEST(SmallCheckers, ADavaHitMarksItStruckAndCountsNoKill) {
  EnemyBattle b(kSmallCheckers);
  // The `obj_basicattack` stays in the world through the hit and the frames that handle it, so
  // that the hit stands for Dava's strike.
  auto* cut = b.game().world().create<obj_basicattack>(0, 0);
  b.hit(0, 20);
  b.step();
  EXPECT_EQ(global().flag[flags::kSmallCheckersEnding], 3);
  // Fate 4 is the mark of a scripted fight, which is why the kill counter below stays at 0
  // although the enemy was struck down.
  EXPECT_EQ(global().flag[flags::kEnemyFateBase], 4);
  b.step(3);
  EXPECT_TRUE(b.game().world().exists<obj_smallcheckers_enemy>()) << "it flies off rather than vanish";
  EXPECT_EQ(b.game().world().first<obj_smallcheckers_enemy>()->vspeed(), -4);
  cut->destroy();
  EXPECT_EQ(global().flag[flags::kKills], 0);
}

TEST(SmallCheckers, LeftTiredByAHitItIsPacifiedAndStaysStruck) {
  EnemyBattle b(kSmallCheckers);
  auto* cut = b.game().world().create<obj_basicattack>(0, 0);
  // 8 damage, against the 20 of the test above, leaves it alive but tired, and the ending is
  // already 3.
  b.hit(0, 8);
  b.step();
  cut->destroy();
  EXPECT_EQ(battle().monsterstatus[0], 1);
  EXPECT_EQ(global().flag[flags::kSmallCheckersEnding], 3);
  global().flag[flags::kEnemyFateBase] = 3;  // the pacify spell's mark, just before it spares
  // With fate 3 in place this event counts one pacify. The ending must not be rewritten by it: the
  // earlier hit still decides `flag[211]`.
  b.enemy(0)->eventUser(10);
  b.step(2);
  EXPECT_EQ(global().flag[flags::kPacifies], 1);
  EXPECT_EQ(global().flag[flags::kSmallCheckersEnding], 3);
}

TEST(SmallCheckers, SpareAloneNeverSparesIt) {
  EnemyBattle b(kSmallCheckers);
  b.benchZared();
  for (int turn = 0; turn < 3; ++turn) {
    b.toNextTurn();
    b.spare(0);
    b.step(2);
    // The spare uses one hero's command. Any heroes still waiting for one defend, two frames
    // apart, until the menus close and the turn can run on.
    while (b.inMenus()) {
      b.defend();
      b.step(2);
    }
  }
  b.toNextTurn();
  EXPECT_EQ(global().monster[0], 1);
  // Three spares in a row have added no mercy, so repeating the command gets no nearer to sparing
  // it.
  EXPECT_EQ(battle().mercymod[0], 0);
}

TEST(SmallCheckers, ItsFirstTurnGoesToTheAmbushSceneOnlyWhereTheSceneIs) {
  // Each pass builds a new battle, so `firstturn` and `noreturn` start afresh and the run with the
  // scene cannot affect the one without it.
  for (const bool withScene : {true, false}) {
    EnemyBattle b(kSmallCheckers);
    b.benchZared();
    AmbushSceneStandIn* scene = withScene ? b.game().world().create<AmbushSceneStandIn>(0, 0) : nullptr;
    b.actThrough(0, kCheck);
    ASSERT_TRUE(b.stepUntil(
        [&] { return engine::req(dynamic_cast<obj_smallcheckers_enemy*>(b.enemy(0))->firstturn, 1); }, 600));
    // `firstturn` is used up either way, but the controller is told not to return by itself just
    // where a scene exists to take over.
    EXPECT_EQ(b.controller()->noreturn, withScene ? 1 : 0);
    if (scene) {
      EXPECT_EQ(scene->con, 15);
    }
  }
}

}  // namespace
}  // namespace korvanith::enemy_test
