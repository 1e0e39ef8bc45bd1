/*
 * Passes the command phase from one party member to the next and back, and redirects commands
 * whose target is gone. Going forward saves the tension and copies the item list into the next
 * member's column; going back clears the command and restores both. That pairing makes undo work,
 * so whatever one side saves the other must restore.
 */
#include "battle/menus/turn_order.hpp"

#include "battle/battle_codes.hpp"
#include "battle/battle_slots.hpp"
#include "battle/battle_state.hpp"
#include "battle/battle_trace.hpp"
#include "battle/enemy_contract.hpp"
#include "battle/obj_battlecontroller.hpp"
#include "battle/turn_scripts.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"

namespace korvanith {
namespace {

void clearCommand(std::size_t s) {
  GameState& g = global();
  BattleState& b = battle();
  g.faceaction[s] = face::kNone;
  b.chartarget[s] = 0;
  g.charaction[s] = command::kNone;
  b.charspecial[s] = 0;
}

// Each member owns a column, so changes made for a later member leave the earlier one's list
// intact for undo.
void copyItems(obj_battlecontroller* c, std::size_t from, std::size_t to) {
  if (!c) return;
  for (auto& cell : c->tempitem) cell[to] = cell[from];
}

}  // namespace

// The slot and hero tests come first because the arrays below are indexed by them.
double scr_charcan(double slot) {
  const GameState& g = global();
  const auto s = slotIndex(slot);
  const std::size_t hero = heroOfSlot(slot);
  if (!s || hero == 0) return 0;
  const bool can = g.hp[hero] > 0 && engine::req(battle().acting[*s], 0) && engine::req(g.charmove[*s], 1) &&
                   engine::req(g.charauto[hero], 0);
  return can ? 1 : 0;
}

void scr_nexthero() {
  GameState& g = global();
  BattleState& b = battle();
  const double from = b.charturn;
  double to = -1;
  if (engine::req(from, 0)) {
    if (engine::truthy(scr_charcan(1)))
      to = 1;
    else if (engine::truthy(scr_charcan(2)))
      to = 2;
  } else if (engine::req(from, 1)) {
    if (engine::truthy(scr_charcan(2))) to = 2;
  }
  // No later member can act, which also covers the last slot and any other value of charturn.
  if (to < 0) {
    scr_endturn();
    return;
  }
  g.bmenuno = bmenu::kButtons;
  b.charturn = to;
  const auto t = static_cast<std::size_t>(to);
  // The tension before this member's choice, read back by scr_prevhero.
  b.temptension[t] = g.tension;
  copyItems(battleController(), static_cast<std::size_t>(from), t);
}

void scr_prevhero() {
  GameState& g = global();
  BattleState& b = battle();
  const double from = b.charturn;
  bool back = false;
  if (engine::req(from, 1) && engine::req(g.charmove[0], 1)) {
    b.charturn = 0;
    back = true;
  } else if (engine::req(from, 2)) {
    if (engine::req(g.charmove[1], 1) && engine::req(b.acting[1], 0)) {
      b.charturn = 1;
      back = true;
    } else if (engine::req(g.charmove[0], 1)) {
      b.charturn = 0;
      back = true;
    }
  }
  if (obj_battlecontroller* c = battleController()) c->movenoise = 1;
  // From slot 2 the work goes on even without a member to return to: charturn stays 2 and that
  // member's own command is reset.
  if (!back && !engine::req(from, 2)) return;
  g.bmenuno = bmenu::kButtons;
  const auto now = slotIndex(b.charturn);
  if (!now) return;
  clearCommand(*now);
  obj_battlecontroller* c = battleController();
  // Slot 0 has no column before it, so its list is rebuilt from the inventory, and the acting
  // marks of all members and enemies are dropped.
  if (*now == 0) {
    engine::Game::current().world().with<obj_monsterparent>([](obj_monsterparent& m) { m.acting = 0; });
    b.acting.fill(0);
    clearCommand(1);
    g.faceaction[2] = face::kNone;
    g.tension = b.temptension[0];
    if (c)
      for (std::size_t cell = 0; cell < kInventoryCells; ++cell) c->tempitem[cell][0] = g.item[cell];
  } else {
    g.tension = b.temptension[*now];
    // Taken afresh from the member before, which discards this member's own changes.
    copyItems(c, *now - 1, *now);
  }
  traceUndo(b.charturn);
}

void scr_battlecursor_memory_reset() {
  GameState& g = global();
  if (!engine::req(g.flag[flags::kKeepBattleCursor], 0)) return;
  for (auto& row : g.bmenucoord) row.fill(0);
}

bool scr_retarget(double slot) {
  BattleState& b = battle();
  const auto s = slotIndex(slot);
  if (!s) return true;
  // Searches upward from the old target, then tries 0 and 1: from 1 with only enemy 0 left, it
  // passes 2 and wraps to 0. True means that no enemy was found.
  double t = b.chartarget[*s];
  while (t <= 2 && !enemyPresent(t)) t += 1;
  if (t > 2) {
    if (enemyPresent(0))
      t = 0;
    else if (enemyPresent(1))
      t = 1;
    else {
      b.chartarget[*s] = kWholeParty;
      return true;
    }
  }
  b.chartarget[*s] = t;
  return false;
}

}  // namespace korvanith
