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
#include <utility>

#include "battle/battle_end.hpp"
#include "enemies/vediva/obj_vediva_enemy.hpp"
#include "tests/game/enemies/enemy_fixture.hpp"
#include "tests/support/source_dir.hpp"

namespace korvanith::enemy_test {
namespace {

using battle_test::kConfirm;
constexpr int kMenuKey = 'C';

const std::map<int, const char*> kKeyNames = {{battle_test::kRight, "right"},
                                              {battle_test::kLeft, "left"},
                                              {battle_test::kUp, "up"},
                                              {battle_test::kDown, "down"},
                                              {kConfirm, "z"},
                                              {kMenuKey, "c"}};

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

// Every further member of the party defends this turn, so that the leader's
// command is the turn's only one.
void othersDefend(BattleGame& b) {
  for (int member = 1; member < 3; ++member) {
    if (!b.stepUntil([&] { return b.inMenus() || b.game().world().exists<obj_attackpress>(); }, 60)) return;
    if (b.game().world().exists<obj_attackpress>() || engine::req(battle().charturn, 0)) return;
    b.defend();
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

// With Ziriru's act that makes the automatic Zared miss every enemy first;
// then, enemy by enemy, Dava's sparing act (or SPARE, once its mercy is
// full) and Ziriru's SPARE in the same turn, until it has left.
void hideThenSpare(BattleGame& b, double hideAct, double spareAct) {
  b.act(0, hideAct);
  for (std::size_t s = 0; s < 3; ++s) {
    while (engine::req(global().monster[s], 1)) {
      ASSERT_TRUE(b.confirmTextsUntil([&] { return b.inMenus() || engine::req(global().monster[s], 0); }, 3000));
      if (engine::req(global().monster[s], 0)) break;
      if (battle().mercymod[s] < 100)
        b.act(static_cast<double>(s), spareAct);
      else
        b.spare(static_cast<double>(s));
      b.step(2);
      if (b.inMenus() && !engine::req(battle().charturn, 0)) b.spare(static_cast<double>(s));
    }
  }
}

// The automatic Zared fights alone: every other member defends every turn
// until no enemy is left.
void zaredFights(BattleGame& b) {
  auto anyLeft = [] { return scr_monsterpop() > 0; };
  while (anyLeft()) {
    ASSERT_TRUE(b.confirmTextsUntil([&] { return b.inMenus() || !anyLeft(); }, 3000));
    if (!anyLeft()) break;
    b.defend();
  }
}

// Each diverav in turn: Dava blows at it (its act 1) while the others defend,
// confirm tapped every second frame through the press window until it is
// clean, then SPARE until it has left.
void blowEach(BattleGame& b) {
  constexpr double kBlow = 1;
  for (std::size_t s = 0; s < 3; ++s) {
    if (!engine::req(global().monster[s], 1)) continue;
    b.act(static_cast<double>(s), kBlow);
    othersDefend(b);
    ASSERT_TRUE(b.stepUntil([] { return engine::req(global().myfight, myfight::kAct); }, 200));
    for (int f = 0; f < 100 && engine::req(global().myfight, myfight::kAct); ++f) b.tap(kConfirm);
    while (engine::req(global().monster[s], 1)) {
      ASSERT_TRUE(b.confirmTextsUntil([&] { return b.inMenus() || engine::req(global().monster[s], 0); }, 3000));
      if (engine::req(global().monster[s], 0)) break;
      b.spare(static_cast<double>(s));
      othersDefend(b);
    }
  }
}

constexpr double kZiriru = 3;

// Whether the member whose command is being chosen is Ziriru.
bool ziriruChooses() {
  const double slot = battle().charturn;
  return slot >= 0 && slot < 3 && engine::req(global().char_[static_cast<std::size_t>(slot)], kZiriru);
}

// Three diveravs outlast a party that blows and spares them one at a time:
// each turn Dava blows the dust off the next dusty one (or spares the last)
// and Ziriru spares one already clean, so two are dealt with in each turn.
void blowWhileZiriruSpares(BattleGame& b) {
  constexpr double kBlow = 1;
  auto firstAlive = [](bool clean) {
    for (std::size_t s = 0; s < 3; ++s)
      if (engine::req(global().monster[s], 1) && (battle().mercymod[s] >= 100) == clean) return static_cast<int>(s);
    return -1;
  };
  auto anyLeft = [] { return scr_monsterpop() > 0; };
  while (anyLeft()) {
    ASSERT_TRUE(b.confirmTextsUntil([&] { return b.inMenus() || !anyLeft(); }, 3000));
    if (!anyLeft()) break;
    const int dusty = firstAlive(false), clean = firstAlive(true);
    if (dusty >= 0)
      b.act(dusty, kBlow);
    else
      b.spare(clean);
    for (int member = 1; member < 3; ++member) {
      if (!b.stepUntil([&] { return b.inMenus() || b.game().world().exists<obj_attackpress>(); }, 60)) break;
      if (b.game().world().exists<obj_attackpress>() || engine::req(battle().charturn, 0)) break;
      if (ziriruChooses() && dusty >= 0 && clean >= 0)
        b.spare(clean);
      else
        b.defend();
    }
    if (dusty < 0) continue;
    ASSERT_TRUE(b.stepUntil([] { return engine::req(global().myfight, myfight::kAct); }, 200));
    for (int f = 0; f < 100 && engine::req(global().myfight, myfight::kAct); ++f) b.tap(kConfirm);
  }
}

// Each vediva in turn: Dava rebuilds it (its act 1) while the others defend,
// the menu button pressed whenever the next piece of the order 1, 2, 3
// floats within reach, then SPARE until it has left.
void rebuildEach(BattleGame& b) {
  constexpr double kRebuild = 1;
  for (std::size_t s = 0; s < 3; ++s) {
    if (!engine::req(global().monster[s], 1)) continue;
    auto* v = dynamic_cast<obj_vediva_enemy*>(
        b.game().world().find(static_cast<engine::InstanceId>(battle().monsterinstance[s])));
    ASSERT_NE(v, nullptr);
    b.act(static_cast<double>(s), kRebuild);
    othersDefend(b);
    ASSERT_TRUE(b.stepUntil([&] { return engine::req(v->swaptime, 2); }, 300));
    for (int f = 0; f < 2000 && v->selecttotal < 3; ++f) {
      const int reach = v->pieceInReach();
      if (reach >= 0 && v->threebuffer < 0 &&
          engine::req(v->part[static_cast<std::size_t>(reach) + 1], v->selecttotal + 1))
        b.tap(kMenuKey);
      else
        b.step();
    }
    while (engine::req(global().monster[s], 1)) {
      ASSERT_TRUE(b.confirmTextsUntil([&] { return b.inMenus() || engine::req(global().monster[s], 0); }, 3000));
      if (engine::req(global().monster[s], 0)) break;
      b.spare(static_cast<double>(s));
      othersDefend(b);
    }
  }
}

// The party's slot whose hero is worst hurt for its maximum HP, and that share.
std::pair<double, double> worstHurt() {
  const GameState& g = global();
  std::pair<double, double> worst{-1, 2};
  for (std::size_t s = 0; s < 3; ++s) {
    const auto h = static_cast<std::size_t>(g.char_[s]);
    if (h == 0 || g.maxhp[h] <= 0) continue;
    const double share = g.hp[h] / g.maxhp[h];
    if (share < worst.second) worst = {static_cast<double>(s), share};
  }
  return worst;
}

// Dava and Ziriru against more than they can outlast by striking alone: each
// turn Dava strikes the first enemy on the bars' spot; a member who chooses
// while the other is down revives them with the dancers' item (once), Ziriru
// heals whoever has less than half their HP when the tension allows, and
// otherwise strikes the same enemy.
void strikeAndHeal(BattleGame& b) {
  constexpr double kHealSpell = 1, kHealCost = 80;  // Ziriru's second spell
  constexpr double kReviveItem = 2, kReviveCell = 1;
  constexpr double kLowShare = 0.5;
  bool revived = false;
  auto anyLeft = [] { return scr_monsterpop() > 0; };
  while (anyLeft()) {
    ASSERT_TRUE(b.confirmTextsUntil([&] { return b.inMenus() || !anyLeft(); }, 3000));
    if (!anyLeft()) break;
    std::size_t s = 0;
    while (!engine::req(global().monster[s], 1)) ++s;
    bool struck = false;
    for (int member = 0; member < 3; ++member) {
      if (member > 0 && !b.stepUntil([&] { return b.inMenus() || b.game().world().exists<obj_attackpress>(); }, 60))
        break;
      if (b.game().world().exists<obj_attackpress>() || (member > 0 && engine::req(battle().charturn, 0))) break;
      const auto [hurt, share] = worstHurt();
      if (share <= 0 && !revived && engine::req(global().item[static_cast<std::size_t>(kReviveCell)], kReviveItem)) {
        b.pressButton(button::kItem);
        b.pickEntry(kReviveCell);
        b.pickTarget(hurt);
        revived = true;
      } else if (ziriruChooses() && share < kLowShare && global().tension >= kHealCost) {
        b.pressButton(button::kActOrMagic);
        b.pickEntry(kHealSpell);
        b.pickTarget(hurt);
      } else {
        b.fight(static_cast<double>(s));
        struck = true;
      }
    }
    if (!struck) continue;
    // A heal or an item is shown before the strikes.
    ASSERT_TRUE(b.confirmTextsUntil([&] { return b.game().world().exists<obj_attackpress>(); }, 600));
    ASSERT_TRUE(b.strikeOnTheSpot());
  }
}

// For a party that fights only by the player's choice: Dava strikes each
// enemy on the bars' spot, the others defend, until it falls.
void leaderFightsEach(BattleGame& b) {
  for (std::size_t s = 0; s < 3; ++s) {
    while (engine::req(global().monster[s], 1)) {
      ASSERT_TRUE(b.confirmTextsUntil([&] { return b.inMenus() || engine::req(global().monster[s], 0); }, 3000));
      if (engine::req(global().monster[s], 0)) break;
      b.fight(static_cast<double>(s));
      othersDefend(b);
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
         "Wins encounter 8 by fighting: each turn Dava strikes the clubs enemy on the bars' spot, and Ziriru heals "
         "whoever has less than half their HP when the tension allows, else strikes it too; the soul steers away "
         "from the bullets.",
         strikeAndHeal);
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

// The enemies of the field's edge, the forest and the castle floors; write
// them alone with --gtest_filter='*WriteTheForestAndCastleEnemyScripts*'.
TEST(EnemyScripts, DISABLED_WriteTheForestAndCastleEnemyScripts) {
  constexpr double kPraise = 2;
  record("ranger_spare", 28,
         "Wins encounter 28 by sparing: Zared praises each ranger (its act 2, which fills its mercy once the text "
         "is gone; the first time in the game as the long exchange), then Ziriru spares it in the same turn; the "
         "soul steers away from the swords.",
         [&](BattleGame& b) { spareEach(b, kPraise); });
  record("ranger_fight", 28,
         "Wins encounter 28 by fighting: Dava strikes each ranger on the bars' spot while Zared and Ziriru defend, "
         "one ranger after the other; the soul steers away from the swords.",
         leaderFightsEach);
  constexpr double kStretch = 1, kSoothe = 2;
  record("dareduru_spare", 21,
         "Wins encounter 21 by sparing: Ziriru soothes the dareduru (its act 2, so that the automatic Zared misses "
         "it), Dava stretches (act 1, every dareduru's mercy full), then Ziriru and Dava spare it; the soul steers "
         "away from the pieces.",
         [&](BattleGame& b) { hideThenSpare(b, kSoothe, kStretch); });
  record("dareduru_fight", 21,
         "Wins encounter 21 by fighting: Dava and Ziriru defend while the automatic Zared beats the dareduru "
         "down in one blow; the soul steers away from the pieces.",
         fightEach);
  record("darudurus_spare", 22,
         "Wins encounter 22 by sparing: Ziriru soothes the dareduru (so that the automatic Zared misses them), "
         "Dava stretches (every dareduru's mercy full at once), then Dava and Ziriru spare them two a turn; the "
         "soul steers away from the pieces.",
         [&](BattleGame& b) { hideThenSpare(b, kSoothe, kStretch); });
  record("darudurus_fight", 22,
         "Wins encounter 22 by fighting: Dava and Ziriru defend while the automatic Zared beats the dareduru "
         "down, one blow and one turn each; the soul steers away from the pieces.",
         fightEach);
  constexpr double kDoze = 1, kBlanket = 3;
  record("redozes_spare", 13,
         "Wins encounter 13 by sparing: Ziriru tucks the redozes in (their act 3, so that the automatic Zared "
         "misses them), then Dava lulls each one to sleep (act 1) and Ziriru spares it; the soul steers away from "
         "the eye's shots.",
         [&](BattleGame& b) { hideThenSpare(b, kBlanket, kDoze); });
  record("redozes_fight", 13,
         "Wins encounter 13 by fighting: Dava and Ziriru defend while the automatic Zared beats the redozes "
         "down; the soul steers away from the eye's shots.",
         zaredFights);
  record("redoze_bed_spare", 14,
         "Wins encounter 14 by sparing: Ziriru tucks the three redozes in, then Dava lulls each one to sleep "
         "and Ziriru spares it; the soul steers away from the eye's shots.",
         [&](BattleGame& b) { hideThenSpare(b, kBlanket, kDoze); });
  record("redoze_bed_fight", 14,
         "Wins encounter 14 by fighting: Dava and Ziriru defend while the automatic Zared beats the three "
         "redozes down; the soul steers away from the eye's shots.",
         zaredFights);
  record("diverav_spare", 16,
         "Wins encounter 16 by sparing: Dava blows the diverav's dust off (its act 1, confirm tapped quickly "
         "through the press window) while Ziriru defends, then spares it; the soul steers away from the "
         "rabbits and carrots.",
         blowEach);
  record("diverav_fight", 16,
         "Wins encounter 16 by fighting: Dava strikes the diverav on the bars' spot while Ziriru "
         "defends; the soul steers away from the rabbits and carrots.",
         leaderFightsEach);
  record("diveravs_spare", 17,
         "Wins encounter 17 by sparing: Dava blows each diverav's dust off in turn while Ziriru "
         "defends, then spares it; the soul steers away from the rabbits and carrots.",
         blowEach);
  record("diveravs_fight", 17,
         "Wins encounter 17 by fighting: each turn Dava strikes the first diverav on the bars' spot, and Ziriru "
         "heals whoever has less than half their HP when the tension allows, else strikes it too; the soul "
         "steers away from the rabbits and carrots.",
         strikeAndHeal);
  record("vediva_spare", 18,
         "Wins encounter 18 by sparing: Dava rebuilds the vediva (its act 1), picking its pieces 1, 2 and 3 with "
         "the menu button, while Ziriru defends, then spares it; the soul steers away from the blocks.",
         rebuildEach);
  record("vediva_fight", 18,
         "Wins encounter 18 by fighting: Dava strikes the vediva on the bars' spot while Ziriru defends; "
         "the soul steers away from the blocks.",
         leaderFightsEach);
  record("vedivas_spare", 19,
         "Wins encounter 19 by sparing: Dava rebuilds each vediva in turn while Ziriru defends, then "
         "spares it; the soul steers away from the blocks.",
         rebuildEach);
  record("vedivas_fight", 19,
         "Wins encounter 19 by fighting: each turn Dava strikes the first vediva on the bars' spot, and Ziriru "
         "heals whoever has less than half their HP when the tension allows (the dancers' item revives one who "
         "has fallen), else strikes it too; the soul steers away from the blocks.",
         strikeAndHeal);
}

// The encounters that mix kinds of enemy; write them alone with
// --gtest_filter='*WriteTheMixedEnemyScripts*'.
TEST(EnemyScripts, DISABLED_WriteTheMixedEnemyScripts) {
  constexpr double kSoothe = 2, kFirstAct = 1;  // the stretch, the compliment and the flattery are each act 1
  record("dareduru_diamond_zirer_spare", 23,
         "Wins encounter 23 by sparing: Ziriru soothes the dareduru (so that the automatic Zared misses them), "
         "then each enemy in turn gets its act 1 (the stretch, the compliment, the flattery) and is spared by Dava "
         "and Ziriru; the soul steers away from the bullets.",
         [&](BattleGame& b) { hideThenSpare(b, kSoothe, kFirstAct); });
  record("dareduru_diamond_zirer_fight", 23,
         "Wins encounter 23 by fighting: Dava defends while the automatic Zared wears each enemy down, then "
         "strikes it on the bars' spot; the soul steers away from the bullets.",
         fightEach);
  record("diverav_diamond_spare", 24,
         "Wins encounter 24 by sparing: Dava blows the diverav's dust off and compliments the diamond (each its "
         "act 1) while Ziriru defends, then spares each; the soul steers away from the bullets.",
         blowEach);
  record("diverav_diamond_fight", 24,
         "Wins encounter 24 by fighting: Dava strikes each enemy on the bars' spot while Ziriru defends; "
         "the soul steers away from the bullets.",
         leaderFightsEach);
  record("three_diveravs_spare", 32,
         "Wins encounter 32 by sparing: each turn Dava blows the dust off the next diverav (its act 1, confirm "
         "tapped through the press window) and Ziriru spares one already clean; the soul steers "
         "away from the rabbits and carrots.",
         blowWhileZiriruSpares);
  record("three_diveravs_fight", 32,
         "Wins encounter 32 by fighting: each turn Dava strikes the first diverav on the bars' spot, and Ziriru "
         "heals whoever has less than half their HP when the tension allows (the dancers' item revives one who "
         "has fallen), else strikes it too; the soul steers away from the rabbits and carrots.",
         strikeAndHeal);
}

}  // namespace
}  // namespace korvanith::enemy_test
