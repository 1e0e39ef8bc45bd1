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
#include "tests/support/source_dir.hpp"

namespace korvanith::battle_test {
namespace {

const std::map<int, const char*> kKeyNames = {
    {kRight, "right"}, {kLeft, "left"}, {kUp, "up"}, {kDown, "down"}, {kConfirm, "z"}};

bool battleOver(engine::Game& game) {
  return !game.world().exists<obj_battlecontroller>() && !game.world().exists<obj_endbattle>();
}

// Lets go of confirm, with a line in this frame even when it was up, so that
// a run of the script lasts until here.
void endHere(BattleGame& b, std::vector<BattleGame::KeyEvent>& keys) {
  b.setKey(kConfirm, false);
  const long frame = static_cast<long>(b.game().frame());
  if (keys.empty() || keys.back().frame != frame) keys.push_back({frame, kConfirm, false});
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
    b.unhurt = false;  // the executable holds nothing up
    b.start();
    for (int enemy = 0; enemy < 2; ++enemy) {
      b.act(enemy, kActPoke);
      b.act(enemy, kActPraise);
      b.spare(enemy);
      ASSERT_TRUE(
          b.confirmTextsUntil([&] { return engine::req(global().monster[static_cast<std::size_t>(enemy)], 0); }));
    }
    ASSERT_TRUE(b.confirmTextsUntil([&] { return battleOver(b.game()); }));
    endHere(b, keys);
    write("win",
          "Wins encounter 1: poke each placeholder (act 1, so that the automatic Zared misses it), praise it (act 2), "
          "then spare it; the soul steers away from the bullets.",
          keys, "The battle is over here.");
  }
  {
    BattleGame b;
    std::vector<BattleGame::KeyEvent> keys;
    b.record = &keys;
    b.unhurt = false;  // the executable holds nothing up
    b.start();
    for (int enemy = 0; enemy < 2; ++enemy) {
      b.act(enemy, kActShoo);
      ASSERT_TRUE(
          b.confirmTextsUntil([&] { return engine::req(global().monster[static_cast<std::size_t>(enemy)], 0); }));
    }
    ASSERT_TRUE(b.confirmTextsUntil([&] { return battleOver(b.game()); }));
    endHere(b, keys);
    write("runaway",
          "Encounter 1's placeholders run away: shoo each one (act 4); the soul steers away from the bullets.", keys,
          "The battle is over here.");
  }
  {
    BattleGame b;
    std::vector<BattleGame::KeyEvent> keys;
    b.record = &keys;
    b.unhurt = false;  // the executable holds nothing up
    b.start();
    b.act(0, kActPoke);
    b.act(1, kActPoke);
    for (int enemy = 0; enemy < 2; ++enemy) {
      const auto e = static_cast<std::size_t>(enemy);
      while (engine::req(global().monster[e], 1)) {
        b.fight(enemy);
        ASSERT_TRUE(b.strikeOnTheSpot());
        ASSERT_TRUE(b.confirmTextsUntil([&] { return b.inMenus() || engine::req(global().monster[e], 0); }, 3000))
            << "the party fell";
      }
    }
    ASSERT_TRUE(b.confirmTextsUntil([&] { return battleOver(b.game()); }));
    endHere(b, keys);
    write("fight",
          "Wins encounter 1 by fighting: poke both placeholders (act 1, so that the automatic Zared misses them), "
          "then Dava strikes each on the bars' spot until it falls; the soul steers away from the bullets.",
          keys, "The battle is over here.");
  }
  // Dava pokes the first placeholder (so that the automatic Zared misses
  // it), then defends every turn; the soul dodges through the first
  // `dodged` + 1 bullet phases, then stands still until the party falls.
  auto lose = [](int dodged, const std::string& name, const std::string& what) {
    BattleGame b;
    std::vector<BattleGame::KeyEvent> keys;
    b.record = &keys;
    b.unhurt = false;
    b.dodge = dodged > 0;
    b.start();
    auto fallen = [&] { return b.game().roomName() == "room_gameover"; };
    b.act(0, kActPoke);
    for (int turn = 0; !fallen(); ++turn) {
      ASSERT_TRUE(b.confirmTextsUntil([&] { return b.inMenus() || fallen(); }, 3000));
      ASSERT_FALSE(fallen() && turn < dodged) << "the party fell while the soul dodged";
      if (fallen()) break;
      if (turn >= dodged) b.dodge = false;
      b.defend();
    }
    endHere(b, keys);
    write(name, what, keys,
          "Nothing more is pressed; this last line keeps a headless run going until the party has fallen.");
  };
  lose(0, "lose",
       "Loses encounter 1: Dava pokes the first placeholder (so that the automatic Zared misses it), then defends "
       "every turn, and the soul never moves.");
  lose(2, "dodge_then_fall",
       "Loses encounter 1: Dava pokes the first placeholder, then defends every turn; the soul steers away from the "
       "bullets (and grazes them) for three turns, then stands still until the party falls.");
}

}  // namespace
}  // namespace korvanith::battle_test
