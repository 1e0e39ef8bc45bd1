#pragma once
// The caches of names, descriptions, prices and stats built from the lists
// and the tables, and the equipment bonuses. Each fill runs over cells 0 to
// 11 (or heroes 0 to 3); an empty cell gives the table's empty record.
#include "frame/state/game_state.hpp"
#include "party/party_caller.hpp"
#include "party/party_state.hpp"

namespace korvanith {

// itemnameb, itemdescb, itemvalue and itemusable [0..11] from `item`.
void scr_iteminfo_all();
// itemname [0..11] from `item`, one scr_itemnamelist each.
void scr_itemname();
// The menu name of item `itemid` into itemname[i].
void scr_itemnamelist(double itemid, double i);
// Both of the above: what every add and shift of `item` rebuilds.
void refreshItemCaches();

// The caller's itemdesc [0..11] from `item`.
void scr_itemdesc(PartyCaller& self);
// The caller's keyitemname, keyitemdesc and keyitemusable [0..11] from `keyitem`.
void scr_keyiteminfo_all(PartyCaller& self);
// The caller's spare-weapon and spare-armour caches from `weapon` and `armor`.
void scr_weaponinfo_all(PartyCaller& self);
void scr_armorinfo_all(PartyCaller& self);
// For heroes 0 to 3: piece 0 of the bonus arrays (itemat .. itemgrazesize)
// and the caller's worn-weapon cache from `charweapon`.
void scr_weaponinfo_mine(PartyCaller& self);
// For heroes 0 to 3: pieces 1 and 2 from `chararmor1` and `chararmor2`, and
// the caller's worn-armour caches.
void scr_armorinfo_mine(PartyCaller& self);

// The spell caches [hero 0..3][slot 0..11] from `spell` (scr_spellinfo).
void scr_spellinfo_all();

// The battle controller's working copies of `item`, one per party slot
// [cell 0..12][slot 0..2], with their short names and descriptions.
struct BattleItemCopies {
  RealGrid<kInventoryCells, kPartySlots> tempitem{};
  TextGrid<kListCells, kPartySlots> tempitemnameb, tempitemdescb;
};
// Fills tempitemnameb and tempitemdescb of one slot from its copy.
void scr_iteminfo_temp(double slot, BattleItemCopies& copies);
// Takes `cell` out of one slot's copy (cell 12 becomes 0); `item` is untouched.
void scr_itemshift_temp(double cell, double slot, BattleItemCopies& copies);

}  // namespace korvanith
