/*
 * Holds the one PartyState and connects it to the program through two registrations made during
 * static initialization. The first resets it and shows it to a globals visitor, together with a
 * summary of the party; the second fills its spell and item caches for a new game. The summary is
 * worked out from the game state and the record tables, while the caches are shown as they are
 * stored.
 */
#include "party/party_state.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/real.hpp"
#include "engine/state/globals.hpp"
#include "frame/state/scr_gamestart.hpp"
#include "party/inventory/caches.hpp"
#include "party/light/light_items.hpp"
#include "party/tables/records.hpp"

namespace korvanith {

PartyState& partyState() {
  // Built on the first call, so code that runs during static initialization can already use it.
  // Every caller gets the same object.
  static PartyState state;
  return state;
}

namespace {

constexpr int kDumpOrder = 900;  // after the dialogue

using Json = nlohmann::ordered_json;

template <std::size_t R, std::size_t C>
engine::ShownValue textGrid(const TextGrid<R, C>& grid) {
  // Captures the grid by reference, so the grid must outlive the returned value; the ones passed
  // here belong to the static state.
  return engine::ShownValue{[&grid] {
    Json rows = Json::array();
    for (const auto& row : grid) rows.push_back(Json(row));
    return rows;
  }};
}

// The occupied cells of a list, each with its id and shown name.
template <typename List, typename Name>
Json cells(const List& list, std::size_t idCells, Name name) {
  Json out = Json::array();
  // Skips empty cells but keeps the original index: a list of 4, 0, 7 gives entries for cells 0
  // and 2.
  for (std::size_t i = 0; i < idCells; ++i)
    if (!engine::req(list[i], 0)) out.push_back(Json{{"cell", i}, {"id", list[i]}, {"name", name(list[i])}});
  return out;
}

// The party and everything it carries, with names, as a reader of a dump
// wants to see them.
Json inventorySummary() {
  const GameState& g = global();
  Json members = Json::array();
  for (std::size_t slot = 0; slot < kPartySlots; ++slot) {
    const double hero = g.char_[slot];
    if (engine::req(hero, 0)) continue;
    const auto h = static_cast<std::size_t>(hero);
    // The names, HP and gear are indexed by hero number, so a number past those arrays is reported
    // with its slot alone instead of being looked up.
    if (h >= kHeroCount) {
      members.push_back(Json{{"slot", slot}, {"hero", hero}});
      continue;
    }
    members.push_back(Json{{"slot", slot},
                           {"hero", hero},
                           {"name", g.charname[h]},
                           {"hp", g.hp[h]},
                           {"maxhp", g.maxhp[h]},
                           {"weapon", scr_weaponinfo(g.charweapon[h]).name},
                           {"armor1", scr_armorinfo(g.chararmor1[h]).name},
                           {"armor2", scr_armorinfo(g.chararmor2[h]).name}});
  }
  // Names of the dark lists are looked up by id in the record tables, so the summary does not
  // depend on the caches being up to date.
  return Json{
      {"members", members},
      {"items", cells(g.item, kListCells, [](double id) { return scr_iteminfo(id).itemnameb; })},
      {"keyitems", cells(g.keyitem, kListCells, [](double id) { return scr_keyiteminfo(id).tempkeyitemname; })},
      {"weapons", cells(g.weapon, kListCells, [](double id) { return scr_weaponinfo(id).name; })},
      {"armors", cells(g.armor, kListCells, [](double id) { return scr_armorinfo(id).name; })},
      {"litems", cells(g.litem, kLightCells - 1, lightItemName)},
      {"phone", cells(g.phone, kLightCells - 1, phoneContactName)}};
}

void walkPartyState(engine::GlobalsVisitor& v) {
  PartyState& p = partyState();
  v.visit("party", engine::ShownValue{inventorySummary});
  v.visit("itemname", engine::globalRef(p.itemname));
  v.visit("itemnameb", engine::globalRef(p.itemnameb));
  v.visit("itemdescb", engine::globalRef(p.itemdescb));
  v.visit("itemvalue", engine::globalRef(p.itemvalue));
  v.visit("itemusable", engine::globalRef(p.itemusable));
  // The text grids are turned into JSON rows by textGrid, unlike the lists and number grids, which
  // go through globalRef.
  v.visit("spellname", textGrid(p.spellname));
  v.visit("spellnameb", textGrid(p.spellnameb));
  v.visit("spelldescb", textGrid(p.spelldescb));
  v.visit("spelldesc", textGrid(p.spelldesc));
  v.visit("spellcost", engine::globalRef(p.spellcost));
  v.visit("spellusable", engine::globalRef(p.spellusable));
  v.visit("spelltarget", engine::globalRef(p.spelltarget));
}

// The constant exists for the registration its initializer performs. The reset assigns blank
// contents to the existing object, so references obtained from partyState() stay valid, but the
// caches are empty until something fills them again.
const bool registered =
    engine::registerGlobals({kDumpOrder, "party", [] { partyState() = PartyState{}; }, walkPartyState, nullptr, true});

// A new game fills the derived tables once its spell ids and lists are set.
const bool gamestartFills = registerGamestartTables([] {
  scr_spellinfo_all();
  scr_iteminfo_all();
});

}  // namespace
}  // namespace korvanith
