#include "battle/tables/battle_tables.hpp"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <tuple>

#include "battle/battle_state.hpp"
#include "battle/tables/encounter_table.hpp"
#include "battle/tables/enemy_table.hpp"
#include "engine/core/log.hpp"
#include "party/tables/table_reader.hpp"

namespace korvanith {
namespace {

using tables::Cell;
using tables::Column;
using tables::ColumnKind;
using tables::Row;

constexpr const char* kTypesFile = "data/battle/enemy_types.txt";
constexpr const char* kActsFile = "data/battle/enemy_acts.txt";
constexpr const char* kEncountersFile = "data/battle/encounters.txt";
constexpr std::size_t kLastType = 25;
constexpr std::size_t kLastActRow = 999;
constexpr std::size_t kLastEncounter = 999;
constexpr double kActorLast = 4;  // 1 hero 1 alone ... 4 hero 1 with both
constexpr double kNameSets = 3;

const Column kId{"id", ColumnKind::Number};
Column number(const std::string& n) { return {n, ColumnKind::Number}; }
Column key(const std::string& n) { return {n, ColumnKind::Key}; }
Column name(const std::string& n) { return {n, ColumnKind::Name}; }
// A number, or - where the row gives none.
Column optionalNumber(const std::string& n) { return {n, ColumnKind::Amount, {"-"}}; }

// A row's cells by column name.
class Fields {
 public:
  Fields(const std::vector<Column>& columns, const Row& row) : columns_(columns), row_(row) {}
  const Cell& operator[](const std::string& n) const { return row_[tables::columnIndex(columns_, n)]; }
  double num(const std::string& n) const { return (*this)[n].number; }
  const std::string& text(const std::string& n) const { return (*this)[n].word; }
  std::optional<double> optional(const std::string& n) const {
    const Cell& c = (*this)[n];
    return c.word == "-" ? std::nullopt : std::optional<double>(c.number);
  }

 private:
  const std::vector<Column>& columns_;
  const Row& row_;
};

std::string shown(double v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

std::string at(const char* file, const Row& row) { return std::string(file) + ":" + std::to_string(row.line) + ": "; }

std::optional<tables::Table> readFile(const std::string& dir, const char* file, const std::vector<Column>& columns,
                                      std::size_t maxId, std::vector<std::string>& errors) {
  std::ifstream in(std::filesystem::path(dir) / file, std::ios::binary);
  if (!in) {
    // As the party's tables: a missing table is no fault of its rows; the
    // battles it would fill have no enemies.
    engine::logLine("battle tables: " + (std::filesystem::path(dir) / file).string() +
                    " cannot be read; battles will have no enemies");
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return tables::readTable(text.str(), file, columns, maxId, errors);
}

// False when the table is unusable; the acts and encounters are then not
// checked against its types, so one fault is not reported once per row.
bool readTypes(const std::string& dir, EnemyTable& into, std::vector<std::string>& errors) {
  const std::vector<Column> columns = {
      kId,         number("hp"), number("at"), number("df"), number("gold"), number("spare"), number("mercymax"),
      key("name"), key("line")};
  const auto table = readFile(dir, kTypesFile, columns, kLastType, errors);
  if (!table) return false;
  for (const Row& r : table->rows) {
    const Fields f(columns, r);
    if (r.id < 1) {
      errors.push_back(at(kTypesFile, r) + "type 0 marks an empty slot and has no row");
      continue;
    }
    if (f.text("name").empty()) {
      errors.push_back(at(kTypesFile, r) + "an enemy type needs a name");
      continue;
    }
    EnemyTypeRow row;
    row.line = r.line;
    row.type = static_cast<double>(r.id);
    row.hp = f.num("hp");
    row.at = f.num("at");
    row.df = f.num("df");
    row.gold = f.num("gold");
    row.sparepoint = f.num("spare");
    row.mercymax = f.num("mercymax");
    row.nameKey = f.text("name");
    row.openingKey = f.text("line");
    into.types.emplace(static_cast<int>(r.id), row);
  }
  return true;
}

void readActs(const std::string& dir, bool typesRead, EnemyTable& into, std::vector<std::string>& errors) {
  const std::vector<Column> columns = {kId,
                                       number("type"),
                                       number("act"),
                                       number("actor"),
                                       number("cost"),
                                       key("name"),
                                       key("desc"),
                                       {"party", ColumnKind::Word, {"-", "zared"}},
                                       optionalNumber("plotbelow"),
                                       optionalNumber("plotfrom"),
                                       optionalNumber("flag"),
                                       optionalNumber("tempflag"),
                                       optionalNumber("set")};
  const auto table = readFile(dir, kActsFile, columns, kLastActRow, errors);
  if (!table) return;
  std::map<std::tuple<double, double, std::string>, int> seen;
  for (const Row& r : table->rows) {
    const Fields f(columns, r);
    EnemyActRow row;
    row.line = r.line;
    row.type = f.num("type");
    row.act = f.num("act");
    row.actor = f.num("actor");
    row.cost = f.num("cost");
    row.nameKey = f.text("name");
    row.descKey = f.text("desc");
    row.when.zared = f.text("party") == "zared";
    row.when.plotBelow = f.optional("plotbelow");
    row.when.plotFrom = f.optional("plotfrom");
    row.when.flagSet = f.optional("flag");
    row.when.tempflagSet = f.optional("tempflag");
    row.when.nameSet = f.optional("set");
    std::string condition;
    for (const char* c : {"party", "plotbelow", "plotfrom", "flag", "tempflag", "set"})
      condition += (f[c].word.empty() ? shown(f.num(c)) : f[c].word) + " ";
    const std::string where = at(kActsFile, r);
    if (!into.types.contains(static_cast<int>(row.type)) && typesRead)
      errors.push_back(where + "type " + std::to_string(static_cast<int>(row.type)) + " is not in " + kTypesFile);
    else if (row.act < 0 || row.act >= static_cast<double>(kActCount) || row.act != std::floor(row.act))
      errors.push_back(where + "act must be 0 to 5, not " + shown(row.act));
    else if (row.actor < 1 || row.actor > kActorLast || row.actor != std::floor(row.actor))
      errors.push_back(where + "actor must be 1 to 4, not " + shown(row.actor));
    else if (row.nameKey.empty())
      errors.push_back(where + "an act needs a name");
    else if (row.when.flagSet && (*row.when.flagSet < 0 || *row.when.flagSet >= kFlagCount))
      errors.push_back(where + "flag must be a cell of flag");
    else if (row.when.tempflagSet && (*row.when.tempflagSet < 0 || *row.when.tempflagSet >= kTempflagCount))
      errors.push_back(where + "tempflag must be a cell of tempflag");
    else if (row.when.nameSet && (*row.when.nameSet < 0 || *row.when.nameSet >= kNameSets))
      errors.push_back(where + "set must be 0, 1 or 2");
    else if (const auto [it, fresh] = seen.emplace(std::tuple{row.type, row.act, condition}, r.line); !fresh)
      errors.push_back(where + "the same act under the same conditions as line " + std::to_string(it->second));
    else
      into.acts.push_back(row);
  }
}

void readEncounters(const std::string& dir, bool typesRead, const EnemyTable& enemies, EncounterTable& into,
                    std::vector<std::string>& errors) {
  std::vector<Column> columns = {kId};
  for (int s = 0; s < 3; ++s) {
    const std::string n = std::to_string(s);
    columns.push_back(name("obj" + n));
    columns.push_back(number("type" + n));
    columns.push_back(optionalNumber("x" + n));
    columns.push_back(optionalNumber("y" + n));
  }
  for (int s = 0; s < 3; ++s) {
    const std::string n = std::to_string(s);
    columns.push_back(optionalNumber("hx" + n));
    columns.push_back(optionalNumber("hy" + n));
  }
  columns.push_back({"line", ColumnKind::Keys});
  const auto table = readFile(dir, kEncountersFile, columns, kLastEncounter, errors);
  if (!table) return;
  for (const Row& r : table->rows) {
    const Fields f(columns, r);
    const std::string where = at(kEncountersFile, r);
    EncounterRow row;
    row.line = r.line;
    row.number = static_cast<double>(r.id);
    bool good = true;
    bool emptyBefore = false;
    for (std::size_t s = 0; s < 3 && good; ++s) {
      const std::string n = std::to_string(s);
      EncounterSlot& slot = row.slots[s];
      slot.object = f.text("obj" + n);
      slot.type = f.num("type" + n);
      const auto x = f.optional("x" + n), y = f.optional("y" + n);
      if (slot.object.empty() != (slot.type == 0) || slot.object.empty() != (!x || !y)) {
        errors.push_back(where + "slot " + n + " needs an object, a type and a place, or none of them");
        good = false;
      } else if (!slot.object.empty() && emptyBefore) {
        errors.push_back(where + "slot " + n + " is filled after an empty slot");
        good = false;
      } else if (!slot.object.empty() && typesRead && !enemies.types.contains(static_cast<int>(slot.type))) {
        errors.push_back(where + "enemy type " + std::to_string(static_cast<int>(slot.type)) + " is not in " +
                         kTypesFile);
        good = false;
      }
      emptyBefore |= slot.object.empty();
      if (x && y) slot.place = {*x, *y};
      row.heroX[s] = f.optional("hx" + n);
      row.heroY[s] = f.optional("hy" + n);
    }
    const auto& stages = f["line"].stages;
    if (!stages.empty()) row.lineKeys = stages.front();
    if (good && row.lineKeys.size() != 0 && row.lineKeys.size() != 1 && row.lineKeys.size() != 3) {
      errors.push_back(where + "line must be -, one key or three keys");
      good = false;
    }
    if (good) into.rows.emplace(static_cast<int>(r.id), row);
  }
}

}  // namespace

std::vector<std::string> checkBattleTables(const std::string& dataDir, EnemyTable& enemies,
                                           EncounterTable& encounters) {
  std::vector<std::string> errors;
  const bool typesRead = readTypes(dataDir, enemies, errors);
  readActs(dataDir, typesRead, enemies, errors);
  readEncounters(dataDir, typesRead, enemies, encounters, errors);
  return errors;
}

std::vector<std::string> checkBattleTables(const std::string& dataDir) {
  EnemyTable enemies;
  EncounterTable encounters;
  return checkBattleTables(dataDir, enemies, encounters);
}

void loadBattleTables(const std::string& dataDir) {
  EnemyTable enemies;
  EncounterTable encounters;
  const std::vector<std::string> errors = checkBattleTables(dataDir, enemies, encounters);
  for (const std::string& error : errors) engine::logLine("battle tables: " + error);
  if (!errors.empty()) {
    // Battles then have no enemies: every encounter's slots stay empty.
    engine::logLine("battle tables: not used; battles will have no enemies");
    enemies = {};
    encounters = {};
  }
  setEnemyTable(std::move(enemies));
  setEncounterTable(std::move(encounters));
}

std::vector<std::string> battleTableTextKeys() {
  std::vector<std::string> keys;
  for (const auto& [type, row] : enemyTable().types) {
    keys.push_back(row.nameKey);
    if (!row.openingKey.empty()) keys.push_back(row.openingKey);
  }
  for (const EnemyActRow& act : enemyTable().acts) {
    keys.push_back(act.nameKey);
    if (!act.descKey.empty()) keys.push_back(act.descKey);
  }
  for (const auto& [number, row] : encounterTable().rows)
    for (const std::string& k : row.lineKeys) keys.push_back(k);
  return keys;
}

}  // namespace korvanith
