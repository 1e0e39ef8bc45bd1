// Writes the battle-test room's input scripts (tests/data/battle/*.input)
// by playing their battles through the menus with the keys recorded. The
// scripts are frame-exact, so they are written again whenever the menus,
// the bars or the turn's timing change:
//   build/tests/game_tests --gtest_also_run_disabled_tests --gtest_filter='*WriteTheInputScripts*'
// then check that Inputs/ScriptedBattles still passes.
#include <fstream>
#include <map>

#include "battle/battle_end.hpp"
#include "tests/game/battle/battle_fixture.hpp"

namespace korvanith::battle_test {
namespace {

const std::map<int, const char*> kKeyNames = {
    {kRight, "right"}, {kLeft, "left"}, {kUp, "up"}, {kDown, "down"}, {kConfirm, "z"}};

bool battleOver(engine::Game& game) {
  return !game.world().exists<obj_battlecontroller>() && !game.world().exists<obj_endbattle>();
}

void write(const std::string& name, const std::string& what, const std::vector<BattleGame::KeyEvent>& keys,
           const std::string& last) {
  std::ofstream out(std::string(KORVANITH_DATA_DIR) + "/tests/data/battle/" + name + ".input");
  out << "# " << what << "\n";
  out << "# korvanith --headless --room room_battletest --input tests/data/battle/" << name << ".input\n";
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (i + 1 == keys.size() && !last.empty()) out << "# " << last << "\n";
    out << keys[i].frame << " " << kKeyNames.at(keys[i].key) << " " << (keys[i].down ? "down" : "up") << "\n";
  }
}

TEST(BattleScripts, DISABLED_WriteTheInputScripts) {
  {
    BattleGame b;
    std::vector<BattleGame::KeyEvent> keys;
    b.record = &keys;
    b.start();
    for (int enemy = 0; enemy < 2; ++enemy) {
      b.act(enemy, kActPoke);
      b.act(enemy, kActPraise);
      b.spare(enemy);
      ASSERT_TRUE(
          b.confirmTextsUntil([&] { return engine::req(global().monster[static_cast<std::size_t>(enemy)], 0); }));
    }
    ASSERT_TRUE(b.confirmTextsUntil([&] { return battleOver(b.game()); }));
    b.setKey(kConfirm, false);
    write("win",
          "Wins encounter 1: poke each placeholder (act 1, so that the automatic Zared misses it), praise it (act 2), "
          "then spare it; the soul dodges upwards.",
          keys, "The battle is over here.");
  }
  {
    BattleGame b;
    std::vector<BattleGame::KeyEvent> keys;
    b.record = &keys;
    b.start();
    for (int enemy = 0; enemy < 2; ++enemy) {
      b.act(enemy, kActShoo);
      ASSERT_TRUE(
          b.confirmTextsUntil([&] { return engine::req(global().monster[static_cast<std::size_t>(enemy)], 0); }));
    }
    ASSERT_TRUE(b.confirmTextsUntil([&] { return battleOver(b.game()); }));
    b.setKey(kConfirm, false);
    write("runaway", "Encounter 1's placeholders run away: shoo each one (act 4); the soul dodges upwards.", keys,
          "The battle is over here.");
  }
  {
    BattleGame b;
    std::vector<BattleGame::KeyEvent> keys;
    b.record = &keys;
    b.start();
    b.act(0, kActPoke);
    b.act(1, kActPoke);
    for (int enemy = 0; enemy < 2; ++enemy) {
      const auto e = static_cast<std::size_t>(enemy);
      while (engine::req(global().monster[e], 1)) {
        b.fight(enemy);
        ASSERT_TRUE(b.strikeOnTheSpot());
        ASSERT_TRUE(b.confirmTextsUntil([&] { return b.inMenus() || engine::req(global().monster[e], 0); }, 3000));
      }
    }
    ASSERT_TRUE(b.confirmTextsUntil([&] { return battleOver(b.game()); }));
    b.setKey(kConfirm, false);
    write("fight",
          "Wins encounter 1 by fighting: poke both placeholders (act 1, so that the automatic Zared misses them), "
          "then Dava strikes each on the bars' spot until it falls; the soul dodges upwards.",
          keys, "The battle is over here.");
  }
  {
    BattleGame b;
    std::vector<BattleGame::KeyEvent> keys;
    b.record = &keys;
    b.dodge = false;
    b.start();
    auto fallen = [&] { return b.game().roomName() == "room_gameover"; };
    b.act(0, kActPoke);
    while (!fallen()) {
      ASSERT_TRUE(b.confirmTextsUntil([&] { return b.inMenus() || fallen(); }, 3000));
      if (fallen()) break;
      b.defend();
    }
    b.setKey(kConfirm, false);
    write("lose",
          "Loses encounter 1: Dava pokes the first placeholder (so that the automatic Zared misses it), then defends "
          "every turn, and the soul never moves.",
          keys, "Nothing more is pressed; this last line keeps a headless run going until the party has fallen.");
  }
}

}  // namespace
}  // namespace korvanith::battle_test
