/*
 * Loads the party's items, key items, weapons, armours, light-world items and spells from text
 * tables into vectors indexed by id. For each table a column list says what the file may hold, a
 * make function turns one row into an entry, and readOne joins the two and notes the text keys it
 * meets. readAll runs this for each file and gathers everything in one PartyTables. A loader
 * registered at start-up stores that result in a single static object, which partyTables hands out
 * after asking for the data tables to be loaded.
 */
#include "party/tables/party_tables.hpp"

#include <map>

#include "engine/game.hpp"
#include "frame/tables/column_table.hpp"
#include "frame/tables/data_tables.hpp"

namespace korvanith {
namespace {

using tables::amount;
using tables::Cell;
using tables::Column;
using tables::ColumnKind;
using tables::Fields;
using tables::key;
using tables::keys;
using tables::number;
using tables::Row;
using tables::stages;
using tables::word;

// Shared by all the column lists, since each row's id decides where its entry is stored.
const Column kId = number("id");

// Reads one table file and turns each row into an entry.
template <typename Entry, typename Make>
std::vector<std::optional<Entry>> readOne(const DataFolder& folder, const std::string& file,
                                          const std::vector<Column>& columns, std::size_t maxId, Make make,
                                          PartyTables& into, std::vector<std::string>& problems) {
  // One place more than maxId, so that an id serves directly as index: with a maxId of 3 there are
  // places 0 to 3. An id with no row stays an empty optional, which readers must check for.
  std::vector<std::optional<Entry>> out(maxId + 1);
  const std::string shown = "data/tables/" + file;
  const auto table = tables::readColumnTable(folder, shown, columns, maxId, problems);
  // A table that could not be read still gives a vector of full size with every place empty, so
  // lookups by id stay in range.
  if (!table) return out;
  for (const Row& row : table->rows) {
    const Fields f(columns, row);
    // The make function asks for fields by column name, so the names it uses must appear in the
    // column list passed along with it.
    out[row.id] = make(f);
    const std::string place = table->place(row);
    for (std::size_t c = 0; c < columns.size(); ++c) {
      const Cell& cell = row[c];
      // Records each text key with the place it was used, so that a key can be traced back to its
      // row. Blank keys are skipped, and word columns are left out because their content is not a
      // text key.
      if (columns[c].kind == ColumnKind::Key && !cell.word.empty()) into.textKeys.emplace_back(cell.word, place);
      // Keys held as pages are nested by stage, so both levels are walked.
      for (const Pages& stage : cell.stages)
        for (const std::string& k : stage) into.textKeys.emplace_back(k, place);
    }
  }
  return out;
}

// Indexed by hero number: 1 Dava, 2 Zared, 3 Ziriru. Entry 0 is filler that lets a hero number be
// used without subtracting one.
std::array<double, 4> wearers(const Fields& f) { return {0, f.num("dava"), f.num("zared"), f.num("ziriru")}; }

const std::vector<Column>& itemColumns() {
  // Built once, on the first call, and shared by later reads. A column added here reaches the game
  // only if makeItem also copies it.
  static const std::vector<Column> c = {kId,
                                        number("target"),
                                        number("value"),
                                        number("usable"),
                                        word("use", {"none", "heal", "text"}),
                                        amount("heal", {"halfmax"}),
                                        number("heal_zared"),
                                        number("heal_ziriru"),
                                        number("remarks"),
                                        key("name"),
                                        key("nameb"),
                                        key("descb"),
                                        key("desc"),
                                        key("zared_self"),
                                        key("zared_other"),
                                        key("ziriru_self"),
                                        key("ziriru_other"),
                                        keys("usetext")};
  return c;
}

ItemEntry makeItem(const Fields& f) {
  ItemEntry e;
  e.target = f.num("target");
  e.value = f.num("value");
  e.usable = f.num("usable");
  const std::string& use = f.text("use");
  // Any word other than "heal" and "text" gives None, so a new word in the column list also needs
  // a case here.
  e.use = use == "heal" ? ItemUse::Heal : use == "text" ? ItemUse::Text : ItemUse::None;
  // The heal column takes either an amount or the word "halfmax"; the word is kept as a flag of
  // its own beside the numbers.
  e.healHalfMax = f.text("heal") == "halfmax";
  // `heal` is Dava's amount and every hero's unless the next two differ.
  const double dava = f.num("heal");
  // Uses the same hero numbering as wearers, with entry 0 unused.
  e.heal = {0, dava, f.num("heal_zared"), f.num("heal_ziriru")};
  e.remarks = f.num("remarks");
  e.name = f.text("name");
  e.nameb = f.text("nameb");
  e.descb = f.text("descb");
  e.desc = f.text("desc");
  e.zaredSelf = f.text("zared_self");
  e.zaredOther = f.text("zared_other");
  e.ziriruSelf = f.text("ziriru_self");
  e.ziriruOther = f.text("ziriru_other");
  e.usetext = f.pages("usetext");
  return e;
}

const std::vector<Column>& keyItemColumns() {
  static const std::vector<Column> c = {
      kId, number("usable"), word("use", {"none", "phone", "chime", "talk"}), number("useflag"), key("name"),
      key("desc"), stages("pages")};
  return c;
}

KeyItemEntry makeKeyItem(const Fields& f) {
  KeyItemEntry e;
  e.usable = f.num("usable");
  const std::string& use = f.text("use");
  // As with items, an unmatched word ends as None, so the words here and in keyItemColumns must be
  // changed together.
  e.use = use == "phone" ? KeyItemUse::Phone
          : use == "chime" ? KeyItemUse::Chime
          : use == "talk"  ? KeyItemUse::Talk
                           : KeyItemUse::None;
  e.useflag = f.num("useflag");
  e.name = f.text("name");
  e.desc = f.text("desc");
  // Unlike an item's usetext, which is one run of pages, these pages come in stages, each with its
  // own run.
  e.pages = f.stages("pages");
  return e;
}

// Weapons and armours share these columns, and the flag adds the two that only weapons have. It
// returns a fresh vector, which weaponColumns and armourColumns each keep in their own static.
std::vector<Column> gearColumns(bool weapons) {
  std::vector<Column> c = {kId,           number("at"),        number("df"),   number("mag"),
                           number("bolts"), number("grazeamt"), number("grazesize"), number("dava"),
                           number("zared"), number("ziriru"),   number("icon"), number("abilityicon"),
                           number("value"), key("name"),        key("desc"),    key("remark_zared"),
                           key("remark_ziriru"), key("ability")};
  if (weapons) {
    // The dash is a permitted word of its own, which makeGear turns into an empty style.
    c.push_back(word("style", {"?", "-"}));
    c.push_back(key("remark_zared_early"));
  }
  return c;
}

const std::vector<Column>& weaponColumns() {
  static const std::vector<Column> c = gearColumns(true);
  return c;
}
const std::vector<Column>& armourColumns() {
  static const std::vector<Column> c = gearColumns(false);
  return c;
}

// The flag must match the one the columns were built with, because the weapon-only fields are not
// in the armour list. readAll binds it in a lambda for each of the two tables.
GearEntry makeGear(const Fields& f, bool weapon) {
  GearEntry e;
  e.at = f.num("at");
  e.df = f.num("df");
  e.mag = f.num("mag");
  e.bolts = f.num("bolts");
  e.grazeamt = f.num("grazeamt");
  e.grazesize = f.num("grazesize");
  e.wearer = wearers(f);
  e.icon = f.num("icon");
  e.abilityicon = f.num("abilityicon");
  e.value = f.num("value");
  e.name = f.text("name");
  e.desc = f.text("desc");
  // The remarks are numbered by hero, 2 for Zared and 3 for Ziriru; Dava has no remark column.
  e.remark2 = f.text("remark_zared");
  e.remark3 = f.text("remark_ziriru");
  e.ability = f.text("ability");
  // For armour, style and remark2Early keep their default values.
  if (weapon) {
    e.style = f.text("style") == "-" ? std::string() : f.text("style");
    e.remark2Early = f.text("remark_zared_early");
  }
  return e;
}

const std::vector<Column>& lightItemColumns() {
  // A light item has two sets of description pages, desc and desc_alt, and use text in stages.
  static const std::vector<Column> c = {
      kId, word("use", {"eat", "weapon", "recover", "keep", "chime", "talk"}), number("amount"), number("useflag"),
      key("name"), keys("desc"), keys("desc_alt"), stages("usetext")};
  return c;
}

LightItemEntry makeLightItem(const Fields& f) {
  // Holds the same six words as the use column in lightItemColumns. `at` throws on a word it does
  // not know, so a use added there must be added here too.
  static const std::map<std::string, LightUse> kinds = {{"eat", LightUse::Eat},         {"weapon", LightUse::Weapon},
                                                        {"recover", LightUse::Recover}, {"keep", LightUse::Keep},
                                                        {"chime", LightUse::Chime},     {"talk", LightUse::Talk}};
  LightItemEntry e;
  e.use = kinds.at(f.text("use"));
  e.amount = f.num("amount");
  e.useflag = f.num("useflag");
  e.name = f.text("name");
  e.desc = f.pages("desc");
  e.descAlt = f.pages("desc_alt");
  e.usetext = f.stages("usetext");
  return e;
}

const std::vector<Column>& spellColumns() {
  static const std::vector<Column> c = {kId,         number("target"), number("cost"), number("usable"),
                                        key("name"), key("nameb"),     key("desc"),    key("descb")};
  return c;
}

// A spell has no use kind or hero amounts, so its fields are copied straight across.
SpellEntry makeSpell(const Fields& f) {
  SpellEntry e;
  e.target = f.num("target");
  e.cost = f.num("cost");
  e.usable = f.num("usable");
  e.name = f.text("name");
  e.nameb = f.text("nameb");
  e.desc = f.text("desc");
  e.descb = f.text("descb");
  return e;
}

PartyTables readAll(const DataFolder& folder, std::vector<std::string>& problems) {
  PartyTables t;
  // `t` is passed in as well as assigned to: readOne only appends to its textKeys and returns the
  // entries. The keys of all the tables thus collect in one list, in the order of these calls.
  t.items = readOne<ItemEntry>(folder, "items.txt", itemColumns(), kMaxItemId, makeItem, t, problems);
  t.keyitems = readOne<KeyItemEntry>(folder, "keyitems.txt", keyItemColumns(), kMaxKeyItemId, makeKeyItem, t, problems);
  // Both gear tables produce GearEntry, but have separate files, columns and id limits, so a
  // weapon and an armour may share an id.
  t.weapons = readOne<GearEntry>(
      folder, "weapons.txt", weaponColumns(), kMaxWeaponId, [](const Fields& f) { return makeGear(f, true); }, t,
      problems);
  t.armours = readOne<GearEntry>(
      folder, "armours.txt", armourColumns(), kMaxArmourId, [](const Fields& f) { return makeGear(f, false); }, t,
      problems);
  t.litems =
      readOne<LightItemEntry>(folder, "litems.txt", lightItemColumns(), kMaxLightItemId, makeLightItem, t, problems);
  t.spells = readOne<SpellEntry>(folder, "spells.txt", spellColumns(), kMaxSpellId, makeSpell, t, problems);
  return t;
}

// A static inside a function is built on first use, so the tables exist however early in start-up
// something asks for them.
PartyTables& loaded() {
  static PartyTables t;
  return t;
}

// Initialising this constant is what registers the set; nothing needs to read it. The first
// function empties the tables and the second replaces them whole with a new read, so entries from
// an earlier load do not linger.
const bool registered = registerDataTableSet(
    {kLoadFirst, [] { loaded() = PartyTables{}; },
     [](const DataFolder& folder, std::vector<std::string>& problems) { loaded() = readAll(folder, problems); }});

}  // namespace

const PartyTables& partyTables() {
  // Without a current game there is no data folder to read from, so the caller gets whatever is
  // already loaded, or empty tables if nothing is.
  if (engine::Game::hasCurrent()) loadDataTables(engine::Game::current().config().dataDir);
  // The reference stays valid for the life of the program, but a reload replaces the contents, so
  // pointers to single entries should not be kept across one.
  return loaded();
}

}  // namespace korvanith
