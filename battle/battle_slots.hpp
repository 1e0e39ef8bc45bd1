#pragma once
// Who stands in a slot: the hero of a party slot, the enemy of an enemy
// slot. A slot outside 0 to 2, or not a whole number, holds nobody.
#include <cstddef>
#include <optional>

namespace korvanith {

class obj_monsterparent;

// The slot as an index, or nothing.
std::optional<std::size_t> slotIndex(double slot);
// The hero number (1 to 3) in a party slot, 0 for none.
std::size_t heroOfSlot(double slot);
// The party slot that hero `hero` holds, or -1.
double slotOfHero(double hero);
// True while the enemy slot's `monster` is 1.
bool enemyPresent(double slot);
// The object of a present enemy, or null.
obj_monsterparent* enemyInSlot(double slot);

}  // namespace korvanith
