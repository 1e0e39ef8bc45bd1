/*
 * Turns slot numbers held as reals into checked lookups of heroes and enemies. The other functions
 * go through slotIndex, so a bad slot gives 0, false or null rather than an array access.
 */
#include "battle/battle_slots.hpp"

#include <cmath>

#include "battle/battle_state.hpp"
#include "battle/enemy_contract.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "frame/state/game_state.hpp"

namespace korvanith {

// The range test is written as a negation so that NaN, which fails every comparison, is refused
// too.
std::optional<std::size_t> slotIndex(double slot) {
  if (!(slot >= 0 && slot < kPartySlots) || !engine::req(slot, std::round(slot))) return std::nullopt;
  return static_cast<std::size_t>(std::round(slot));
}

std::size_t heroOfSlot(double slot) {
  const auto s = slotIndex(slot);
  if (!s) return 0;
  const double h = global().char_[*s];
  return h >= 1 && h < kHeroCount && engine::req(h, std::round(h)) ? static_cast<std::size_t>(std::round(h)) : 0;
}

// If a hero stands in two slots, the lower one is returned. Empty slots are skipped, so asking for
// hero 0 gives -1.
double slotOfHero(double hero) {
  for (std::size_t s = 0; s < kPartySlots; ++s)
    if (heroOfSlot(static_cast<double>(s)) != 0 && engine::req(global().char_[s], hero)) return static_cast<double>(s);
  return -1;
}

bool enemyPresent(double slot) {
  const auto s = slotIndex(slot);
  return s && engine::req(global().monster[*s], 1);
}

obj_monsterparent* enemyInSlot(double slot) {
  if (!enemyPresent(slot) || !engine::Game::hasCurrent()) return nullptr;
  // slotIndex can be dereferenced here because enemyPresent has already found that it holds a
  // value.
  return engine::Game::current().world().find<obj_monsterparent>(
      static_cast<engine::InstanceId>(battle().monsterinstance[*slotIndex(slot)]));
}

}  // namespace korvanith
