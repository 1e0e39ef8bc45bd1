// Writes the boss fights' input scripts (tests/data/bosses/*.input) by
// playing them from the battle-test room through the menus with the keys
// recorded. The scripts are frame-exact, so they are written again whenever
// the menus, the bars, the turn's timing or a boss's script change:
//   build/tests/game_tests --gtest_also_run_disabled_tests --gtest_filter='*WriteTheBossScripts*'
// then check that BossScriptRun still passes.
#include <cmath>

#include "bosses/king/king_bosses.hpp"
#include "tests/game/battle/soul_pilot.hpp"
#include "tests/game/bosses/boss_script_writing.hpp"

namespace korvanith::boss_test {
namespace {

constexpr const char* kDadodi = "obj_dadodiboss";
constexpr int kCheck = 1, kHoldBack = 2, kCompliment = 3;
constexpr const char* kCheckers = "obj_checkers_enemy";
constexpr int kCheckersCheck = 1, kCheckersBow = 2;
constexpr const char* kForestDadodi = "obj_dadodiboss3";
constexpr int kForestTalk = 2;
constexpr double kForestDuo = 31, kForestDadodiSlot = 1;
constexpr double kMightyWeapon = 200;

TEST(BossScripts, DISABLED_WriteTheBossScripts) {
  {
    BossGame b(kFirstBoss);
    std::vector<BattleGame::KeyEvent> keys;
    startRecording(b, keys);
    while (b.game().world().exists<obj_monsterparent>() && engine::req(global().monster[0], 1)) {
      b.fightAt(0);
      ASSERT_TRUE(b.strikeOnTheSpot());
      ASSERT_TRUE(b.confirmTextsUntil([&] { return b.inMenus() || engine::req(global().monster[0], 0); }, 4000))
          << "the party fell";
    }
    ASSERT_TRUE(b.confirmTextsUntil([&] { return b.battleOver(); }));
    endHere(b, keys);
    write("first_boss_fight", kFirstBoss,
          "Beats the first boss down: Dava strikes him on the bars' spot every turn beside the automatic Zared; "
          "the soul steers away from the bike and its spades.",
          keys, "The battle is over here.");
  }
  {
    BossGame b(kFirstBoss);
    std::vector<BattleGame::KeyEvent> keys;
    startRecording(b, keys);
    b.bossAct(kDadodi, 0, kHoldBack);
    for (int turn = 1; turn < 4; ++turn) {
      ASSERT_TRUE(b.confirmTextsUntil([&] { return b.inMenus(); }, 4000)) << "the party fell";
      if (turn < 3)
        b.bossAct(kDadodi, 0, kCompliment);
      else
        b.spareAt(0);
    }
    ASSERT_TRUE(b.confirmTextsUntil([&] { return b.battleOver(); }, 6000));
    endHere(b, keys);
    write("first_boss_spare", kFirstBoss,
          "Wins the first boss without a blow: Dava asks Zared to hold back (act 2), compliments him twice (act 3) "
          "and spares him; after his fourth ride he says goodbye and rides away. The soul steers away from the "
          "bullets.",
          keys, "The battle is over here.");
  }
  // At full strength the party outlives the four rides: in this run both
  // heroes wear the armour of -10 defence.
  writeTheFirstLoss({.name = "first_boss_lose",
                     .encounter = kFirstBoss,
                     .what = "Loses the first boss: Dava asks Zared to hold back (act 2), then checks him every turn, "
                             "and the soul runs into the bike and its spades; both heroes wear armour of -10 defence.",
                     .turn = [](BossGame& b) { b.bossAct(kDadodi, 0, kCheck); },
                     .opening = [](BossGame& b) { b.bossAct(kDadodi, 0, kHoldBack); },
                     .heroes = 2});
  {
    BossGame b(kPrisonFight);
    std::vector<BattleGame::KeyEvent> keys;
    startRecording(b, keys);
    ASSERT_TRUE(b.confirmTextsUntil(
        [&] {
          const obj_monsterparent* d = b.game().world().first<obj_monsterparent>();
          return d && d->actcon >= 3;
        },
        20000))
        << "the eighth line never came";
    endHere(b, keys);
    write("prison_fight", kPrisonFight,
          "Plays the prison fight to its end: Zared's eight lines are read and the soul steers away from the seven "
          "spade patterns.",
          keys, "The black cover is up here.");
  }
  {
    BossGame b(kCastleCheckers);
    std::vector<BattleGame::KeyEvent> keys;
    startRecording(b, keys);
    for (int turn = 0; turn < 12 && !b.battleOver(); ++turn) {
      ASSERT_TRUE(b.confirmTextsUntil([&] { return b.inMenus() || b.battleOver(); }, 4000)) << "the party fell";
      if (b.battleOver()) break;
      actThenDefend(b, kCheckers, kCheckersBow);
    }
    ASSERT_TRUE(b.confirmTextsUntil([&] { return b.battleOver(); }, 4000));
    endHere(b, keys);
    write("checkers_bows", kCastleCheckers,
          "Wins the castle's checkers by its crown: Dava bows six times while Zared and Ziriru defend, and the "
          "crown falls; the soul steers away from the leaps and their shrapnel.",
          keys, "The battle is over here.");
  }
  writeTheFirstLoss({.name = "checkers_lose",
                     .encounter = kCastleCheckers,
                     .what = "Loses to the castle's checkers: Dava checks it every turn while Zared and Ziriru "
                             "defend, and the soul runs into the leaps; all three wear armour of -10 defence.",
                     .turn = [](BossGame& b) { actThenDefend(b, kCheckers, kCheckersCheck); }});
}

TEST(BossScripts, DISABLED_WriteTheForestDuoScripts) {
  {
    // A weapon of attack 200 (`--set itemat[1][0]=200`): Dava's one blow is
    // far larger than all of Dadodi's HP.
    BossGame b(kForestDuo);
    global().itemat[1][0] = kMightyWeapon;
    std::vector<BattleGame::KeyEvent> keys;
    startRecording(b, keys);
    b.toMenus();
    b.fightAt(kForestDadodiSlot);
    for (int tries = 0; tries < 40 && engine::req(global().myfight, myfight::kMenus); ++tries) {
      b.step();
      if (b.inMenus() && engine::req(battle().charturn, 1)) b.defend();
    }
    ASSERT_TRUE(b.strikeOnTheSpot());
    ASSERT_TRUE(b.confirmTextsUntil([&] { return b.battleOver(); }, 4000));
    endHere(b, keys);
    write("forest_duo_floor", kForestDuo,
          "Ends the forest duo fight by Dadodi's HP floor: Dava strikes him once with a weapon of attack 200 "
          "while Ziriru defends; the blow is held at a quarter of his HP and the closing talk is read.",
          keys, "The battle is over here.", 1, " --set itemat[1][0]=200");
  }
  {
    BossGame b(kForestDuo);
    std::vector<BattleGame::KeyEvent> keys;
    startRecording(b, keys);
    for (int turn = 0; turn < 8 && !b.battleOver(); ++turn) {
      ASSERT_TRUE(b.confirmTextsUntil([&] { return b.inMenus() || b.battleOver(); }, 6000)) << "the party fell";
      if (b.battleOver()) break;
      actThenDefend(b, kForestDadodi, kForestTalk, kForestDadodiSlot);
    }
    ASSERT_TRUE(b.confirmTextsUntil([&] { return b.battleOver(); }, 4000));
    endHere(b, keys);
    write("forest_duo_ears", kForestDuo,
          "Ends the forest duo fight by the ear block: Dava talks to Dadodi six times while Ziriru defends; Zared "
          "covers his ears twice, and the sixth talk ends the fight. The soul steers away from the bullets.",
          keys, "The battle is over here.");
  }
}

// The pilot against the King. His boxes with spiked edges (the bouncing
// box, the drag chain's) are big bullets to the plain pilot, which flees
// into their spikes: inside them the soul keeps to the middle. While the
// wave chain swings the box, the soul keeps to the box's side away from the
// spades' line. Against the rest, the plain pilot.
void steerAgainstTheKing(BossGame& b) {
  engine::World& world = b.game().world();
  const obj_heart* soul = world.first<obj_heart>();
  const engine::Instance* box = world.first<obj_nonsolid_growtangle>();
  if (!box) box = world.first<obj_growtangle>();
  const obj_wavechain* wave = world.first<obj_wavechain>();
  const bool spiked = world.exists<obj_growtangle_bouncer>() || world.exists<obj_finalchain>();
  if (!soul || !box || (!spiked && !wave)) {
    battle_test::steerTheSoul(b.game(), [&b](int key, bool down) { b.setKey(key, down); });
    return;
  }
  constexpr double kAwayFromTheLine = 60;
  double tx = box->x, ty = box->y;
  if (wave && !spiked) ty += box->y >= wave->boxy ? kAwayFromTheLine : -kAwayFromTheLine;
  const double cx = soul->x + 8, cy = soul->y + 8;
  b.setKey(kLeft, tx < cx - 2);
  b.setKey(kRight, tx > cx + 2);
  b.setKey(kUp, ty < cy - 2);
  b.setKey(kDown, ty > cy + 2);
}

// The King's fight: he leaves after his fifteenth attack while the party
// defends and the soul steers away; and he wins against a weak party whose
// soul runs into his attacks.
TEST(BossScripts, DISABLED_WriteTheKingScripts) {
  constexpr double kKingFight = 40;
  constexpr const char* kKing = "obj_king_boss";
  constexpr int kKingCheck = 0;
  bool kept = false;
  // By the King's hall the party wears better armour than the harness's:
  // this run gives all three armour of +4 defence.
  constexpr double kHallArmour = 4;
  for (uint64_t seed = 1; seed <= 20 && !kept; ++seed) {
    BossGame b(kKingFight, seed);
    for (std::size_t hero = 1; hero <= 3; ++hero) global().itemdf[hero][0] = kHallArmour;
    std::vector<BattleGame::KeyEvent> keys;
    startRecording(b, keys);
    b.dodge = false;
    b.onFrame = [&b] { steerAgainstTheKing(b); };
    auto fallen = [&] { return b.game().roomName() == "room_gameover"; };
    for (int turn = 0; turn < 16 && !fallen() && !b.battleOver(); ++turn) {
      ASSERT_TRUE(b.confirmTextsUntil([&] { return b.inMenus() || fallen() || b.battleOver(); }, 8000));
      if (fallen() || b.battleOver()) break;
      // Everyone who can defends, so the party outlasts him.
      for (int tries = 0; tries < 60 && engine::req(global().myfight, myfight::kMenus); ++tries) {
        if (b.inMenus()) b.defend();
        b.step();
      }
    }
    if (!fallen()) {
      ASSERT_TRUE(b.confirmTextsUntil([&] { return b.battleOver() || fallen(); }, 8000));
    }
    if (fallen() || !engine::req(global().flag[247], 1)) continue;
    kept = true;
    endHere(b, keys);
    write("king_leaves", kKingFight,
          "Outlasts the King: the whole party defends every turn, and the soul steers away from the chains and the "
          "spades and keeps to the middle of the spiked boxes; after his fifteenth attack he leaves. All three wear "
          "armour of +4 defence.",
          keys, "The battle is over here.", seed, " --set itemdf[1][0]=4 --set itemdf[2][0]=4 --set itemdf[3][0]=4");
  }
  ASSERT_TRUE(kept) << "the party fell before the King left with every seed tried";
  writeTheFirstLoss({.name = "king_lose",
                     .encounter = kKingFight,
                     .what = "Loses to the King: Dava checks him every turn while Zared and Ziriru defend, and the "
                             "soul runs into his attacks; all three wear armour of -10 defence.",
                     .turn = [](BossGame& b) { actThenDefend(b, kKing, kKingCheck); },
                     .turns = 16,
                     .waitFrames = 8000});
}

}  // namespace
}  // namespace korvanith::boss_test
