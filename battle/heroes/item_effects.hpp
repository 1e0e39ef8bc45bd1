#pragma once
// Battle items: what each does in the spell phase, by item id 1 to 15. The
// battle heals by its own amounts, which differ from the field menu's for
// items 2, 9, 12, 13 and 15. Items 3 and 4 act with their cast line instead
// (cast_lines).
#include <cstddef>

namespace korvanith {

// The item `item` used on the ally slot `star`
// (ignored by the whole-party items). A healing item also tells the trophy
// manager that an item was used.
void battleItemEffect(double item, double star);
// The HP item `item` gives the hero of ally slot `star` in battle (for the
// whole-party items, each hero); 0 for items that do not heal.
double battleItemHeal(double item, double star);
// True for the items that heal the whole party.
bool battleItemHealsParty(double item);

}  // namespace korvanith
