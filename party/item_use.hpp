#pragma once
// Using a thing from the dark-world menu.
#include "party/party_caller.hpp"

namespace korvanith {

inline constexpr double kKeyItemCodeBase = 300;  // a key item used from the menu travels as 300 + its id

// The field use of item `code` (1 to 15) or of key item `code` - 300, after
// the player chose a target: `charselect` is the party slot fed, or 3 for
// the whole party. Healing items heal by their table amounts, show the
// heroes' remarks and set the caller's `usable` to 1 (the menu then takes
// the item out). Item 4 and the usable key items close the menu and open a
// text box of their own; the phone also makes the phone event. Anything
// else does nothing and leaves `usable` 0.
void scr_itemuse(double code, PartyCaller& self);

// A spell cast from the field menu: spell 2 heals the slot in `charselect`
// by 100; every other spell does nothing here (the menu pays its cost).
void scr_spell_overworld(double spell);

// The text pages of a use into the message buffer, from page 0.
void putPages(const std::vector<std::string>& keys);

}  // namespace korvanith
