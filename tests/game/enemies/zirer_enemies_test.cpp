// The zirer enemies: the heart enemy's and the head zirer's acts with their
// effects on every enemy of the battle, the head zirer's walk off after
// Zared's first two scoldings in the game, its one ring spawner a turn,
// their talk in the heart bubble, the spinning heart of a zirer alone, and
// the first turn handed to the ambush scene (a stand-in here, until the
// story builds it) only when heroes 1 and 2 were not hurt.
#include <ostream>

#include "battle/patterns/obj_dbulletcontroller.hpp"
#include "dialogue/writer/obj_writer.hpp"
#include "enemies/suit_bullets/heart_bullets.hpp"
#include "enemies/zirer/obj_headhethra.hpp"
#include "enemies/zirer/obj_heartenemy.hpp"
#include "frame/state/flags.hpp"
#include "tests/game/enemies/enemy_fixture.hpp"

namespace korvanith::enemy_test {
namespace {

// Encounter numbers: a diamond in slot 0 with a heart enemy in slot 1, three heart enemies, then
// two and three heads.
constexpr double kDiamondAndZirer = 6, kZirerAmbush = 9, kTwoHeads = 29, kThreeHeads = 30;
// Entries of the heart enemy's act list. The heads have their own list below, so 2 and 3 name
// different acts there.
constexpr double kCheck = 1, kFlatter = 2, kCheer = 3, kDanceOrTease = 4;
constexpr double kBow = 2, kScold = 3;

// One act and its effect on the three slots. The expected mercy is given slot by slot, to tell an
// act that touches its target from one that touches the whole battle.
struct ActCase {
  const char* name;
  double encounter, plot;
  std::size_t slot;  // the acted-on enemy
  double acting;
  double mercy[3];  // every slot's mercy afterwards
  double automiss;  // every slot's automiss afterwards
  double cancel;    // the acted-on enemy's battlecancel afterwards
};

void PrintTo(const ActCase& c, std::ostream* out) { *out << c.name; }

class ZirerActs : public ::testing::TestWithParam<ActCase> {};

// `plot` is set after the battle is built and before the act is chosen, so the act reads the
// case's value.
TEST_P(ZirerActs, TouchTheEnemiesAsTheySay) {
  const ActCase& c = GetParam();
  EnemyBattle b(c.encounter);
  global().plot = c.plot;
  b.actThrough(c.slot, c.acting);
  for (std::size_t s = 0; s < 3; ++s) {
    EXPECT_EQ(battle().mercymod[s], c.mercy[s]) << "slot " << s;
    EXPECT_EQ(battle().automiss[s], c.automiss) << "slot " << s;
  }
  EXPECT_EQ(b.enemy(c.slot)->battlecancel, c.cancel);
}

// Entry 4 is the pair to watch: at plot 40 it is the dance, which sets the automiss and no mercy;
// at 150 it is the tease, which gives mercy to three slots, even the one the two-enemy battle
// leaves empty. Flattering and bowing fill their target's mercy and set its `battlecancel` to 1.
INSTANTIATE_TEST_SUITE_P(
    Acts, ZirerActs,
    ::testing::Values(
        ActCase{"heart_check", kZirerAmbush, 40, 0, kCheck, {0, 0, 0}, 0, 0},
        ActCase{"heart_flatter", kZirerAmbush, 40, 1, kFlatter, {0, 100, 0}, 0, 1},
        ActCase{"heart_cheer_everyone", kZirerAmbush, 40, 0, kCheer, {100, 100, 100}, 0, 0},
        ActCase{"heart_dance_before_the_castle", kZirerAmbush, 40, 2, kDanceOrTease, {0, 0, 0}, 1, 0},
        ActCase{"heart_tease_from_the_castle", kDiamondAndZirer, 150, 1, kDanceOrTease, {100, 100, 100}, 0, 0},
        ActCase{"head_check", kThreeHeads, 160, 0, kCheck, {0, 0, 0}, 0, 0},
        ActCase{"head_bow", kThreeHeads, 160, 1, kBow, {0, 100, 0}, 0, 1}),
    [](const auto& p) { return std::string(p.param.name); });

// The flattery gives 100 and a `battlecancel` of 1; it is the end of the bullet phase that turns
// this into 999, so the test plays the turn through.
TEST(HeartEnemy, FlatteredItIsFullySpareableAfterTheBullets) {
  EnemyBattle b(kZirerAmbush);
  b.benchZared();
  b.actThrough(0, kFlatter);
  b.toNextTurn();
  EXPECT_EQ(battle().mercymod[0], 999);
}

TEST(HeartEnemy, ItsDanceReadsOtherwiseAmongOthers) {
  EnemyBattle b(kDiamondAndZirer);
  // The act is performed but its pages are not confirmed, so its first page is still in `msg[0]`.
  // The dancer is in slot 1, yet the remark checked is that of the diamond in slot 0.
  b.performAct(1, kDanceOrTease);
  EXPECT_EQ(global().msg[0], text("obj_heartenemy_act_dance_many"));
  EXPECT_EQ(battle().monstercomment[0], text("obj_heartenemy_remark_dazzled"));
}

TEST(HeartEnemy, ItTalksInTheHeartBubbleAndItGoesBeforeTheAttack) {
  EnemyBattle b(kZirerAmbush);
  b.benchZared();
  b.actThrough(0, kFlatter);
  ASSERT_TRUE(b.confirmTextsUntil([&] { return engine::req(global().mnfight, mnfight::kTalk); }));
  b.step();
  int bubbles = 0;
  b.game().world().with<obj_heartblcon>([&](obj_heartblcon& bubble) {
    ++bubbles;
    // The bubble stands 100 to the left of its speaker, which is how the flattered enemy's bubble
    // is told from the other two.
    if (bubble.x == b.enemy(0)->x - 100) {
      EXPECT_EQ(bubble.sprite_index, b.game().sprites().find("spr_zirer_answer_0")) << "it answers the flattery";
    }
  });
  EXPECT_EQ(bubbles, 3);
  EXPECT_FALSE(b.game().world().exists<obj_writer>()) << "no words";
  ASSERT_TRUE(b.stepUntil([&] { return engine::req(global().mnfight, mnfight::kBullets); }, 200));
  // The bubbles are looked for one frame into the bullet phase, not in the frame it opens.
  b.step();
  EXPECT_FALSE(b.game().world().exists<obj_heartblcon>());
}

// `leave` does two jobs: it is how many enemies are taken out from slot 0 upwards, and so also the
// slot of the first one left, which the test then acts on.
struct AttackCase {
  const char* name;
  double encounter;
  int leave;  // enemies of the battle taken out before the turn
  bool spinning;
  double length;
};

void PrintTo(const AttackCase& c, std::ostream* out) { *out << c.name; }

class ZirerAttacks : public ::testing::TestWithParam<AttackCase> {};

TEST_P(ZirerAttacks, SpinAloneAndRingInCompany) {
  const AttackCase& c = GetParam();
  EnemyBattle b(c.encounter);
  b.benchZared();
  for (int s = 0; s < c.leave; ++s) {
    // The slot is marked empty and the object destroyed together; either one alone would leave the
    // battle's record and its world in disagreement about who is there.
    global().monster[static_cast<std::size_t>(s)] = 0;
    b.enemy(static_cast<std::size_t>(s))->destroy();
  }
  b.step();
  b.actThrough(static_cast<std::size_t>(c.leave), kCheck);
  // The wait stops in the frame of the attack, so `turntimer` still holds the full length below.
  ASSERT_TRUE(b.stepUntil([&] { return engine::req(b.enemy(static_cast<std::size_t>(c.leave))->attacked, 1); }, 600));
  EXPECT_EQ(b.game().world().exists<obj_spinheart>(), c.spinning);
  EXPECT_EQ(battle().turntimer, c.length);
}

// With `leave` at 1 the enemy in slot 1 is alone and spins its heart; with 0 there is company and
// no spinning heart. The length does not follow from that: the heart enemy has 140 both alone and
// beside the diamond, but 100 among three, and the heads have 180 either way.
INSTANTIATE_TEST_SUITE_P(Attacks, ZirerAttacks,
                         ::testing::Values(AttackCase{"heart_alone", kDiamondAndZirer, 1, true, 140},
                                           AttackCase{"heart_with_the_diamond", kDiamondAndZirer, 0, false, 140},
                                           AttackCase{"hearts_of_the_ambush", kZirerAmbush, 0, false, 100},
                                           AttackCase{"head_alone", kTwoHeads, 1, true, 180},
                                           AttackCase{"heads_together", kTwoHeads, 0, false, 180}),
                         [](const auto& p) { return std::string(p.param.name); });

// Two or three heads attack in the same turn, yet one spawner of type 33 must serve them. Its
// ratio depends on how many there are: 1.0 for three, 1.1 for two.
TEST(HeadZirer, HeadsShareOneRingSpawnerWithTheirRatio) {
  for (const auto& [encounter, ratio] : {std::pair{kThreeHeads, 1.0}, std::pair{kTwoHeads, 1.1}}) {
    EnemyBattle b(encounter);
    b.benchZared();
    b.actThrough(0, kCheck);
    ASSERT_TRUE(b.stepUntil([&] { return engine::req(b.enemy(0)->attacked, 1); }, 600));
    b.step();
    EXPECT_EQ(b.game().world().count<obj_dbulletcontroller>(), 1) << encounter;
    obj_dbulletcontroller* rings = b.game().world().first<obj_dbulletcontroller>();
    ASSERT_NE(rings, nullptr);
    EXPECT_EQ(rings->type, 33);
    // 1.1 has no exact binary form, so the ratio is compared within a tiny margin.
    EXPECT_NEAR(rings->ratio, ratio, 1e-9) << encounter;
  }
}

// Slots 0 and 1 are scolded in separate turns and raise the flag to 1 and then 2, each head
// leaving. The third scolding finds the flag at 2, and slot 2 stays with 100 of its own and 100
// more from the mercy given to everyone.
TEST(HeadZirer, ZaredsFirstTwoScoldingsMakeItWalkOffAndTheThirdSparesEveryone) {
  EnemyBattle b(kThreeHeads);
  b.benchZared();
  for (int scolding = 0; scolding < 2; ++scolding) {
    const std::size_t s = static_cast<std::size_t>(scolding);
    obj_regularenemy* head = b.enemy(s);
    // The id is taken before the act because the head is destroyed on leaving; asking the world
    // for the id is the way to see that it has gone.
    const engine::InstanceId id = head->id;
    b.performAct(s, kScold);
    EXPECT_EQ(battle().mercymod[s], 100) << "its own mercy is filled even as it leaves";
    ASSERT_TRUE(b.confirmTextsUntil([&] { return !b.game().world().find(id); }, 3000)) << scolding;
    EXPECT_EQ(global().monster[s], 0);
    // The fate stays 0, so a head that walks off is neither a kill nor a spare for whatever reads
    // the flag later.
    EXPECT_EQ(global().flag[flags::kEnemyFateBase + s], 0) << "no outcome is recorded";
    EXPECT_EQ(global().flag[flags::kHeadZirerZaredActs], scolding + 1);
    b.toNextTurn();
  }
  b.actThrough(2, kScold);
  EXPECT_EQ(global().monster[2], 1) << "the third one stays";
  EXPECT_EQ(battle().mercymod[2], 200) << "its own, then everyone's";
}

TEST(HeadZirer, TheLastOneWalkingOffWinsTheBattleWithNoOutcome) {
  EnemyBattle b(kTwoHeads);
  b.benchZared();
  // The other head is taken out by hand first, so the one scolded is the last and its leaving must
  // end the battle.
  global().monster[1] = 0;
  b.enemy(1)->destroy();
  b.step();
  b.performAct(0, kScold);
  ASSERT_TRUE(b.confirmTextsUntil([&] { return !b.game().world().exists<obj_battlecontroller>(); }, 4000));
  EXPECT_EQ(global().flag[flags::kLastBattleOutcome], 0);
}

// The count is kept in a flag and so lasts beyond one battle: set to 3 beforehand, it makes the
// first scolding of this fight act like a late one. The target gets 100 twice, the other head 100
// once, and the count still goes up to 4.
TEST(HeadZirer, FromTheThirdScoldingInTheGameNobodyLeaves) {
  EnemyBattle b(kTwoHeads);
  global().flag[flags::kHeadZirerZaredActs] = 3;
  b.actThrough(0, kScold);
  EXPECT_EQ(global().monster[0], 1);
  EXPECT_EQ(battle().mercymod[0], 200);
  EXPECT_EQ(battle().mercymod[1], 100);
  EXPECT_EQ(global().flag[flags::kHeadZirerZaredActs], 4);
}

// One first turn. `con` is 15 when the scene was given the turn and 0 when it was left alone;
// without a scene it is not checked.
struct AmbushCase {
  const char* name;
  bool scene;
  bool hurt;   // hero 1 lost HP in the first turn
  double con;  // the scene's `con` after the first bullet phase
  double noreturn;
};

void PrintTo(const AmbushCase& c, std::ostream* out) { *out << c.name; }

class ZirerAmbush : public ::testing::TestWithParam<AmbushCase> {};

TEST_P(ZirerAmbush, TheFirstTurnGoesToTheSceneWhenNobodyWasHurt) {
  const AmbushCase& c = GetParam();
  EnemyBattle b(kZirerAmbush);
  b.benchZared();
  AmbushSceneStandIn* scene = c.scene ? b.game().world().create<AmbushSceneStandIn>(0, 0) : nullptr;
  // The HP is taken away before the bullet phase, since the choice between the scene and a normal
  // return is made as that phase ends.
  if (c.hurt) global().hp[1] -= 10;
  b.actThrough(0, kCheck);
  ASSERT_TRUE(b.stepUntil([&] { return engine::req(global().mnfight, mnfight::kBullets); }, 600));
  ASSERT_TRUE(b.stepUntil([&] { return battle().turntimer <= 0; }, 600));
  // One more frame after the timer runs out lets the end of the turn be handled before the scene
  // and the controller are read.
  b.step();
  if (scene) {
    EXPECT_EQ(scene->con, c.con);
  }
  EXPECT_EQ(b.controller()->noreturn, c.noreturn);
  // The first turn is used up for all three enemies whatever the case, so a hurt hero does not put
  // the scene off to a later turn.
  for (std::size_t s = 0; s < 3; ++s) EXPECT_EQ(dynamic_cast<obj_zirerparent*>(b.enemy(s))->firstturn, 1);
  if (engine::req(c.noreturn, 1)) {
    // The scene ends the turn itself, as the story's will.
    b.controller()->noreturn = 0;
    // With `noreturn` set the controller would not come back to the menus by itself. Clearing it
    // and starting the alarm ends the turn, and 16 moves the scene on from the 15 it was handed.
    b.controller()->alarm[2] = 21;
    if (scene) scene->con = 16;
  }
  b.toNextTurn();
  EXPECT_EQ(b.controller()->noreturn, 0);
  // The same path is played a second time; `firstturn` is now 1, so even an unhurt party with the
  // scene present must get a normal turn.
  b.actThrough(0, kCheck);
  ASSERT_TRUE(b.stepUntil([&] { return engine::req(global().mnfight, mnfight::kBullets); }, 600));
  ASSERT_TRUE(b.stepUntil([&] { return battle().turntimer <= 0; }, 600));
  b.step();
  EXPECT_EQ(b.controller()->noreturn, 0) << "a later turn never goes to the scene";
}

// The three cases turn off one condition at a time: the scene takes the turn when it is there and
// nobody was hurt, and either a lost 10 HP or no scene leaves `noreturn` at 0.
INSTANTIATE_TEST_SUITE_P(FirstTurn, ZirerAmbush,
                         ::testing::Values(AmbushCase{"unhurt_with_the_scene", true, false, 15, 1},
                                           AmbushCase{"hurt_with_the_scene", true, true, 0, 0},
                                           AmbushCase{"without_the_scene", false, false, 0, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

// `fate` is written before the hit and tells who struck: 0 for Dava, 5 for Zared acting by
// himself.
struct KillCase {
  const char* name;
  double fate;
  double kills, autoKills;
};

void PrintTo(const KillCase& c, std::ostream* out) { *out << c.name; }

class HeartKills : public ::testing::TestWithParam<KillCase> {};

TEST_P(HeartKills, RaiseItsOwnCounters) {
  const KillCase& c = GetParam();
  EnemyBattle b(kDiamondAndZirer);
  // The heart enemy is in slot 1 of this encounter, so its fate is one past the base flag.
  global().flag[flags::kEnemyFateBase + 1] = c.fate;
  b.hit(1, 500);
  b.step();
  EXPECT_EQ(global().flag[flags::kHeartKills], c.kills);
  EXPECT_EQ(global().flag[flags::kHeartAutoKills], c.autoKills);
}

// An automatic kill raises both counters, so the second counts a part of the first and the two
// must not be added together.
INSTANTIATE_TEST_SUITE_P(Kills, HeartKills,
                         ::testing::Values(KillCase{"by_dava", 0, 1, 0}, KillCase{"by_automatic_zared", 5, 1, 1}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace korvanith::enemy_test
