#include "party/tables/party_tables.hpp"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/log.hpp"
#include "engine/game.hpp"
#include "party/tables/table_reader.hpp"

namespace korvanith {
namespace {

using tables::Cell;
using tables::Column;
using tables::ColumnKind;
using tables::Row;

const Column kId{"id", ColumnKind::Number};
Column number(const char* name) { return {name, ColumnKind::Number}; }
Column key(const char* name) { return {name, ColumnKind::Key}; }
Column keys(const char* name) { return {name, ColumnKind::Keys}; }
Column stages(const char* name) { return {name, ColumnKind::Stages}; }
Column word(const char* name, std::vector<std::string> words) { return {name, ColumnKind::Word, std::move(words)}; }

// A row's cells by column name.
class Fields {
 public:
  Fields(const std::vector<Column>& columns, const Row& row) : columns_(columns), row_(row) {}
  const Cell& operator[](const char* name) const { return row_[tables::columnIndex(columns_, name)]; }
  double num(const char* name) const { return (*this)[name].number; }
  const std::string& text(const char* name) const { return (*this)[name].word; }
  Pages pages(const char* name) const {
    const Cell& c = (*this)[name];
    return c.stages.empty() ? Pages{} : c.stages.front();
  }
  const Stages& stages(const char* name) const { return (*this)[name].stages; }

 private:
  const std::vector<Column>& columns_;
  const Row& row_;
};

// Reads one table file and turns each row into an entry.
template <typename Entry, typename Make>
std::vector<std::optional<Entry>> readOne(const std::filesystem::path& dir, const std::string& file,
                                          const std::vector<Column>& columns, std::size_t maxId, Make make,
                                          PartyTables& into, std::vector<std::string>& errors) {
  std::vector<std::optional<Entry>> out(maxId + 1);
  const std::filesystem::path path = dir / file;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    engine::logLine("party tables: " + path.string() + " cannot be read; every " + file +
                    " lookup gives the empty record");
    return out;
  }
  std::ostringstream text;
  text << in.rdbuf();
  const std::string shown = "data/tables/" + file;
  const auto table = tables::readTable(text.str(), shown, columns, maxId, errors);
  if (!table) return out;
  for (const Row& row : table->rows) {
    const Fields f(columns, row);
    out[row.id] = make(f);
    const std::string place = shown + ":" + std::to_string(row.line);
    for (std::size_t c = 0; c < columns.size(); ++c) {
      const Cell& cell = row[c];
      if (columns[c].kind == ColumnKind::Key && !cell.word.empty()) into.textKeys.emplace_back(cell.word, place);
      for (const Pages& stage : cell.stages)
        for (const std::string& k : stage) into.textKeys.emplace_back(k, place);
    }
  }
  return out;
}

std::array<double, 4> wearers(const Fields& f) { return {0, f.num("dava"), f.num("zared"), f.num("ziriru")}; }

const std::vector<Column>& itemColumns() {
  static const std::vector<Column> c = {
      kId, number("target"), number("value"), number("usable"), word("use", {"none", "heal", "text"}),
      {"heal", ColumnKind::Amount, {"halfmax"}}, number("heal_zared"), number("heal_ziriru"), number("remarks"),
      key("name"), key("nameb"), key("descb"), key("desc"), key("zared_self"), key("zared_other"),
      key("ziriru_self"), key("ziriru_other"), keys("usetext")};
  return c;
}

ItemEntry makeItem(const Fields& f) {
  ItemEntry e;
  e.target = f.num("target");
  e.value = f.num("value");
  e.usable = f.num("usable");
  const std::string& use = f.text("use");
  e.use = use == "heal" ? ItemUse::Heal : use == "text" ? ItemUse::Text : ItemUse::None;
  e.healHalfMax = f.text("heal") == "halfmax";
  // `heal` is Dava's amount and every hero's unless the next two differ.
  const double dava = f.num("heal");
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
  e.use = use == "phone" ? KeyItemUse::Phone
          : use == "chime" ? KeyItemUse::Chime
          : use == "talk"  ? KeyItemUse::Talk
                           : KeyItemUse::None;
  e.useflag = f.num("useflag");
  e.name = f.text("name");
  e.desc = f.text("desc");
  e.pages = f.stages("pages");
  return e;
}

std::vector<Column> gearColumns(bool weapons) {
  std::vector<Column> c = {kId,           number("at"),        number("df"),   number("mag"),
                           number("bolts"), number("grazeamt"), number("grazesize"), number("dava"),
                           number("zared"), number("ziriru"),   number("icon"), number("abilityicon"),
                           number("value"), key("name"),        key("desc"),    key("remark_zared"),
                           key("remark_ziriru"), key("ability")};
  if (weapons) {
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
  e.remark2 = f.text("remark_zared");
  e.remark3 = f.text("remark_ziriru");
  e.ability = f.text("ability");
  if (weapon) {
    e.style = f.text("style") == "-" ? std::string() : f.text("style");
    e.remark2Early = f.text("remark_zared_early");
  }
  return e;
}

const std::vector<Column>& lightItemColumns() {
  static const std::vector<Column> c = {
      kId, word("use", {"eat", "weapon", "recover", "keep", "chime", "talk"}), number("amount"), number("useflag"),
      key("name"), keys("desc"), keys("desc_alt"), stages("usetext")};
  return c;
}

LightItemEntry makeLightItem(const Fields& f) {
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

PartyTables readAll(const std::string& dataDir, std::vector<std::string>& errors) {
  const std::filesystem::path dir = std::filesystem::path(dataDir) / "data" / "tables";
  PartyTables t;
  t.items = readOne<ItemEntry>(dir, "items.txt", itemColumns(), kMaxItemId, makeItem, t, errors);
  t.keyitems = readOne<KeyItemEntry>(dir, "keyitems.txt", keyItemColumns(), kMaxKeyItemId, makeKeyItem, t, errors);
  t.weapons = readOne<GearEntry>(
      dir, "weapons.txt", weaponColumns(), kMaxWeaponId, [](const Fields& f) { return makeGear(f, true); }, t,
      errors);
  t.armours = readOne<GearEntry>(
      dir, "armours.txt", armourColumns(), kMaxArmourId, [](const Fields& f) { return makeGear(f, false); }, t,
      errors);
  t.litems = readOne<LightItemEntry>(dir, "litems.txt", lightItemColumns(), kMaxLightItemId, makeLightItem, t,
                                     errors);
  t.spells = readOne<SpellEntry>(dir, "spells.txt", spellColumns(), kMaxSpellId, makeSpell, t, errors);
  return t;
}

struct Loaded {
  std::optional<std::string> dataDir;
  PartyTables tables;
  std::vector<std::string> errors;
};

Loaded& loaded() {
  static Loaded l;
  return l;
}

}  // namespace

std::vector<std::string> loadPartyTables(const std::string& dataDir) {
  Loaded& l = loaded();
  if (l.dataDir == dataDir) return l.errors;
  l.errors.clear();
  l.tables = readAll(dataDir, l.errors);
  l.dataDir = dataDir;
  for (const std::string& e : l.errors) engine::logLine("party tables: " + e);
  return l.errors;
}

const PartyTables& partyTables() {
  if (engine::Game::hasCurrent()) loadPartyTables(engine::Game::current().config().dataDir);
  return loaded().tables;
}

}  // namespace korvanith
