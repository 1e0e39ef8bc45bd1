/*
 * Turns a confirmed menu choice into the member's stored command, which the spell phase carries
 * out later, and then passes the turn on.
 */
#include "battle/heroes/spell_choice.hpp"

#include <algorithm>

#include "battle/battle_codes.hpp"
#include "battle/battle_slots.hpp"
#include "battle/battle_state.hpp"
#include "battle/battle_trace.hpp"
#include "battle/menus/turn_order.hpp"
#include "battle/obj_battlecontroller.hpp"
#include "engine/core/real.hpp"
#include "frame/state/game_state.hpp"
#include "party/inventory/caches.hpp"

namespace korvanith {

void scr_tensionheal(double amount) {
  GameState& g = global();
  g.tension = std::min(g.tension + amount, g.maxtension);
}

void scr_spellconsumeb(obj_battlecontroller& c) {
  GameState& g = global();
  BattleState& b = battle();
  const auto s = slotIndex(b.charturn);
  if (!s) return;
  g.tension -= c.cost;
  g.faceaction[*s] = face::kSpell;
  g.charaction[*s] = command::kSpell;
  // The clamp keeps a stray cursor inside the spell row, so the lookup below cannot leave the
  // table.
  const auto cell = static_cast<std::size_t>(engine::clamp(g.bmenucoord[bmenu::kSpells][*s], 0, kSpellCells - 1));
  b.charspecial[*s] = g.spell[heroOfSlot(b.charturn)][cell];
  b.tensionselect = 0;
  traceCommand(b.charturn);
  scr_nexthero();
}

void scr_itemconsumeb(obj_battlecontroller& c) {
  GameState& g = global();
  BattleState& b = battle();
  const auto s = slotIndex(b.charturn);
  if (!s) return;
  g.faceaction[*s] = face::kItem;
  g.charaction[*s] = command::kItem;
  const double cell = engine::clamp(g.bmenucoord[bmenu::kItems][*s], 0, kListCells - 1);
  // Read before the shift below, which changes the list under the cursor. Item 3 is stored as 203.
  b.charspecial[*s] = c.tempitem[static_cast<std::size_t>(cell)][*s] + command::kItemBase;
  if (engine::req(c.usable, 1)) scr_itemshift_temp(cell, b.charturn, c);
  traceCommand(b.charturn);
  // Comes last, since the lines above still need charturn to name the member who chose.
  scr_nexthero();
}

}  // namespace korvanith
