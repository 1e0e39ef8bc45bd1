// The boss frame: the act numbering map, the outcome mark and how each way
// out of a boss fight writes over it, and the prison fight's HP floor.
#include "battle/battle_state.hpp"
#include "battle/display/battle_text.hpp"
#include "battle/display/obj_dmgwriter.hpp"
#include "battle/heroes/obj_heroparent.hpp"
#include "battle/mercy/mercy_rules.hpp"
#include "battle/patterns/obj_dbulletcontroller.hpp"
#include "bosses/dadodi/dadodi_bosses.hpp"
#include "dialogue/writer/obj_writer.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/flags.hpp"
#include "tests/case_names.hpp"
#include "tests/game/bosses/boss_fixture.hpp"

namespace korvanith::boss_test {
namespace {

// Plays boss fights through their menus and texts, or drives one piece of a boss directly, and
// checks the globals the fight leaves behind. Most fight tests start a BossGame, choose an action,
// run frames until a condition holds and then read flags, battle state or the boss itself. What
// may come and go within a wait is caught by an onFrame hook, since a check after the wait would
// miss it. Enemy slot 0 holds the boss in these fights, and its fate flag is shared by every way
// out, so the order of writes decides what remains.
constexpr const char* kDadodi = "obj_dadodiboss";
// Numbers as the first boss's script counts them, from 1. The menu slot is one less: the
// compliment, 3, is slot 2, the index used for its name in actname.
constexpr int kHoldBack = 2, kCompliment = 3;

double fateOfSlot0() { return global().flag[flags::kEnemyFateBase]; }

// ---- the act numbering

struct ActCountCase {
  const char* name;
  const char* boss;
  int firstAct;  // the number its script gives the act in the first slot
};
void PrintTo(const ActCountCase& c, std::ostream* os) { *os << c.name; }

// Has to grow together with kBossActCounts: a test below compares the two sizes, though not the
// names.
constexpr ActCountCase kActCountCases[] = {
    {"first Dadodi", "obj_dadodiboss", 1},
    {"checkers", "obj_checkers_enemy", 1},
    {"prison Dadodi", "obj_dadodiboss2", 1},
    {"forest Zared", "obj_zaredenemy", 1},
    {"forest Dadodi", "obj_dadodiboss3", 1},
    {"virer", "obj_virer", 0},
    {"king", "obj_king_boss", 0},
};

class BossActNumbering : public ::testing::TestWithParam<ActCountCase> {};

TEST_P(BossActNumbering, TurnsTheMenusActingIntoTheScriptsNumberAndBack) {
  const ActCountCase& c = GetParam();
  for (int slot = 0; slot < 6; ++slot) {
    // The menu counts from 1 whatever the boss. Slot 2 is acting 3, which becomes act 3 for a
    // script that starts at 1 and act 2 for one that starts at 0.
    const double acting = slot + 1;
    EXPECT_EQ(bossAct(c.boss, acting), c.firstAct + slot) << "slot " << slot;
    EXPECT_EQ(actingOfBossAct(c.boss, c.firstAct + slot), acting) << "slot " << slot;
  }
  // The answer for no act has to be -1, because 0 is a real act for the bosses whose scripts start
  // at 0.
  EXPECT_EQ(bossAct(c.boss, 0), -1) << "no act chosen";
  EXPECT_EQ(bossAct(c.boss, 1.5), -1);
  EXPECT_EQ(bossAct(c.boss, -1), -1);
}

INSTANTIATE_TEST_SUITE_P(Bosses, BossActNumbering, ::testing::ValuesIn(kActCountCases), test_names::byName);

TEST(BossActNumbering, EveryBossOfTheListIsListedOnce) {
  EXPECT_EQ(std::size(kBossActCounts), std::size(kActCountCases));
  for (const BossActCount& b : kBossActCounts) {
    int seen = 0;
    // Each entry also meets itself, so a count of 1 means it has no duplicate.
    for (const BossActCount& other : kBossActCounts) seen += other.boss == b.boss ? 1 : 0;
    EXPECT_EQ(seen, 1) << b.boss;
  }
}

TEST(BossActNumbering, AnObjectOffTheListCountsBySlotWithOneLogLine) {
  TestSession session("boss-acts");
  EXPECT_EQ(bossAct("obj_someoneelse", 1), 0);
  EXPECT_EQ(bossAct("obj_someoneelse", 2), 1);
  // Two calls were made above, so one line means the fallback is logged once for the object and
  // not on each call.
  EXPECT_EQ(session.logged("obj_someoneelse is not in the bosses' act numbering"), 1);
}

TEST(BossActNumbering, TheFirstDadodisThirdActThroughTheMenuIsHisCompliment) {
  BossGame b(kFirstBoss);
  b.start();
  b.bossAct(kDadodi, 0, kCompliment);
  obj_dadodiboss* d = b.game().world().first<obj_dadodiboss>();
  ASSERT_TRUE(b.stepUntil([&] { return engine::req(d->compliment, 1); }, 200));
  EXPECT_EQ(battle().mercymod[0], 20);
  EXPECT_EQ(global().monsterat[0], 4);
  EXPECT_EQ(battle().actname[0][2], scr_zq_get_lang_string("enemy_acts_2_2"));
}

// ---- the outcome mark

// To the talk phase of the first turn, Dava defending.
void toFirstTalk(BossGame& b) {
  // A failed assertion in here ends only this helper; the calling test runs on.
  b.start();
  b.defend();
  ASSERT_TRUE(b.confirmTextsUntil([&] { return engine::req(global().mnfight, mnfight::kTalk); }, 1000));
  // The wait ends as soon as the phase changes. The boss needs this further frame to run his talk
  // and mark his fate.
  b.step();
}

TEST(BossOutcomeMark, TheFirstDadodiMarksHisFateWhenHeTalks) {
  BossGame b(kFirstBoss);
  b.start();
  // The steps of toFirstTalk are written out in this test because this check has to fall between
  // the start and the first defend.
  b.step(3);
  EXPECT_EQ(fateOfSlot0(), fate::kNone) << "nothing before his first talk";
  b.defend();
  ASSERT_TRUE(b.confirmTextsUntil([&] { return engine::req(global().mnfight, mnfight::kTalk); }, 1000));
  b.step();
  EXPECT_EQ(fateOfSlot0(), fate::kScripted);
}

TEST(BossOutcomeMark, ASpareInTheFrameHeLeavesWritesOverIt) {
  BossGame b(kFirstBoss);
  toFirstTalk(b);
  ASSERT_TRUE(b.confirmTextsUntil([&] { return b.inMenus(); }, 2000));
  ASSERT_EQ(fateOfSlot0(), fate::kScripted);
  // Full mercy is set only after the scripted mark has been confirmed, so the spared fate at the
  // end can only have come from writing over it.
  battle().mercymod[0] = 100;
  b.spareAt(0);
  ASSERT_TRUE(b.confirmTextsUntil([&] { return b.battleOver(); }, 2000));
  EXPECT_EQ(fateOfSlot0(), fate::kSpared);
  EXPECT_EQ(global().flag[flags::kLastBattleOutcome], fate::kSpared);
  EXPECT_EQ(global().flag[flags::kSpares], 1);
}

TEST(BossOutcomeMark, TheAutomaticHerosKillWritesOverItAndCountsNoKill) {
  BossGame b(kFirstBoss);
  toFirstTalk(b);
  ASSERT_TRUE(b.confirmTextsUntil([&] { return b.inMenus(); }, 2000));
  // With 1 HP left, the hero who acts without a menu finishes the boss while the leader defends.
  // Unlike the spare above, this changes the slot's fate but neither the kill count nor the last
  // battle's outcome.
  global().monsterhp[0] = 1;
  b.defend();
  ASSERT_TRUE(b.confirmTextsUntil([&] { return b.battleOver(); }, 2000));
  EXPECT_EQ(fateOfSlot0(), fate::kAutoKill);
  EXPECT_EQ(global().flag[flags::kKills], 0);
  EXPECT_EQ(global().flag[flags::kLastBattleOutcome], 0) << "the battle's outcome stays as it was";
  EXPECT_EQ(global().plot, 22) << "beaten down, he still ends the fight";
}

TEST(BossOutcomeMark, ThePrisonDadodiMarksItInEveryFrame) {
  BossGame b(kPrisonFight);
  b.start();
  for (int f = 0; f < 200; ++f) {
    // Cleared before every frame, so a mark left by an earlier frame cannot satisfy the check.
    global().flag[flags::kEnemyFateBase] = 0;
    b.step();
    ASSERT_EQ(fateOfSlot0(), fate::kScripted) << "frame " << f;
  }
}

// ---- the frame's talk wait and highlight

TEST(BossFrame, TheTimedTalkWaitTakesConfirmOnlyAfterFifteenFrames) {
  BossGame b(kFirstBoss);
  b.start();
  obj_dadodiboss* d = b.game().world().first<obj_dadodiboss>();
  b.defend();
  ASSERT_TRUE(b.confirmTextsUntil([&] { return engine::truthy(d->talked); }, 1000));
  ASSERT_TRUE(b.stepUntil([&] { return d->talktimer >= 10; }, 100));
  b.tap(battle_test::kConfirm);
  EXPECT_EQ(global().mnfight, mnfight::kTalk) << "too early: the bubble stays";
  ASSERT_TRUE(b.stepUntil([&] { return d->talktimer > 15; }, 100));
  // The key is set and the game stepped separately so that the phase can be read in the very frame
  // of the press.
  b.setKey(battle_test::kConfirm, true);
  b.step();
  EXPECT_EQ(global().mnfight, mnfight::kBullets) << "ended in the frame of the press";
  EXPECT_FALSE(anyWriter());
  b.setKey(battle_test::kConfirm, false);
}

TEST(BossFrame, HighlightedInTheTargetListHeFlashesAndStopsWhenLeft) {
  BossGame b(kFirstBoss);
  b.start();
  obj_dadodiboss* d = b.game().world().first<obj_dadodiboss>();
  b.toMenus();
  // The button is pressed again until the list opens, because a confirm is not taken while the
  // panel is still opening.
  for (int tries = 0; tries < 10 && !engine::req(global().bmenuno, bmenu::kFightEnemy); ++tries)
    b.pressButton(button::kFight);
  ASSERT_EQ(global().bmenuno, bmenu::kFightEnemy);
  b.step(3);
  EXPECT_EQ(d->flash, 1);
  EXPECT_GT(d->fsiner, 0);
  b.tap(gametest::keys::kCancel);
  b.step(2);
  EXPECT_EQ(d->flash, 0) << "the flash lasts only while the list points at him";
}

// ---- the exit chain

struct ExitChainCase {
  const char* name;
  obj_bossparent::ExitChain chain;
  long offAt;          // frames from step 1 to the ride off (step 4 done)
  long goneAt;         // frames from step 1 to the end (step 6)
  double nextTurn;     // the controller's alarm 2 armed at step 4
  bool heldUntilGone;  // the controller's noreturn stays 1 until the end
};
void PrintTo(const ExitChainCase& c, std::ostream* os) { *os << c.name; }

// The gap from offAt to goneAt is the chain's toEnd: 8 - 6 = 2 in the second row, and 15 in the
// rows that leave it at its default. The parting line accounts for the first 6 frames; without it
// the chain reaches step 5 in the first call, at frame 0.
const ExitChainCase kExitChainCases[] = {
    {"with its parting line and a ride off", {.speed = 20}, 6, 21, 17, false},
    {"quick and without a move", {.speed = 0, .toEnd = 2, .nextTurnAfter = 4}, 6, 8, 4, false},
    {"without a parting line, released at its end",
     {.speed = 0, .partingLine = false, .releaseAtStep4 = false},
     0,
     15,
     17,
     true},
};

class BossExitChain : public ::testing::TestWithParam<ExitChainCase> {};

// A bare boss in the empty slot 1 of the first fight, its chain started
// with the turn held (no menus, no text up) and the controller told to hold.
TEST_P(BossExitChain, RunsItsStepsOnTime) {
  const ExitChainCase& c = GetParam();
  BossGame b(kFirstBoss);
  b.start();
  b.toMenus();
  // The turn is held and the texts are closed before the chain starts, so that neither adds frames
  // to the counts.
  global().myfight = myfight::kHeld;
  closeBattleTexts();
  auto* boss = b.game().world().create<obj_bossparent>(300, 100);
  boss->myself = 1;
  global().monster[1] = 1;
  obj_battlecontroller* controller = b.controller();
  controller->noreturn = 1;
  boss->con = 1;
  const engine::InstanceId id = boss->id;
  long frame = 0, offAt = -1, goneAt = -1;
  bool held = true;
  // Frame 0 is the first call with con at 1. The latest expected end is 21, so the bound of 60
  // only stops a chain that never finishes.
  for (; frame < 60 && goneAt < 0; ++frame) {
    // Looked up by id each time, as the boss may be gone after a step.
    if (obj_bossparent* live = b.game().world().find<obj_bossparent>(id)) {
      live->stepExitChain(c.chain);
      if (offAt < 0 && live->con >= 5) {
        offAt = frame;
        EXPECT_EQ(live->hspeed(), c.chain.speed);
        EXPECT_EQ(controller->alarm[2], c.nextTurn);
      }
      // Checked right after the call, since the chain itself removes the boss. No world step
      // follows, so the checks below see the state just as the chain left it.
      if (!live->alive()) goneAt = frame;
      // Sampled from the ride off up to the frame before the end. The last frame is left out
      // because the controller is released there even in the held case.
      if (goneAt < 0 && offAt >= 0) held = held && engine::req(controller->noreturn, 1);
    }
    if (goneAt < 0) b.step();
  }
  EXPECT_EQ(offAt, c.offAt);
  EXPECT_EQ(goneAt, c.goneAt);
  EXPECT_EQ(held, c.heldUntilGone);
  EXPECT_EQ(controller->noreturn, 0);
  EXPECT_EQ(global().monster[1], 0) << "it left the battle";
}

INSTANTIATE_TEST_SUITE_P(Chains, BossExitChain, ::testing::ValuesIn(kExitChainCases), test_names::byName);

// ---- the first fight's rules

TEST(FirstBoss, TheBikesHitOnDavaAtHalfHisHpIsAThirdOfIt) {
  BossGame b(kFirstBoss);
  b.start();
  global().maxhp[1] = 90;
  global().hp[1] = 45;
  // 45 is exactly half of 90, so the rule applies and the hit is 45 / 3 = 15, a third of the HP
  // left and not of the maximum. At 46 the full 25 comes back.
  EXPECT_EQ(bikeDamage(25, 0), 15);
  EXPECT_EQ(bikeDamage(25, 1), 25) << "only a hit on the leader's slot";
  global().hp[1] = 46;
  EXPECT_EQ(bikeDamage(25, 0), 25);
}

// Each turn: the compliment, then the bike's damage in that turn's ride.
TEST(FirstBoss, TheFirstComplimentWeakensTheBikeAndTheSecondRestoresIt) {
  BossGame b(kFirstBoss);
  b.start();
  std::vector<double> damage;
  for (int turn = 0; turn < 2; ++turn) {
    b.bossAct(kDadodi, 0, kCompliment);
    ASSERT_TRUE(b.confirmTextsUntil([&] { return b.game().world().exists<obj_dadodibike>(); }, 2000));
    // Read as soon as the bike appears, while it still exists. The wait after it carries the fight
    // back to the menus, where the next compliment can be chosen.
    damage.push_back(b.game().world().first<obj_dadodibike>()->damage);
    ASSERT_TRUE(b.confirmTextsUntil([&] { return b.inMenus(); }, 3000));
  }
  EXPECT_EQ(damage, (std::vector<double>{20, 25}));
}

TEST(FirstBoss, AfterThreeComplimentsTheNumbersTurnSidewaysAndAFourthGetsNoAnswer) {
  BossGame b(kFirstBoss);
  b.start();
  obj_dadodiboss* d = b.game().world().first<obj_dadodiboss>();
  for (int turn = 0; turn < 3; ++turn) {
    b.bossAct(kDadodi, 0, kCompliment);
    ASSERT_TRUE(b.confirmTextsUntil([&] { return b.inMenus(); }, 3000));
  }
  // Three compliments at 20 mercy each make 60, and the fourth must leave it there.
  EXPECT_EQ(battle().mercymod[0], 60);
  b.bossAct(kDadodi, 0, kCompliment);
  ASSERT_TRUE(b.confirmTextsUntil([&] { return engine::truthy(d->talked); }, 2000));
  EXPECT_EQ(battle().mercymod[0], 60) << "the fourth compliment gives no mercy";
  EXPECT_EQ(global().msg[0], scr_zq_get_lang_string("obj_dadodiboss_talk_3")) << "no answer to it";
  ASSERT_TRUE(b.stepUntil([&] { return b.game().world().exists<obj_dadodibike>(); }, 300));
  // The number is made by hand once the ride has begun, so no real hit is needed to see it turned
  // sideways.
  auto* number = b.game().world().create<obj_dmgwriter>(100, 100);
  b.step();
  EXPECT_EQ(number->spec, 1);
}

TEST(FirstBoss, HeldBackZaredMissesAndHeFlipsAside) {
  BossGame b(kFirstBoss);
  b.start();
  obj_dadodiboss* d = b.game().world().first<obj_dadodiboss>();
  b.bossAct(kDadodi, 0, kHoldBack);
  bool dodged = false;
  // The dodge may be over before the talk phase, so every frame is watched and a single sighting
  // is enough.
  b.onFrame = [&] { dodged = dodged || engine::req(d->state, enemystate::kDodge); };
  ASSERT_TRUE(b.confirmTextsUntil([&] { return engine::req(global().mnfight, mnfight::kTalk); }, 2000));
  EXPECT_EQ(battle().automiss[0], 1);
  EXPECT_EQ(global().monsterhp[0], global().monstermaxhp[0]) << "her strike dealt nothing";
  EXPECT_TRUE(dodged);
}

// ---- the prison fight

TEST(PrisonFight, NoMenuAndItsLinesChangeZaredsStanceAndBack) {
  BossGame b(kPrisonFight);
  b.start();
  obj_dadodiboss2* d = nullptr;
  ASSERT_TRUE(b.stepUntil([&] { return (d = b.game().world().first<obj_dadodiboss2>()) != nullptr; }));
  const engine::SpriteIndex armed = b.game().sprites().find("spr_zaredb_idle");
  const engine::SpriteIndex unarmed = b.game().sprites().find("spr_zaredb_idle_unarmed");
  std::vector<engine::SpriteIndex> stances;
  bool menu = false, skippable = false;
  b.onFrame = [&] {
    // The menu phase alone does not count as a menu; a hero must also have the turn in it.
    menu = menu || (engine::req(global().myfight, myfight::kMenus) && !engine::req(battle().charturn, kNoSlot));
    b.game().world().with<obj_writer>([&](obj_writer& w) { skippable = skippable || engine::truthy(w.skippable); });
    const obj_heroparent* zared = b.game().world().first<obj_herozared>();
    // A sprite is added only when it differs from the last one, which folds the whole fight into
    // three stances.
    if (zared && (stances.empty() || stances.back() != zared->idlesprite)) stances.push_back(zared->idlesprite);
  };
  ASSERT_TRUE(b.confirmTextsUntil([&] { return d->actcon >= 3; }, 20000));
  EXPECT_FALSE(menu) << "Zared alone never gets a menu";
  EXPECT_FALSE(skippable) << "her lines cannot be hurried";
  EXPECT_EQ(stances, (std::vector<engine::SpriteIndex>{armed, unarmed, armed}));
  EXPECT_EQ(global().monsterdf[0], -80);
}

TEST(PrisonFight, AWeakZaredMeetsGentlerFallingAndSideSpades) {
  BossGame b(kPrisonFight);
  b.start();
  // Each spawner once, by its pattern and its damage.
  std::vector<std::pair<double, double>> spawners;
  std::vector<engine::InstanceId> seen;
  b.onFrame = [&] {
    // Set again every frame so that neither hits nor healing can move Zared out of the weak range.
    global().hp[2] = 70;
    b.game().world().with<obj_dbulletcontroller>([&](obj_dbulletcontroller& s) {
      // A spawner lives for many frames, so it is noted by id and its damage is taken at first
      // sight.
      if (std::find(seen.begin(), seen.end(), s.id) != seen.end()) return;
      seen.push_back(s.id);
      spawners.emplace_back(s.type, s.damage);
    });
  };
  obj_dadodiboss2* d = b.game().world().first<obj_dadodiboss2>();
  ASSERT_TRUE(b.confirmTextsUntil([&] { return d->turns >= 4; }, 20000));
  using P = std::pair<double, double>;
  // Patterns 20 and 21 come with 12 damage, and the fourth spawner, pattern 24, with 20.
  EXPECT_EQ(spawners, (std::vector<P>{P{20, 12}, P{21, 12}, P{20, 12}, P{24, 20}}));
}

TEST(PrisonFight, AStrongZaredNeverBeatsHimAndTheFightEndsByTheEighthLine) {
  BossGame b(kPrisonFight);
  b.start();
  obj_dadodiboss2* d = b.game().world().first<obj_dadodiboss2>();
  ASSERT_NE(d, nullptr);
  battle().battleat[0] = 100;  // 800 and more a strike against his falling defence
  double lowest = global().monsterhp[0];
  b.onFrame = [&] {
    // Sampled only while the boss exists, so nothing written to the slot after he leaves can lower
    // the figure.
    if (b.game().world().exists<obj_dadodiboss2>()) lowest = std::min(lowest, global().monsterhp[0]);
  };
  // The wait also ends if he disappears, which fails quickly at the next check. Testing that first
  // keeps the condition from reading d once he is gone.
  ASSERT_TRUE(
      b.confirmTextsUntil([&] { return !b.game().world().exists<obj_dadodiboss2>() || d->actcon >= 3; }, 20000));
  ASSERT_TRUE(b.game().world().exists<obj_dadodiboss2>()) << "he was beaten before the eighth line";
  // Exactly 1 proves two things: the strikes were strong enough to reach the floor, and none went
  // below it.
  EXPECT_EQ(lowest, 1);
  EXPECT_EQ(global().monster[0], 1);
  EXPECT_EQ(d->turns, 7);
  const engine::Instance* cover = b.game().world().find(d->blackcover);
  ASSERT_NE(cover, nullptr);
  EXPECT_EQ(cover->depth, -10000);
  EXPECT_TRUE(b.game().world().exists<obj_battlecontroller>()) << "the battle waits for the prison scene";
  EXPECT_TRUE(b.logHas("obj_dadodibattle2_event is not here to take it on"));
}

}  // namespace
}  // namespace korvanith::boss_test
