/*
 * Adds, counts, removes and shifts ids in the item, key item, weapon and armour lists. The adds
 * and removes first check the id against its table, then change the list and rebuild the caches
 * that depend on it. Outcomes are not returned by those scripts but left in the caller's fields,
 * which is where the calling code reads them.
 */
#include "party/inventory/dark_lists.hpp"

#include <sstream>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/real.hpp"
#include "party/inventory/caches.hpp"
#include "party/inventory/list_cells.hpp"
#include "party/tables/party_tables.hpp"

namespace korvanith {
namespace {

// True when the table holds the id (0, the empty cell, is never an id to add
// or remove); else one log line naming the script.
template <typename T>
bool known(const std::vector<std::optional<T>>& table, double id, const char* script) {
  // The 0 test comes first because 0 marks an empty cell and must be refused even if the table has
  // an entry for it.
  if (!engine::req(id, 0) && tableEntry(table, id)) return true;
  std::ostringstream s;
  s << script << ": " << id << " is not in its table; nothing changes";
  engine::logLine(s.str());
  return false;
}

double check(std::span<const double> list, double id, PartyCaller& self) {
  // Leaves the count in the caller as well, so one call answers both whether the id is held and
  // how many times.
  self.itemcount = list_cells::count(list, id);
  self.haveit = self.itemcount > 0 ? 1 : 0;
  return self.haveit;
}

void add(std::span<double> list, double id, PartyCaller& self) {
  self.noroom = list_cells::add(list, id) ? 0 : 1;
}

bool removeFirst(std::span<double> list, double id, PartyCaller& self) {
  // Counted before the removal, so itemcount includes the copy about to go: with two held it reads
  // 2 although one remains.
  check(list, id, self);
  self.removed = 0;
  const auto cell = list_cells::firstCell(list, id);
  if (!cell) return false;
  list_cells::shift(list, *cell, 0);
  self.removed = 1;
  return true;
}

}  // namespace

double scr_itemcheck(double id, PartyCaller& self) { return check(global().item, id, self); }
double scr_keyitemcheck(double id, PartyCaller& self) { return check(global().keyitem, id, self); }
double scr_weaponcheck_inventory(double id, PartyCaller& self) { return check(global().weapon, id, self); }
double scr_armorcheck_inventory(double id, PartyCaller& self) { return check(global().armor, id, self); }

void scr_itemget(double id, PartyCaller& self) {
  // An unknown id returns before add runs, so noroom keeps the value of an earlier call.
  if (!known(partyTables().items, id, "scr_itemget")) return;
  add(global().item, id, self);
  refreshItemCaches();
}

void scr_keyitemget(double id, PartyCaller& self) {
  if (!known(partyTables().keyitems, id, "scr_keyitemget")) return;
  add(global().keyitem, id, self);
  // Key item caches are the caller's own, so this updates the one passed in and no other.
  scr_keyiteminfo_all(self);
}

void scr_weaponget(double id, PartyCaller& self) {
  if (!known(partyTables().weapons, id, "scr_weaponget")) return;
  add(global().weapon, id, self);
  scr_weaponinfo_all(self);
}

void scr_armorget(double id, PartyCaller& self) {
  if (!known(partyTables().armours, id, "scr_armorget")) return;
  add(global().armor, id, self);
  scr_armorinfo_all(self);
}

void scr_itemremove(double id, PartyCaller& self) {
  if (!known(partyTables().items, id, "scr_itemremove")) return;
  // The caches are rebuilt only when a cell was really taken out; when the id is not held, the
  // list has not changed.
  if (removeFirst(global().item, id, self)) refreshItemCaches();
}

void scr_keyitemremove(double id, PartyCaller& self) {
  if (!known(partyTables().keyitems, id, "scr_keyitemremove")) return;
  if (removeFirst(global().keyitem, id, self)) scr_keyiteminfo_all(self);
}

// Needs no caller, unlike scr_keyitemshift, because the caches refreshed here are in the shared
// party state.
void scr_itemshift(double cell, double fill) {
  const auto at = list_cells::checkedCell(global().item, cell, "scr_itemshift");
  if (!at) return;
  list_cells::shift(global().item, *at, fill);
  refreshItemCaches();
}

void scr_keyitemshift(double cell, double fill, PartyCaller& self) {
  // A cell that fails the check ends the call before the list or its caches are touched.
  const auto at = list_cells::checkedCell(global().keyitem, cell, "scr_keyitemshift");
  if (!at) return;
  list_cells::shift(global().keyitem, *at, fill);
  scr_keyiteminfo_all(self);
}

}  // namespace korvanith
