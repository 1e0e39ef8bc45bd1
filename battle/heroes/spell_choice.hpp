#pragma once
// Choosing a spell or an item in the command menus, and the tension's gain
// rule. The effects come later, in the spell phase (spell_effects).
namespace korvanith {

class obj_battlecontroller;

// Tension rises by `amount`, capped at `maxtension`; it has no floor.
void scr_tensionheal(double amount);
// Run as the controller when a spell is confirmed: the tension pays the
// controller's `cost` (from scr_spellinfo at the pick), the member in
// `charturn` takes the SPELL command with the spell under its magic cursor,
// the preview ends and the turn moves on.
void scr_spellconsumeb(obj_battlecontroller& c);
// Run as the controller when an item is confirmed: the member takes the
// ITEM command with the item under its item cursor (+ 200); an item that is
// used up (`usable` from scr_iteminfo at the pick) leaves the member's copy
// of the list; the turn moves on.
void scr_itemconsumeb(obj_battlecontroller& c);

}  // namespace korvanith
