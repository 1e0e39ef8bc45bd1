#pragma once
// The four dark-world lists: `item` (items 1 to 15) and `keyitem` (key items
// 1 to 7 and 13) stay packed; `weapon` (1 to 10) and `armor` (1 to 7), the
// spare pieces nobody wears, may have holes. Each has 12 cells and the stop
// cell [12]. Results go into the caller's fields (PartyCaller).
//
// An id that its table does not hold, or a cell outside 0 to 11, is refused
// with one log line and changes nothing.
#include "party/party_caller.hpp"

namespace korvanith {

// ---- checks: `haveit` (1 when a cell holds the id) and `itemcount` (how
// many do; with id 0 the empty cells, so 12 is an empty list); return `haveit`.
double scr_itemcheck(double id, PartyCaller& self);
double scr_keyitemcheck(double id, PartyCaller& self);
double scr_weaponcheck_inventory(double id, PartyCaller& self);  // worn weapons are not counted
double scr_armorcheck_inventory(double id, PartyCaller& self);   // worn armours are not counted

// ---- adds: the first empty cell takes the id (a hole before any later
// empty cell); `noroom` 1 when the list was full and nothing was added.
// The stop cell holds 999 afterwards.
void scr_itemget(double id, PartyCaller& self);     // then the global item caches are rebuilt
void scr_keyitemget(double id, PartyCaller& self);  // then the caller's key item cache
void scr_weaponget(double id, PartyCaller& self);   // then the caller's spare-weapon cache
void scr_armorget(double id, PartyCaller& self);    // then the caller's spare-armour cache

// ---- removals: the check runs (setting `haveit` and `itemcount`), then the
// lowest cell holding the id is shifted out; a second copy stays. `removed`
// is 1 when one went.
void scr_itemremove(double id, PartyCaller& self);
void scr_keyitemremove(double id, PartyCaller& self);

// ---- shifts: takes `cell` out, moving the later cells up; the stop cell
// and cell 11 receive `fill` (0 from every caller).
void scr_itemshift(double cell, double fill);                      // rebuilds the global item caches
void scr_keyitemshift(double cell, double fill, PartyCaller& self);  // rebuilds the caller's key item cache

}  // namespace korvanith
