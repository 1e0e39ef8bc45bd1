// The test enemies' particulars: the placeholder's acts that act at the end
// of the bullet phase, the earliest test enemy's two acts, and a battle that
// opens on the enemies' side.
#include "tests/game/battle/battle_fixture.hpp"

#include "battle/tables/encounter_table.hpp"
#include "battle/testing/test_enemies.hpp"
#include "battle/turn_scripts.hpp"
#include "frame/language/localization.hpp"
#include "frame/tables/data_tables.hpp"
#include "tests/support/source_dir.hpp"

namespace korvanith::battle_test {
namespace {


// Plays the test enemies through the real menus and phases, then reads the battle's shared state
// to see what each act left there. The placeholder tests use encounter 1 as it stands; the
// Monster1 fixture swaps that row for a single enemy before the game starts and restores the
// tables afterwards. Two tests call scr_ambush directly, which puts the battle on the enemies'
// side without a menu choice.
TEST(TestEnemies, CalmingThePlaceholderMakesItSpareableAfterItsBullets) {
  BattleGame b;
  b.start();
  b.act(0, kActCalm);
  ASSERT_TRUE(b.confirmTextsUntil([&] { return engine::req(global().mnfight, mnfight::kBullets); }));
  EXPECT_EQ(battle().mercymod[0], 0);
  ASSERT_TRUE(b.stepUntil([&] { return engine::req(b.controller()->reset, 1); }));
  EXPECT_EQ(battle().mercymod[0], 999);
  EXPECT_EQ(battle().mercymod[1], 0);
}

TEST(TestEnemies, PokingThePlaceholderTwiceChangesTheRecordOnce) {
  BattleGame b;
  b.start();
  b.act(0, kActPoke);
  ASSERT_TRUE(b.confirmTextsUntil([&] { return engine::req(global().myfight, myfight::kFightBars); }));
  EXPECT_EQ(battle().automiss[0], 1);
  const std::string comment = battle().monstercomment[0];
  EXPECT_NE(comment, " ");
  // Cleared by hand so that a second setting would show; the next act first plays on through the
  // enemies' turn to the menus.
  battle().automiss[0] = 0;
  b.act(0, kActPoke);
  ASSERT_TRUE(b.confirmTextsUntil([&] { return engine::req(global().myfight, myfight::kFightBars); }));
  EXPECT_EQ(battle().automiss[0], 0) << "the second use sets nothing";
  EXPECT_EQ(battle().monstercomment[0], comment);
}

// Encounter 1 with the earliest test enemy alone.
class Monster1 : public ::testing::Test {
 protected:
  // The row must be replaced before start, which opens the room whose battle is encounter 1. The
  // table is edited as a copy and then set whole, so the other encounters stay as they were.
  void SetUp() override {
    EncounterTable table = encounterTable();
    EncounterRow row;
    row.number = 1;
    row.slots[0] = {"obj_monster1", 1, {480, 110}};
    table.rows[1] = row;
    setEncounterTable(table);
    b.start();
  }
  // The encounter table outlives the test's game, so it is reloaded from the data files; otherwise
  // later tests would meet this enemy in encounter 1.
  void TearDown() override { reloadDataTables(KORVANITH_DATA_DIR); }
  BattleGame b;
};

TEST_F(Monster1, ItsFirstActShowsTheSpareableTextAtOnce) {
  b.act(0, 0);
  b.step(3);
  EXPECT_EQ(battle().mercymod[0], 120);
  EXPECT_EQ(global().msg[0], scr_zq_get_lang_string("obj_monster1_act_0_spareable"));
}

TEST_F(Monster1, ItsSecondActLastsFortyFramesWhateverItsText) {
  long began = -1, ended = -1;
  // Set before the act is chosen, because the act phase can begin during the frames that choosing
  // itself steps. It runs after every frame, so both ends are exact although the wait below looks
  // only every second frame.
  b.onFrame = [&] {
    const long frame = static_cast<long>(b.game().frame());
    if (began < 0 && engine::req(global().myfight, myfight::kAct)) began = frame;
    // The act ends on the bars, or on the victory when the strike spells
    // it called down have beaten the enemy.
    if (ended < 0 && began >= 0 && !engine::req(global().myfight, myfight::kAct)) ended = frame;
  };
  // The constant is the placeholder's, used here only for its value 1, the second entry of the
  // list.
  b.act(0, kActPoke);
  ASSERT_TRUE(b.confirmTextsUntil([&] { return ended >= 0; }));
  EXPECT_GE(ended - began, 40);
  EXPECT_LE(ended - began, 42);
  EXPECT_EQ(battle().chartarget[0], 0) << "it pointed the party at itself";
}

TEST_F(Monster1, WithNobodyToAimAtItAimsAtTheWholeParty) {
  b.step(2);
  global().charcantarget = {0, 0, 0};
  scr_ambush();
  b.step(2);
  auto* enemy = b.game().world().first<obj_monster1>();
  ASSERT_NE(enemy, nullptr);
  EXPECT_EQ(enemy->talked, 1);
  EXPECT_EQ(enemy->mytarget, kWholeParty);
}

TEST(TestEnemies, AnAmbushOpensWithTheBubblesBeforeAnyMenu) {
  BattleGame b;
  b.start();
  scr_ambush();
  // Read before any frame is stepped: the call itself must set the turn and both phases.
  EXPECT_EQ(battle().charturn, kNoSlot);
  EXPECT_EQ(global().mnfight, mnfight::kTalk);
  EXPECT_EQ(global().myfight, myfight::kEnemies);
  b.step(2);
  EXPECT_EQ(b.game().world().first<obj_placeholderenemy>()->talked, 1);
  // Nothing taps confirm here, so the bubbles have to give way to the bullets by themselves.
  ASSERT_TRUE(b.stepUntil([&] { return engine::req(global().mnfight, mnfight::kBullets); }));
  ASSERT_TRUE(b.stepUntil([&] { return b.inMenus(); }));
  EXPECT_EQ(battle().charturn, 0) << "the party's first turn comes after the enemies'";
}

}  // namespace
}  // namespace korvanith::battle_test
