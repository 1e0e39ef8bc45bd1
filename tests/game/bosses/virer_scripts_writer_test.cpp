// Writes the Virer's input scripts (tests/data/bosses/virer_*.input) by
// playing its fight from the battle-test room through the menus with the
// keys recorded; written again whenever the menus, the bars, the turn's
// timing or the Virer's script change:
//   build/tests/game_tests --gtest_also_run_disabled_tests --gtest_filter='*WriteTheVirerScripts*'
// then check that VirerScriptRun still passes. Dava carries a weapon of 40
// more attack (`--set itemat[1][0]=40`), so that his strikes take the
// Virer through its phases in a few turns, and the three wear armour of 30
// more defence.
#include "battle/battle_state.hpp"
#include "bosses/virer/virer_boss.hpp"
#include "tests/game/bosses/boss_script_writing.hpp"

namespace korvanith::boss_test {
namespace {

constexpr const char* kVirerBoss = "obj_virer";
constexpr int kCheckAct = 0, kHypnosisAct = 2;
constexpr double kStrongWeapon = 40;
constexpr double kPacifyEntry = 0, kMendEntry = 1;  // Ziriru's spells
constexpr double kHypnosisCost = 125;
constexpr double kSturdyArmour = 30;
const std::string kStrong = " --set itemat[1][0]=40 --set itemdf[1][0]=30 --set itemdf[2][0]=30 --set itemdf[3][0]=30";

// Dava's strong weapon, and armour that lets the party outlast the turns
// the soul cannot dodge.
void strongParty() {
  global().itemat[1][0] = kStrongWeapon;
  for (std::size_t hero = 1; hero <= 3; ++hero) global().itemdf[hero][0] = kSturdyArmour;
}

bool virerIn() { return engine::req(global().monster[0], 1); }
double virerHp() { return global().monsterhp[0] / global().monstermaxhp[0]; }
// Hypnosis needs all three standing.
bool allStanding() { return global().hp[1] > 0 && global().hp[2] > 0 && global().hp[3] > 0; }
bool virerTired() { return engine::req(battle().monsterstatus[0], 1); }

// The members after Dava, as their menus open: Ziriru pacifies the tired
// Virer, or mends Dava when he is down; everyone else defends.
void restOfTheParty(BossGame& b, bool pacify) {
  for (int tries = 0; tries < 60 && engine::req(global().myfight, myfight::kMenus); ++tries) {
    b.step();
    if (!b.inMenus() || battle().charturn < 1 || battle().charturn > 2) continue;
    const bool mend = !pacify && global().hp[1] <= 0;
    if (engine::req(battle().charturn, 2) && (pacify || mend)) {
      b.pressButton(button::kActOrMagic);
      b.step(2);
      b.pickEntry(pacify ? kPacifyEntry : kMendEntry);
      b.step(2);
      b.pickTarget(0);
    } else {
      b.defend();
    }
  }
}

// The opening line is long: the panel takes no button until it is typed.
void openingLine(BossGame& b) {
  b.toMenus();
  b.step(60);
}

// The strong party's fight, recorded, past the opening line.
void startStrong(BossGame& b, std::vector<BattleGame::KeyEvent>& keys) {
  strongParty();
  startRecording(b, keys);
  openingLine(b);
}

// The texts confirmed until the party's menus, or the Virer gone.
void untilItsTurnIsOver(BossGame& b) {
  ASSERT_TRUE(b.confirmTextsUntil([&] { return b.inMenus() || !virerIn() || b.battleOver(); }, 4000))
      << "the party fell";
}

std::vector<BattleGame::KeyEvent> keysOf(BossGame& b, std::vector<BattleGame::KeyEvent>& keys) {
  endHere(b, keys);
  return keys;
}

TEST(VirerScripts, DISABLED_WriteTheVirerScripts) {
  {
    BossGame b(virer::kEncounter);
    std::vector<BattleGame::KeyEvent> keys;
    startStrong(b, keys);
    for (int turn = 0; turn < 40 && virerIn(); ++turn) {
      ASSERT_NO_FATAL_FAILURE(untilItsTurnIsOver(b));
      if (!virerIn()) break;
      b.fightAt(0);
      restOfTheParty(b, false);
      ASSERT_TRUE(b.strikeOnTheSpot());
    }
    ASSERT_TRUE(b.confirmTextsUntil([&] { return b.battleOver(); }, 4000));
    write("virer_fight", virer::kEncounter,
          "Beats the Virer down: Dava strikes on the bars' spot every turn while Zared and Ziriru defend; the soul "
          "steers away from the bullets.",
          keysOf(b, keys), "The battle is over here.", 1, kStrong);
  }
  {
    BossGame b(virer::kEncounter);
    std::vector<BattleGame::KeyEvent> keys;
    startStrong(b, keys);
    for (int turn = 0; turn < 80 && virerIn(); ++turn) {
      ASSERT_NO_FATAL_FAILURE(untilItsTurnIsOver(b));
      if (!virerIn()) break;
      const bool pacify = virerTired();
      if (!engine::req(battle().charturn, 0)) {
        restOfTheParty(b, pacify);  // Dava is down
      } else if (virerHp() > 0.15) {
        b.fightAt(0);
        restOfTheParty(b, false);
        ASSERT_TRUE(b.strikeOnTheSpot());
      } else if (!pacify && global().tension >= kHypnosisCost && allStanding()) {
        b.bossAct(kVirerBoss, 0, kHypnosisAct);
        restOfTheParty(b, false);
      } else {
        b.bossAct(kVirerBoss, 0, kCheckAct);
        restOfTheParty(b, pacify);
      }
    }
    ASSERT_TRUE(b.confirmTextsUntil([&] { return b.battleOver(); }, 4000));
    write("virer_spare", virer::kEncounter,
          "Wins the Virer by pacifying it: Dava strikes it down to 15 % of its HP, then checks it, or leads the "
          "party's Hypnosis when the tension allows, while the others defend, until it is tired; then Ziriru "
          "pacifies it. The soul steers away from the bullets.",
          keysOf(b, keys), "The battle is over here.", 1, kStrong);
  }
  writeTheFirstLoss({.name = "virer_lose",
                     .encounter = virer::kEncounter,
                     .what = "Loses to the Virer: Dava checks it every turn while Zared and Ziriru defend, and the "
                             "soul runs into the bullets; all three wear armour of -10 defence.",
                     .turn = [](BossGame& b) { actThenDefend(b, kVirerBoss, kCheckAct); },
                     .opening = openingLine,
                     .seeds = 20});
}

}  // namespace
}  // namespace korvanith::boss_test
