#include "battle/damage/targeting.hpp"

#include <vector>

#include "battle/battle_codes.hpp"
#include "battle/battle_state.hpp"
#include "battle/enemy_contract.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"

namespace korvanith {
namespace {

bool targetable(std::size_t slot) { return engine::req(global().charcantarget[slot], 1); }

bool standing(std::size_t slot) {
  const double h = global().char_[slot];
  return h >= 1 && h < kHeroCount && global().hp[static_cast<std::size_t>(h)] > 0;
}

// One of the slots, drawn once from the game's seeded generator and marked;
// -1 for none. A single draw among the candidates keeps the odds of drawing
// again until one fits, without a loop that could run for ever.
double drawAndMark(const std::vector<std::size_t>& slots) {
  if (slots.empty()) return -1;
  const auto pick = static_cast<std::size_t>(
      engine::Game::current().random().irandom(static_cast<double>(slots.size() - 1)));
  battle().targeted[slots[pick]] = 1;
  return static_cast<double>(slots[pick]);
}

}  // namespace

double scr_randomtarget_slot() {
  std::vector<std::size_t> open;
  for (std::size_t s = 0; s < kPartySlots; ++s)
    if (targetable(s)) open.push_back(s);
  const double slot = drawAndMark(open);
  return slot < 0 ? kWholeParty : slot;
}

void scr_randomtarget(obj_monsterparent& self) { self.mytarget = scr_randomtarget_slot(); }

void scr_targetall(obj_monsterparent& self) {
  for (std::size_t s = 0; s < kPartySlots; ++s)
    if (targetable(s)) battle().targeted[s] = 1;
  self.mytarget = kWholeParty;
}

double scr_retarget_standing() {
  std::vector<std::size_t> open;
  for (std::size_t s = 0; s < kPartySlots; ++s)
    if (targetable(s) && standing(s)) open.push_back(s);
  return drawAndMark(open);
}

}  // namespace korvanith
