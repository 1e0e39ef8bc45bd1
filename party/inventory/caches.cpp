/*
 * Copies what the tables say about each listed id into arrays that menus and battle can read
 * directly. The lists in the game state are the source and the arrays here are derived from them,
 * so a fill has to run again after its list changes. Item and spell caches are shared through the
 * party state, while key items, gear and long item descriptions belong to the caller passed in.
 * The worn-gear fills also write the equipment bonuses back into the game state.
 */
#include "party/inventory/caches.hpp"

#include <optional>
#include <sstream>

#include "engine/core/log.hpp"
#include "engine/core/real.hpp"
#include "party/tables/records.hpp"

namespace korvanith {
namespace {

// Drops the fraction and checks nothing; the range has to be tested beforehand, as
// scr_itemnamelist does.
std::size_t cellOf(double v) { return static_cast<std::size_t>(v); }

// The lookup is passed in so that weapons and armour share one fill. The loop stops at kListCells,
// so the list's extra last cell is not cached.
void fillGear(const Reals<kInventoryCells>& list, GearRecord (*lookup)(double), GearCache& cache) {
  for (std::size_t i = 0; i < kListCells; ++i) {
    const GearRecord r = lookup(list[i]);
    cache.name[i] = r.name;
    cache.desc[i] = r.desc;
    cache.ability[i] = r.ability;
    cache.at[i] = r.at;
    cache.df[i] = r.df;
    cache.mag[i] = r.mag;
    cache.char1[i] = r.char1;
    cache.char2[i] = r.char2;
    cache.char3[i] = r.char3;
    cache.value[i] = r.value;
    cache.abilityicon[i] = r.abilityicon;
    cache.icon[i] = r.icon;
  }
}

// Piece `piece` of every bonus array and the worn cache, for hero h.
void wear(const GearRecord& r, std::size_t h, std::size_t piece, WornCache& worn) {
  // The bonus arrays keep the pieces of a hero apart by index, whereas a WornCache has one entry
  // per hero. Each piece therefore needs its own cache, or the second armour would overwrite the
  // first one's name.
  GameState& g = global();
  g.itemat[h][piece] = r.at;
  g.itemdf[h][piece] = r.df;
  g.itemmag[h][piece] = r.mag;
  g.itembolts[h][piece] = r.bolts;
  g.itemgrazeamt[h][piece] = r.grazeamt;
  g.itemgrazesize[h][piece] = r.grazesize;
  worn.name[h] = r.name;
  worn.desc[h] = r.desc;
  worn.ability[h] = r.ability;
  worn.abilityicon[h] = r.abilityicon;
  worn.icon[h] = r.icon;
}

// A party slot as an index, or nothing (one log line).
std::optional<std::size_t> checkedSlot(double slot, const char* script) {
  // NaN fails the range test and is reported like any other bad slot.
  if (slot >= 0 && slot < static_cast<double>(kPartySlots) && engine::req(slot, engine::round(slot)))
    return static_cast<std::size_t>(engine::round(slot));
  std::ostringstream s;
  s << script << ": party slot " << slot << " is not 0 to 2; nothing changes";
  engine::logLine(s.str());
  return std::nullopt;
}

}  // namespace

void scr_iteminfo_all() {
  PartyState& p = partyState();
  const GameState& g = global();
  for (std::size_t i = 0; i < kListCells; ++i) {
    const ItemRecord r = scr_iteminfo(g.item[i]);
    p.itemnameb[i] = r.itemnameb;
    p.itemdescb[i] = r.itemdescb;
    p.itemvalue[i] = r.value;
    p.itemusable[i] = r.usable;
  }
}

void scr_itemnamelist(double itemid, double i) {
  // The negated test also turns NaN away before it could be cast to an index.
  if (!(i >= 0 && i < static_cast<double>(kListCells))) {
    engine::logLine("scr_itemnamelist: cell " + std::to_string(i) + " is outside 0 to 11");
    return;
  }
  partyState().itemname[cellOf(i)] = itemMenuName(itemid);
}

void scr_itemname() {
  for (std::size_t i = 0; i < kListCells; ++i) scr_itemnamelist(global().item[i], static_cast<double>(i));
}

void refreshItemCaches() {
  // Both fills read the same list, so running them together keeps the short and menu names in step
  // with it.
  scr_iteminfo_all();
  scr_itemname();
}

void scr_itemdesc(PartyCaller& self) {
  // This array is not rebuilt by refreshItemCaches, so a caller that shows descriptions has to run
  // this again after the items change.
  for (std::size_t i = 0; i < kListCells; ++i) self.itemdesc[i] = itemMenuDesc(global().item[i]);
}

void scr_keyiteminfo_all(PartyCaller& self) {
  for (std::size_t i = 0; i < kListCells; ++i) {
    const KeyItemRecord r = scr_keyiteminfo(global().keyitem[i]);
    self.keyitemname[i] = r.tempkeyitemname;
    self.keyitemdesc[i] = r.tempkeyitemdesc;
    self.keyitemusable[i] = r.tempkeyitemusable;
  }
}

void scr_weaponinfo_all(PartyCaller& self) { fillGear(global().weapon, scr_weaponinfo, self.weapons); }
void scr_armorinfo_all(PartyCaller& self) { fillGear(global().armor, scr_armorinfo, self.armors); }

void scr_weaponinfo_mine(PartyCaller& self) {
  // Run this after charweapon changes; until then the bonuses of the previous weapon stay in the
  // game state. An empty weapon's record overwrites them as well.
  for (std::size_t h = 0; h < kHeroCount; ++h) wear(scr_weaponinfo(global().charweapon[h]), h, 0, self.charweapon);
}

void scr_armorinfo_mine(PartyCaller& self) {
  for (std::size_t h = 0; h < kHeroCount; ++h) {
    // Each armour slot has its own piece index and cache, so the same armour worn twice fills
    // both.
    wear(scr_armorinfo(global().chararmor1[h]), h, 1, self.chararmor1);
    wear(scr_armorinfo(global().chararmor2[h]), h, 2, self.chararmor2);
  }
}

void scr_spellinfo_all() {
  PartyState& p = partyState();
  const GameState& g = global();
  for (std::size_t h = 0; h < kHeroCount; ++h) {
    for (std::size_t s = 0; s < kSpellCells; ++s) {
      const SpellRecord r = scr_spellinfo(g.spell[h][s]);
      p.spellname[h][s] = r.spellname;
      p.spellnameb[h][s] = r.spellnameb;
      p.spelldescb[h][s] = r.spelldescb;
      p.spelldesc[h][s] = r.spelldesc;
      p.spellcost[h][s] = r.cost;
      p.spellusable[h][s] = r.spellusable;
      p.spelltarget[h][s] = r.spelltarget;
    }
  }
}

void scr_iteminfo_temp(double slot, BattleItemCopies& copies) {
  const auto s = checkedSlot(slot, "scr_iteminfo_temp");
  if (!s) return;
  for (std::size_t cell = 0; cell < kListCells; ++cell) {
    // The ids come from this slot's copy and not from the shared item list, so the other slots'
    // names are left as they are.
    const ItemRecord r = scr_iteminfo(copies.tempitem[cell][*s]);
    copies.tempitemnameb[cell][*s] = r.itemnameb;
    copies.tempitemdescb[cell][*s] = r.itemdescb;
  }
}

void scr_itemshift_temp(double cell, double slot, BattleItemCopies& copies) {
  const auto s = checkedSlot(slot, "scr_itemshift_temp");
  if (!s) return;
  if (!(cell >= 0 && cell < static_cast<double>(kListCells)) || !engine::req(cell, engine::round(cell))) {
    engine::logLine("scr_itemshift_temp: cell " + std::to_string(cell) + " is outside 0 to 11; nothing changes");
    return;
  }
  // Cleared before the loop, whose last pass copies this 0 into cell 11. Taking out cell 10 from
  // 4, 5, 6 in cells 9 to 11 leaves 4, 6, 0. The names do not move with the ids; scr_iteminfo_temp
  // rebuilds them.
  copies.tempitem[kListCells][*s] = 0;
  for (std::size_t i = static_cast<std::size_t>(engine::round(cell)); i < kListCells; ++i)
    copies.tempitem[i][*s] = copies.tempitem[i + 1][*s];
}

}  // namespace korvanith
