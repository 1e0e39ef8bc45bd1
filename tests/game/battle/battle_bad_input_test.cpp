// Battles given what their tables do not hold, and a battle held with no one
// to release it: each is logged and, where it can be, the battle goes on.
#include <algorithm>

#include "battle/battle_end.hpp"
#include "battle/display/battle_text.hpp"
#include "battle/tables/encounter_table.hpp"
#include "battle/turn_scripts.hpp"
#include "dialogue/writer/obj_writer.hpp"
#include "frame/language/localization.hpp"
#include "frame/tables/data_tables.hpp"
#include "tests/game/battle/battle_fixture.hpp"
#include "tests/support/source_dir.hpp"

namespace korvanith::battle_test {
namespace {

bool battleOver(engine::Game& game) {
  return !game.world().exists<obj_battlecontroller>() && !game.world().exists<obj_endbattle>();
}

TEST(BattleBadInput, AnEncounterOutsideTheTableIsLoggedAndCanBeLeft) {
  BattleGame b;  // its boot reads the shipped tables
  // Encounter 41 is fought as encounter 0, here one whose enemy object the
  // game does not have: its slots stay empty.
  EncounterTable table = encounterTable();
  for (EncounterSlot& slot : table.rows[0].slots) slot.object = "obj_notinthegame";
  setEncounterTable(table);
  global().encounterno = 41;
  b.start();
  EXPECT_TRUE(b.logHas("encounter 41.000000 has no row")) << ::testing::PrintToString(b.log());
  EXPECT_TRUE(b.logHas("names no enemy object"));
  EXPECT_EQ(global().monster[0] + global().monster[1] + global().monster[2], 0);
  b.defend();
  EXPECT_TRUE(b.confirmTextsUntil([&] { return battleOver(b.game()); }));
}

TEST(BattleBadInput, AnEnemyTypeOutsideTheTableIsLoggedAndTheTurnsGoOn) {
  BattleGame b;  // its boot reads the shipped tables
  EncounterTable table = encounterTable();
  EncounterRow row;
  row.number = 60;
  row.slots[0] = {"obj_placeholderenemy", 24, {540, 160}};
  table.rows[60] = row;
  setEncounterTable(table);
  global().encounterno = 60;
  b.start();
  EXPECT_TRUE(b.logHas("enemy type 24 (slot 0) has no row")) << ::testing::PrintToString(b.log());
  // The empty record has 0 HP, which any strike ends: the automatic Zared
  // sits out, so that the turns go on.
  global().charmove[1] = 0;
  b.defend();
  EXPECT_TRUE(b.confirmTextsUntil([&] { return engine::req(global().mnfight, mnfight::kBullets); }));
  EXPECT_TRUE(b.confirmTextsUntil([&] { return b.inMenus(); })) << "the next turn starts";
  reloadDataTables(KORVANITH_DATA_DIR);
}

// A panel text whose key is missing (an empty page, first or later) closes
// with a short line instead of waiting for ever.
TEST(BattleBadInput, AnEmptyPanelPageEndsTheTextInsteadOfHoldingTheBattle) {
  for (int emptyPage : {0, 1}) {
    SCOPED_TRACE(emptyPage);
    BattleGame b;
    b.start();
    b.step(2);
    global().msg[0] = emptyPage == 0 ? "" : "* A first page./";
    global().msg[1] = "";
    global().msg[2] = "* Never shown./%";
    obj_writer* w = scr_battletext_default();
    const engine::InstanceId id = w->id;
    EXPECT_TRUE(b.logHas("a panel text has an empty page"));
    EXPECT_EQ(global().msg[static_cast<std::size_t>(emptyPage)], scr_zq_get_lang_string("enemy_missing_line"));
    for (int i = 0; i < 200 && b.alive(id); ++i) {
      b.press(gametest::keys::kConfirm);
      b.step();
    }
    EXPECT_FALSE(b.alive(id)) << "the text closes";
  }
}

TEST(BattleBadInput, AnActOutsideTheEnemysActsIsLoggedAndTheTurnGoesOn) {
  BattleGame b;
  b.start();
  b.step(2);
  auto* enemy = b.game().world().first<obj_monsterparent>();
  enemy->acting = 9;
  battle().acting[0] = 1;
  scr_endturn();
  ASSERT_EQ(global().myfight, myfight::kAct);
  b.step();
  EXPECT_TRUE(b.logHas("has no act 8")) << ::testing::PrintToString(b.log());
  EXPECT_EQ(global().myfight, myfight::kFightBars);
}

TEST(BattleBadInput, AHeldTurnIsLoggedOnceAfterTenSeconds) {
  BattleGame b;
  b.start();
  b.defend();
  ASSERT_TRUE(b.confirmTextsUntil([&] { return engine::req(global().mnfight, mnfight::kBullets); }));
  b.controller()->noreturn = 1;  // and nobody arms alarm 2
  ASSERT_TRUE(b.stepUntil([&] { return engine::req(b.controller()->reset, 1); }));
  auto stalls = [&] {
    return std::count_if(b.log().begin(), b.log().end(), [](const std::string& l) {
      return l.find("no progress for 10 seconds") != std::string::npos;
    });
  };
  b.step(299);
  EXPECT_EQ(stalls(), 0);
  b.step(2);
  EXPECT_EQ(stalls(), 1);
  b.step(600);
  EXPECT_EQ(stalls(), 1) << "one line for one hold";
  EXPECT_FALSE(b.inMenus()) << "the hold itself is kept";
  b.controller()->noreturn = 0;
  b.controller()->alarm[2] = 3;
  EXPECT_TRUE(b.stepUntil([&] { return b.inMenus(); }, 10));
}

}  // namespace
}  // namespace korvanith::battle_test
