/*
 * Chooses whom an enemy attacks, writing the choice to its mytarget and the battle's targeted
 * marks. Marks are only set here, not cleared.
 */
#include "battle/soul/targeting.hpp"

#include <vector>

#include "battle/battle_codes.hpp"
#include "battle/battle_state.hpp"
#include "battle/enemy_contract.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"

namespace korvanith {

void scr_randomtarget(obj_monsterparent& self) {
  std::vector<std::size_t> open;
  for (std::size_t s = 0; s < kPartySlots; ++s)
    if (engine::req(global().charcantarget[s], 1)) open.push_back(s);
  // Also keeps open.size() - 1 from wrapping round below zero.
  if (open.empty()) {
    self.mytarget = kWholeParty;
    return;
  }
  const auto pick =
      static_cast<std::size_t>(engine::Game::current().random().irandom(static_cast<double>(open.size() - 1)));
  // The pick indexes open, not the party: with slots 0 and 2 open, pick 1 means slot 2.
  self.mytarget = static_cast<double>(open[pick]);
  battle().targeted[open[pick]] = 1;
}

void scr_targetall(obj_monsterparent& self) {
  for (std::size_t s = 0; s < kPartySlots; ++s)
    if (engine::req(global().charcantarget[s], 1)) battle().targeted[s] = 1;
  self.mytarget = kWholeParty;
}

}  // namespace korvanith
