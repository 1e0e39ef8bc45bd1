/*
 * Three of these calls write a single field of the running controller, looked up afresh each time
 * and left alone when there is none.
 */
#include "battle/scene_in_battle.hpp"

#include "battle/battle_state.hpp"
#include "battle/obj_battlecontroller.hpp"
#include "engine/core/log.hpp"

namespace korvanith {
namespace {

constexpr double kVictoryUnderWay = 1;

}  // namespace

bool startNextTurnIn(double frames) {
  obj_battlecontroller* c = battleController();
  if (!c) {
    engine::logOnce("scene-in-battle-turn", "battle: a scene asked for the next turn with no battle running");
    return false;
  }
  c->alarm[static_cast<int>(kControllerAlarmNextTurn)] = frames;
  return true;
}

void releaseTurnHold() {
  if (obj_battlecontroller* c = battleController()) c->noreturn = 0;
}

void releaseVictory() {
  if (obj_battlecontroller* c = battleController()) c->victoried = kVictoryUnderWay;
}

// Read from the battle's record, so unlike the calls above it needs no controller.
VictoryTotals victoryTotals() {
  const BattleState& b = battle();
  return {b.monsterexp[kTotalSlot], b.monstergold[kTotalSlot]};
}

}  // namespace korvanith
