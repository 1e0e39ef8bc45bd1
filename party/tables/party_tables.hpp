#pragma once
// The party's tables as loaded from data/tables/: dark items, key items,
// weapons, armours, light items and spells. Each entry keeps the language
// keys of its texts (looked up when a record is asked for, so a change of
// language shows at once); an id without a row has no entry.
//
// They are data tables of columns (frame/tables/), read once with the
// others (loadDataTables); a table with any fault is not used and every
// fault is named by file and line. The start refuses to run with a faulty
// table (the executable's check, app/boot.cpp); a missing table file is
// logged and its table stays empty, so every lookup gives the empty record.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace korvanith {

using Pages = std::vector<std::string>;  // the language keys of a text's pages
using Stages = std::vector<Pages>;       // pages for the first use, the second ..., the last repeats

// Dark items 1 to 15. `heal` is the field heal by hero (entry 0 unused);
// `healHalfMax` heals the ceiling of half the fed hero's maxhp instead.
enum class ItemUse { None, Heal, Text };
struct ItemEntry {
  double target = 0, value = 0, usable = 0;
  ItemUse use = ItemUse::None;
  std::array<double, 4> heal{};
  bool healHalfMax = false;
  double remarks = 0;  // the remark pattern, 0 none
  std::string name, nameb, descb, desc;
  std::string zaredSelf, zaredOther, ziriruSelf, ziriruOther;  // remarks: on eating it, on another eating it
  Pages usetext;
};

// Key items 1 to 7 and 13.
enum class KeyItemUse { None, Phone, Chime, Talk };
struct KeyItemEntry {
  double usable = 0;
  KeyItemUse use = KeyItemUse::None;
  std::string name, desc;
  Stages pages;
  double useflag = 0;  // the flag that counts the uses of a Talk item
};

// Weapons 0 to 10 and armours 0 to 7 share one shape; armours have no style.
struct GearEntry {
  double at = 0, df = 0, mag = 0, bolts = 0, grazeamt = 0, grazesize = 0;
  std::array<double, 4> wearer{};  // by hero: 1 may equip it
  double abilityicon = 0, icon = 0, value = 0;
  std::string style;  // weapons: the style mark
  std::string name, desc, remark2, remark3, ability;
  std::string remark2Early;  // weapons: hero 2's remark while the story is early ("" none)
};

// Light items 1 to 8 and 11.
enum class LightUse { Eat, Weapon, Recover, Keep, Chime, Talk };
struct LightItemEntry {
  LightUse use = LightUse::Keep;
  double amount = 0;    // Recover: the HP; Weapon: the strength it adds
  double useflag = 0;   // Talk: the flag that counts the uses
  std::string name;
  Pages desc, descAlt;  // descAlt: while dark item 1 is held (none: desc)
  Stages usetext;
};

// Spells 0 to 7 (the battle's spell table; the field menu and the battle
// both read it).
struct SpellEntry {
  double target = 1, cost = -1, usable = 0;
  std::string name, nameb, desc, descb;
};

struct PartyTables {
  std::vector<std::optional<ItemEntry>> items;         // by id
  std::vector<std::optional<KeyItemEntry>> keyitems;
  std::vector<std::optional<GearEntry>> weapons, armours;
  std::vector<std::optional<LightItemEntry>> litems;
  std::vector<std::optional<SpellEntry>> spells;
  // Every language key the tables name, with the place ("file:line") that names it.
  std::vector<std::pair<std::string, std::string>> textKeys;
};

// The largest id of each table.
inline constexpr std::size_t kMaxItemId = 15;
inline constexpr std::size_t kMaxKeyItemId = 13;
inline constexpr std::size_t kMaxWeaponId = 10;
inline constexpr std::size_t kMaxArmourId = 7;
inline constexpr std::size_t kMaxLightItemId = 11;
inline constexpr std::size_t kMaxSpellId = 7;

// The tables in use; the data tables are read from the running game's data
// folder on first use.
const PartyTables& partyTables();

// The entry of an id, or null when the table has no row for it (a negative,
// fractional or too large id included).
template <typename T>
const T* tableEntry(const std::vector<std::optional<T>>& table, double id) {
  if (!(id >= 0) || id != static_cast<double>(static_cast<std::size_t>(id))) return nullptr;
  const auto i = static_cast<std::size_t>(id);
  return i < table.size() && table[i] ? &*table[i] : nullptr;
}

}  // namespace korvanith
