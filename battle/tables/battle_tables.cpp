/*
 * Reads the enemy types, their acts and the encounters from text and installs them as one set.
 * Each reader checks its rows, adds a message for a bad one and goes on, so a single load reports
 * many faults. The types come first because the other two readers look type numbers up in them.
 * All three fill local tables, which replace the shared ones only if no message was added.
 * battleTableTextKeys works from the shared tables, so it has to be called after a load.
 */
#include "battle/tables/battle_tables.hpp"

#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <tuple>

#include "battle/battle_state.hpp"
#include "battle/tables/encounter_table.hpp"
#include "battle/tables/enemy_table.hpp"
#include "engine/core/log.hpp"
#include "frame/tables/column_table.hpp"
#include "frame/tables/data_tables.hpp"

namespace korvanith {
namespace {

using tables::Column;
using tables::Fields;
using tables::key;
using tables::keys;
using tables::name;
using tables::number;
using tables::optionalNumber;
using tables::Row;
using tables::word;

constexpr const char* kTypesFile = "data/battle/enemy_types.txt";
constexpr const char* kActsFile = "data/battle/enemy_acts.txt";
constexpr const char* kEncountersFile = "data/battle/encounters.txt";
// Bounds both the ids given to the table reader and the range in knownType, so a type above 27
// needs this raised.
constexpr std::size_t kLastType = 27;
constexpr std::size_t kLastActRow = 999;
constexpr std::size_t kLastEncounter = 999;
constexpr double kActorLast = 4;  // 1 hero 1 alone ... 4 hero 1 with both
constexpr double kNameSets = 3;

const Column kId = number("id");

// Prints 3 as "3", where std::to_string would give "3.000000". The text goes into messages and
// into the duplicate check of readActs.
std::string shown(double v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

// A type number that the types table holds (a number beyond the types'
// range is no type, and is never cast).
bool knownType(const EnemyTable& types, double type) {
  return engine::isWholeNumberIn(type, 0, static_cast<double>(kLastType)) &&
         types.types.contains(static_cast<int>(type));
}

// False when the table is unusable; the acts and encounters are then not
// checked against its types, so one fault is not reported once per row.
bool readTypes(const DataFolder& folder, EnemyTable& into, std::vector<std::string>& errors) {
  const std::vector<Column> columns = {
      kId,         number("hp"), number("at"), number("df"), number("gold"), number("spare"), number("mercymax"),
      key("name"), key("line")};
  const auto table = tables::readColumnTable(folder, kTypesFile, columns, kLastType, errors);
  if (!table) return false;
  for (const Row& r : table->rows) {
    const Fields f(columns, r);
    // Encounter slots write 0 for "no enemy", so no row may claim that number.
    if (r.id < 1) {
      errors.push_back(table->problem(r, "type 0 marks an empty slot and has no row"));
      continue;
    }
    if (f.text("name").empty()) {
      errors.push_back(table->problem(r, "an enemy type needs a name"));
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
    // emplace keeps the first row if an id is already there.
    into.types.emplace(static_cast<int>(r.id), row);
  }
  return true;
}

// Keeps the rows in file order, which scr_monstersetup relies on when several rows write the same
// act. With typesRead false only the look-up of the type is dropped; the other checks still run.
void readActs(const DataFolder& folder, bool typesRead, EnemyTable& into, std::vector<std::string>& errors) {
  const std::vector<Column> columns = {kId,
                                       number("type"),
                                       number("act"),
                                       number("actor"),
                                       number("cost"),
                                       key("name"),
                                       key("desc"),
                                       word("party", {"-", "zared"}),
                                       optionalNumber("plotbelow"),
                                       optionalNumber("plotfrom"),
                                       optionalNumber("flag"),
                                       optionalNumber("tempflag"),
                                       optionalNumber("set")};
  const auto table = tables::readColumnTable(folder, kActsFile, columns, kLastActRow, errors);
  if (!table) return;
  // Maps type, act and conditions to the line that first used them. Rows may share an act if their
  // conditions differ. A row enters only after passing the other checks, so a faulty row never
  // makes a later good one look like a repeat.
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
    // Joins the six condition cells into one text for comparison: party zared with plotbelow 40
    // starts "zared 40 ". The space after each cell keeps neighbours apart, so 4 next to 0 does
    // not read as 40.
    for (const char* c : {"party", "plotbelow", "plotfrom", "flag", "tempflag", "set"})
      condition += (f[c].word.empty() ? shown(f.num(c)) : f[c].word) + " ";
    // The chain reports only a row's first fault, and a row is stored only when every test passes.
    // The test on act matters beyond its message: scr_monstersetup casts act to an array index
    // without checking it again.
    if (!knownType(into, row.type) && typesRead)
      errors.push_back(table->problem(r, "type " + shown(row.type) + " is not in " + kTypesFile));
    else if (!engine::isWholeNumberIn(row.act, 0, static_cast<double>(kActCount) - 1))
      errors.push_back(table->problem(r, "act must be 0 to 5, not " + shown(row.act)));
    else if (!engine::isWholeNumberIn(row.actor, 1, kActorLast))
      errors.push_back(table->problem(r, "actor must be 1 to 4, not " + shown(row.actor)));
    else if (row.nameKey.empty())
      errors.push_back(table->problem(r, "an act needs a name"));
    else if (row.when.flagSet && (*row.when.flagSet < 0 || *row.when.flagSet >= kFlagCount))
      errors.push_back(table->problem(r, "flag must be a cell of flag"));
    else if (row.when.tempflagSet && (*row.when.tempflagSet < 0 || *row.when.tempflagSet >= kTempflagCount))
      errors.push_back(table->problem(r, "tempflag must be a cell of tempflag"));
    else if (row.when.nameSet && (*row.when.nameSet < 0 || *row.when.nameSet >= kNameSets))
      errors.push_back(table->problem(r, "set must be 0, 1 or 2"));
    else if (const auto [it, fresh] = seen.emplace(std::tuple{row.type, row.act, condition}, r.line); !fresh)
      errors.push_back(
          table->problem(r, "the same act under the same conditions as line " + std::to_string(it->second)));
    else
      into.acts.push_back(row);
  }
}

// Builds a row from three enemy slots, three optional hero places and the opening line's keys. The
// enemies are only consulted to check type numbers, and only when typesRead is true.
void readEncounters(const DataFolder& folder, bool typesRead, const EnemyTable& enemies, EncounterTable& into,
                    std::vector<std::string>& errors) {
  std::vector<Column> columns = {kId};
  for (int s = 0; s < 3; ++s) {
    const std::string n = std::to_string(s);
    columns.push_back(name("obj" + n));
    columns.push_back(number("type" + n));
    columns.push_back(optionalNumber("x" + n));
    columns.push_back(optionalNumber("y" + n));
  }
  // A second loop, so that the hero columns follow all the slot columns: obj0, type0, x0, y0 and
  // so on to y2, then hx0 to hy2, then line.
  for (int s = 0; s < 3; ++s) {
    const std::string n = std::to_string(s);
    columns.push_back(optionalNumber("hx" + n));
    columns.push_back(optionalNumber("hy" + n));
  }
  columns.push_back(keys("line"));
  const auto table = tables::readColumnTable(folder, kEncountersFile, columns, kLastEncounter, errors);
  if (!table) return;
  for (const Row& r : table->rows) {
    const Fields f(columns, r);
    EncounterRow row;
    row.line = r.line;
    row.number = static_cast<double>(r.id);
    bool good = true;
    bool emptyBefore = false;
    // Stops at the first bad slot, so a row reports one slot fault at most.
    for (std::size_t s = 0; s < 3 && good; ++s) {
      const std::string n = std::to_string(s);
      EncounterSlot& slot = row.slots[s];
      slot.object = f.text("obj" + n);
      slot.type = f.num("type" + n);
      const auto x = f.optional("x" + n), y = f.optional("y" + n);
      // A filled slot needs its object, a type other than 0 and both coordinates. An object with
      // type 5 and an x but no y passes the first comparison (false, false) and fails the second
      // (false, true), so it is refused.
      if (slot.object.empty() != (slot.type == 0) || slot.object.empty() != (!x || !y)) {
        errors.push_back(table->problem(r, "slot " + n + " needs an object, a type and a place, or none of them"));
        good = false;
      } else if (!slot.object.empty() && emptyBefore) {
        errors.push_back(table->problem(r, "slot " + n + " is filled after an empty slot"));
        good = false;
      } else if (!slot.object.empty() && typesRead && !knownType(enemies, slot.type)) {
        errors.push_back(table->problem(r, "enemy type " + shown(slot.type) + " is not in " + kTypesFile));
        good = false;
      }
      // Updated after the checks, so it speaks of earlier slots only. Filled, empty, filled is
      // refused at slot 2; filled, empty, empty is accepted.
      emptyBefore |= slot.object.empty();
      if (x && y) slot.place = {*x, *y};
      // The two hero cells are independent: one left out keeps the default that scr_encountersetup
      // wrote for that coordinate.
      row.heroX[s] = f.optional("hx" + n);
      row.heroY[s] = f.optional("hy" + n);
    }
    row.lineKeys = f.pages("line");
    // scr_encountersetup has a branch for one key and a branch for three; two keys would match
    // neither and show nothing.
    if (good && row.lineKeys.size() != 0 && row.lineKeys.size() != 1 && row.lineKeys.size() != 3) {
      errors.push_back(table->problem(r, "line must be -, one key or three keys"));
      good = false;
    }
    if (good) into.rows.emplace(static_cast<int>(r.id), row);
  }
}

// The three tables are one set: the acts and encounters name the types, and
// a faulty set is not used at all (battles then have no enemies).
void readBattleTables(const DataFolder& folder, std::vector<std::string>& errors) {
  EnemyTable enemies;
  EncounterTable encounters;
  // The list may arrive with messages from other tables, so only growth counts as a fault here: 2
  // before and 2 after means this set is good.
  const std::size_t before = errors.size();
  const bool typesRead = readTypes(folder, enemies, errors);
  readActs(folder, typesRead, enemies, errors);
  readEncounters(folder, typesRead, enemies, encounters, errors);
  // A reader that got no table but added no message does not stop the set; its part is installed
  // empty.
  if (errors.size() != before) {
    engine::logLine("battle tables: not used; battles will have no enemies");
    return;
  }
  setEnemyTable(std::move(enemies));
  setEncounterTable(std::move(encounters));
}

// Initialising this constant registers the set, with no call needed elsewhere. The first function
// puts both shared tables back to empty, which readBattleTables does not do when it refuses a set.
const bool registered = registerDataTableSet({kLoadFirst,
                                              [] {
                                                setEnemyTable({});
                                                setEncounterTable({});
                                              },
                                              readBattleTables});

}  // namespace

// Names are listed untested because the readers refuse rows without one; opening lines and
// descriptions may be empty and are then left out. A key used by two rows appears twice.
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
