#pragma once
// A boss fight in the battle-test room, started by its encounter number as
// `--room room_battletest --set encounterno=N` starts it: the state the
// story scene would set, then the encounter.
#include <string>

#include "battle/battle_end.hpp"
#include "bosses/act_numbering.hpp"
#include "tests/game/battle/battle_fixture.hpp"

namespace korvanith::boss_test {

using battle_test::BattleGame;

inline constexpr double kFirstBoss = 2, kFieldCheckers = 12, kPrisonFight = 20, kCastleCheckers = 27;

class BossGame : public BattleGame {
 public:
  // `seed` as `--seed` gives it (1 when not given).
  explicit BossGame(double encounter, uint64_t seed = 1) : encounter_(encounter) {
    if (seed != options().seed) {
      options().seed = seed;
      make();
    }
  }
  void start() {
    global().encounterno = encounter_;
    BattleGame::start();
  }
  // The boss's act `act` as its script numbers it, chosen by the leader.
  void bossAct(const std::string& boss, double enemy, int act) {
    BattleGame::act(enemy, actingOfBossAct(boss, act) - 1);
  }
  // FIGHT or SPARE at an enemy. While the panel opens, the main buttons
  // take no confirm: the button is pressed until its target list is open.
  void fightAt(double enemy) { buttonThenTarget(button::kFight, bmenu::kFightEnemy, enemy); }
  void spareAt(double enemy) { buttonThenTarget(button::kSpare, bmenu::kSpareEnemy, enemy); }
  bool battleOver() {
    return !game().world().exists<obj_battlecontroller>() && !game().world().exists<obj_endbattle>();
  }

 private:
  void buttonThenTarget(double which, double list, double enemy) {
    for (int tries = 0; tries < 10 && !engine::req(global().bmenuno, list); ++tries) pressButton(which);
    ASSERT_TRUE(engine::req(global().bmenuno, list)) << "the target list never opened";
    step(2);
    pickTarget(enemy);
  }

  double encounter_;
};

}  // namespace korvanith::boss_test
