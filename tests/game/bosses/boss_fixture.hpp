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

inline constexpr double kFirstBoss = 2, kPrisonFight = 20;

class BossGame : public BattleGame {
 public:
  explicit BossGame(double encounter) : encounter_(encounter) {}
  void start() {
    global().encounterno = encounter_;
    BattleGame::start();
  }
  // The boss's act `act` as its script numbers it, chosen by the leader.
  void bossAct(const std::string& boss, double enemy, int act) {
    BattleGame::act(enemy, actingOfBossAct(boss, act) - 1);
  }
  bool battleOver() {
    return !game().world().exists<obj_battlecontroller>() && !game().world().exists<obj_endbattle>();
  }

 private:
  double encounter_;
};

}  // namespace korvanith::boss_test
