/*
 * Turns an id into a record ready for display. Each lookup finds the row's entry in the loaded
 * tables, copies its numbers and resolves its language keys through tableText during the call, so
 * no text is kept between calls. An id without a row returns the record's own default member
 * values. Weapon 1, armour 4 and spell 4 are then adjusted from the current game state, so their
 * records can differ from one call to the next.
 */
#include "party/tables/records.hpp"

#include <sstream>

#include "engine/core/log.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/object_registry.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/game_state.hpp"
#include "party/tables/party_tables.hpp"

namespace korvanith {
namespace {

constexpr const char* kNoDescription = "---";
constexpr double kEarlyStoryPlot = 30;       // weapon 1's other remark for hero 2 before this plot
constexpr double kChangingRemarkWeapon = 1;
constexpr double kAmbushArmour = 4;          // hero 3 says nothing of it during the field ambush
constexpr double kRoughBlastSpell = 4;
constexpr double kRoughBlastCheaperCost = 100;
constexpr double kRoughBlastWeapon = 7;      // hero 2 holding it casts Rough Blast for less
constexpr std::size_t kZared = 2;

// Ids that no table row holds are named once each in the log.
template <typename T>
const T* entryOrLog(const std::vector<std::optional<T>>& table, double id, const char* what) {
  const T* e = tableEntry(table, id);
  // Id 0 is the empty place, so a missing row 0 is no fault and stays out of the log. The logged
  // name joins kind and id, so item 20 and weapon 20 are reported separately.
  if (!e && !engine::req(id, 0)) {
    std::ostringstream s;
    s << what << " " << id;
    engine::logOnce("party-lookup-" + s.str(), "party tables: no " + s.str() + "; it reads as nothing");
  }
  return e;
}

// Found by name: the scene belongs to a layer above this one.
bool ambushSceneExists() {
  // Without a running game there is no world to ask, so the scene counts as absent.
  if (!engine::Game::hasCurrent()) return false;
  const engine::ObjectId scene = engine::ObjectRegistry::get().find("obj_hethrafightevent");
  return scene != engine::kNoObject && engine::Game::current().world().exists(scene);
}

GearRecord gearRecord(const GearEntry& e) {
  GearRecord r;
  r.name = tableText(e.name);
  r.desc = tableText(e.desc);
  r.message2 = tableText(e.remark2);
  r.message3 = tableText(e.remark3);
  r.at = e.at;
  r.df = e.df;
  r.mag = e.mag;
  r.bolts = e.bolts;
  r.grazeamt = e.grazeamt;
  r.grazesize = e.grazesize;
  // An entry without a style keeps the record's default " " instead of becoming an empty string.
  if (!e.style.empty()) r.style = e.style;
  // Heroes count from 1, so wearer[0] is not read.
  r.char1 = e.wearer[1];
  r.char2 = e.wearer[2];
  r.char3 = e.wearer[3];
  r.ability = tableText(e.ability);
  r.abilityicon = e.abilityicon;
  r.icon = e.icon;
  r.value = e.value;
  return r;
}

}  // namespace

std::string tableText(const std::string& key) { return key.empty() ? std::string(" ") : langTextOfTable(key); }

ItemRecord scr_iteminfo(double id) {
  ItemRecord r;
  // Set before the lookup so that it survives the early return when the table has no row 0.
  if (engine::req(id, 0)) r.itemdescb = kNoDescription;
  const ItemEntry* e = entryOrLog(partyTables().items, id, "item");
  if (!e) return r;
  r.itemnameb = tableText(e->nameb);
  r.itemdescb = tableText(e->descb);
  r.itemtarget = e->target;
  r.value = e->value;
  r.usable = e->usable;
  return r;
}

std::string itemMenuName(double id) {
  // Asks tableEntry directly, so an unknown id gives the blank without a log line.
  const ItemEntry* e = tableEntry(partyTables().items, id);
  return e ? tableText(e->name) : std::string(" ");
}

std::string itemMenuDesc(double id) {
  const ItemEntry* e = tableEntry(partyTables().items, id);
  return e ? tableText(e->desc) : std::string(kNoDescription);
}

KeyItemRecord scr_keyiteminfo(double id) {
  KeyItemRecord r;
  const KeyItemEntry* e = entryOrLog(partyTables().keyitems, id, "key item");
  if (!e) return r;
  r.tempkeyitemname = tableText(e->name);
  r.tempkeyitemdesc = tableText(e->desc);
  r.tempkeyitemusable = e->usable;
  return r;
}

GearRecord scr_weaponinfo(double id) {
  const GearEntry* e = entryOrLog(partyTables().weapons, id, "weapon");
  if (!e) return GearRecord{};
  GearRecord r = gearRecord(*e);
  // A row without an early remark keeps its usual one. With one, plot 29 shows the early text and
  // plot 30 the usual.
  if (engine::req(id, kChangingRemarkWeapon) && !e->remark2Early.empty() &&
      engine::rlt(global().plot, kEarlyStoryPlot))
    r.message2 = tableText(e->remark2Early);
  return r;
}

GearRecord scr_armorinfo(double id) {
  const GearEntry* e = entryOrLog(partyTables().armours, id, "armour");
  if (!e) return GearRecord{};
  GearRecord r = gearRecord(*e);
  if (engine::req(id, kAmbushArmour) && ambushSceneExists()) r.message3 = " ";
  return r;
}

SpellRecord scr_spellinfo(double spell) {
  SpellRecord r;
  const SpellEntry* e = entryOrLog(partyTables().spells, spell, "spell");
  if (!e) return r;
  r.spellname = tableText(e->name);
  r.spellnameb = tableText(e->nameb);
  r.spelldesc = tableText(e->desc);
  r.spelldescb = tableText(e->descb);
  r.spelltarget = e->target;
  r.cost = e->cost;
  r.spellusable = e->usable;
  // Must follow the copy of the table's cost, which it replaces with 100.
  if (engine::req(spell, kRoughBlastSpell) && engine::req(global().charweapon[kZared], kRoughBlastWeapon))
    r.cost = kRoughBlastCheaperCost;
  return r;
}

}  // namespace korvanith
