// Writes the regular enemies' input scripts (tests/data/enemies/*.input) by
// playing their battles in the battle-test room through the menus with the
// keys recorded. The scripts are frame-exact, so they are written again
// whenever an enemy, the menus or the turn's timing change:
//   build/tests/game_tests --gtest_also_run_disabled_tests --gtest_filter='*WriteTheEnemyScripts*'
// then check that EnemyScripts still passes.
#include <fstream>
#include <functional>
#include <initializer_list>
#include <map>

#include "battle/battle_end.hpp"
#include "tests/game/enemies/enemy_fixture.hpp"
#include "tests/support/source_dir.hpp"

namespace korvanith::enemy_test {
namespace {

using battle_test::kConfirm;

const std::map<int, const char*> kKeyNames = {{battle_test::kRight, "right"},
                                              {battle_test::kLeft, "left"},
                                              {battle_test::kUp, "up"},
                                              {battle_test::kDown, "down"},
                                              {kConfirm, "z"}};

bool battleOver(engine::Game& game) {
  return !game.world().exists<obj_battlecontroller>() && !game.world().exists<obj_endbattle>();
}

// Plays encounter `encounter` with `play` and writes the keys it pressed.
void record(const std::string& name, double encounter, const std::string& what,
            const std::function<void(BattleGame&)>& play) {
  BattleGame b;
  std::vector<BattleGame::KeyEvent> keys;
  b.record = &keys;
  b.unhurt = false;  // the executable holds nothing up
  global().encounterno = encounter;
  b.start();
  b.step(10);                       // the menus take no press in the battle's first frames
  if (engine::req(encounter, 3)) {  // the practice battle opens on Ziriru's pages and bullets
    ASSERT_TRUE(b.confirmTextsUntil([&] { return b.inMenus(); }, 3000));
  }
  play(b);
  ASSERT_TRUE(b.confirmTextsUntil([&] { return battleOver(b.game()); }, 4000)) << name;
  b.setKey(kConfirm, false);
  const long frame = static_cast<long>(b.game().frame());
  if (keys.empty() || keys.back().frame != frame) keys.push_back({frame, kConfirm, false});
  const std::string command =
      "korvanith --headless --room room_battletest --set encounterno=" + std::to_string(static_cast<int>(encounter)) +
      " --input tests/data/enemies/" + name + ".input";
  std::ofstream out(std::string(KORVANITH_DATA_DIR) + "/tests/data/enemies/" + name + ".input");
  out << "# " << what << "\n# " << command << "\n";
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (i + 1 == keys.size()) out << "# The battle is over here.\n";
    out << keys[i].frame << " " << kKeyNames.at(keys[i].key) << " " << (keys[i].down ? "down" : "up") << "\n";
  }
}

// Each enemy in turn: its sparing act (entry `act` of its list) once, then
// SPARE until it has left.
void spareEach(BattleGame& b, double act) {
  for (std::size_t s = 0; s < 3; ++s) {
    if (!engine::req(global().monster[s], 1)) continue;
    b.act(static_cast<double>(s), act);
    while (engine::req(global().monster[s], 1)) {
      ASSERT_TRUE(b.confirmTextsUntil([&] { return b.inMenus() || engine::req(global().monster[s], 0); }, 3000));
      if (engine::req(global().monster[s], 0)) break;
      b.spare(static_cast<double>(s));
    }
  }
}

// The acts in `acts` (entries of the act list) on the enemy of slot 0, one
// a turn, then SPARE until it has left; members whose turn comes while an
// act is chosen spare it too.
void actsThenSpare(BattleGame& b, std::initializer_list<double> acts) {
  for (double act : acts) {
    ASSERT_TRUE(b.confirmTextsUntil([&] { return b.inMenus(); }, 3000));
    b.act(0, act);
  }
  while (engine::req(global().monster[0], 1)) {
    ASSERT_TRUE(b.confirmTextsUntil([&] { return b.inMenus() || engine::req(global().monster[0], 0); }, 3000));
    if (engine::req(global().monster[0], 0)) break;
    b.spare(0);
  }
}

// Dava defends while the enemy has more than half of its HP (the automatic
// Zared strikes it meanwhile), then strikes it on the bars' spot, before
// Zared's strike of that turn, until it falls: so the kills are his.
void fightEach(BattleGame& b) {
  for (std::size_t s = 0; s < 3; ++s) {
    while (engine::req(global().monster[s], 1)) {
      ASSERT_TRUE(b.confirmTextsUntil([&] { return b.inMenus() || engine::req(global().monster[s], 0); }, 3000));
      if (engine::req(global().monster[s], 0)) break;
      if (global().monsterhp[s] > global().monstermaxhp[s] / 2) {
        b.defend();
        continue;
      }
      b.fight(static_cast<double>(s));
      // The other members who choose (Ziriru) defend, so the strike is Dava's.
      b.step(2);
      while (b.inMenus()) {
        b.defend();
        b.step(2);
      }
      ASSERT_TRUE(b.strikeOnTheSpot());
    }
  }
}

// The practice battle's five lessons: FIGHT (a strike), DEFEND, Ziriru's
// lulling spell, ACT (the dummy act), SPARE.
void practiceLessons(BattleGame& b) {
  constexpr double kDummyAct = 1, kLull = 0;
  auto next = [&] { return b.confirmTextsUntil([&] { return b.inMenus() || battleOver(b.game()); }, 3000); };
  b.fight(0);
  ASSERT_TRUE(b.strikeOnTheSpot());
  ASSERT_TRUE(next());
  b.defend();
  ASSERT_TRUE(next());
  b.pressButton(button::kActOrMagic);  // Ziriru's TECH
  b.pickEntry(kLull);
  b.pickTarget(0);
  ASSERT_TRUE(next());
  b.act(0, kDummyAct);
  ASSERT_TRUE(next());
  b.spare(0);
}

// The FIGHT lesson's strike and then four more, until Ziriru gives up.
void practiceStrikes(BattleGame& b) {
  for (int strike = 0; strike < 5 && !battleOver(b.game()); ++strike) {
    b.fight(0);
    ASSERT_TRUE(b.strikeOnTheSpot());
    ASSERT_TRUE(b.confirmTextsUntil([&] { return b.inMenus() || battleOver(b.game()); }, 3000));
  }
}

TEST(EnemyScripts, DISABLED_WriteTheEnemyScripts) {
  record("dummy_spare", 3,
         "Ends the practice battle as Ziriru teaches it: strike the dummy, defend, Ziriru lulls it, the dummy act, "
         "then spare it; the soul steers away from the one bullet turn.",
         practiceLessons);
  record("dummy_fight", 3,
         "Ends the practice battle by fighting: Dava strikes the dummy in the FIGHT lesson and four times more, until "
         "Ziriru gives up; the soul steers away from the one bullet turn.",
         practiceStrikes);
  constexpr double kCompliment = 1;
  record("diamond_spare", 4,
         "Wins encounter 4 by sparing: compliment the diamond (its act 1), then spare it; the soul steers away from "
         "the bullets.",
         [&](BattleGame& b) { spareEach(b, kCompliment); });
  record("diamond_fight", 4,
         "Wins encounter 4 by fighting: Dava defends while the automatic Zared wears the diamond down, then "
         "strikes it on the bars' spot; the soul steers away from the bullets.",
         fightEach);
  record("diamonds_fight", 5,
         "Wins encounter 5 by fighting: Dava defends while the automatic Zared wears a diamond down, then "
         "strikes it on the bars' spot, one diamond after the other; the soul steers away from the bullets.",
         fightEach);
  constexpr double kShare = 2, kAgree = 3, kWait = 5;
  record("clubs_spare", 8,
         "Wins encounter 8 by sparing: Ziriru shares and agrees with the clubs enemy, Dava waits (40 mercy each), "
         "then it is spared; the soul steers away from the bullets.",
         [&](BattleGame& b) {
           actsThenSpare(b, {kShare, kAgree, kWait});
         });
  record("clubs_fight", 8,
         "Wins encounter 8 by fighting: Dava and Ziriru defend while the automatic Zared wears the clubs enemy down, "
         "then strike it on the bars' spot; the soul steers away from the bullets.",
         fightEach);
  constexpr double kSpareAct = 1;  // the diamond's compliment, the zirer's flattery, the head zirer's bow
  const struct {
    const char* name;
    double encounter;
    const char* what;
  } zirers[] = {{"zirer_diamond", 6, "a diamond and a zirer"},
                {"zirers", 9, "the three zirers of the ambush"},
                {"zirers_diamonds", 33, "two diamonds and a zirer"},
                {"head_zirers", 29, "two head zirers"},
                {"head_zirers_three", 30, "three head zirers"}};
  for (const auto& z : zirers) {
    const std::string n = std::to_string(static_cast<int>(z.encounter));
    record(std::string(z.name) + "_spare", z.encounter,
           "Wins encounter " + n + " by sparing " + z.what +
               ": each is spared after its act 1 has filled its mercy; the soul steers away from the bullets.",
           [&](BattleGame& b) { spareEach(b, kSpareAct); });
    record(std::string(z.name) + "_fight", z.encounter,
           "Wins encounter " + n + " by fighting " + z.what +
               ": Dava defends while the automatic Zared wears each down, then strikes it on the bars' spot; the "
               "soul steers away from the bullets.",
           fightEach);
  }
  constexpr double kJump = 1, kCrown = 2;
  record("checkers_crown", 7,
         "Wins encounter 7 by sparing: Ziriru crowns the small checkers (its act 2), Zared's scripted hit misses and "
         "it slides away spared.",
         [&](BattleGame& b) { b.act(0, kCrown); });
  record("checkers_jump", 7,
         "Wins encounter 7 in its scene with Zared (its act 1): Zared's scripted hit strikes the small checkers down.",
         [&](BattleGame& b) {
           b.act(0, kJump);
           b.step(2);
           while (b.inMenus()) {
             b.defend();
             b.step(2);
           }
         });
  record("checkers_fight", 7,
         "Wins encounter 7 by fighting: Dava strikes the small checkers on the bars' spot while Ziriru defends.",
         [&](BattleGame& b) {
           b.fight(0);
           b.step(2);
           while (b.inMenus()) {
             b.defend();
             b.step(2);
           }
           ASSERT_TRUE(b.strikeOnTheSpot());
         });
}

}  // namespace
}  // namespace korvanith::enemy_test
