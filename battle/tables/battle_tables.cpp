#include "battle/tables/battle_tables.hpp"

#include <filesystem>
#include <map>

#include "battle/battle_state.hpp"
#include "battle/tables/encounter_table.hpp"
#include "battle/tables/enemy_table.hpp"
#include "engine/core/log.hpp"
#include "engine/files/data_table.hpp"

namespace korvanith {
namespace {

using engine::CellKind;

constexpr const char* kTypesFile = "data/battle/enemy_types.txt";
constexpr const char* kActsFile = "data/battle/enemy_acts.txt";
constexpr const char* kEncountersFile = "data/battle/encounters.txt";
constexpr double kActorLast = 4;  // 1 hero 1 alone ... 4 hero 1 with both

std::string orEmpty(const std::string& cell) { return cell == "-" ? std::string() : cell; }

std::string at(const engine::DataTable& t, const engine::TableRow& r) {
  return t.label + ":" + std::to_string(r.line) + ": ";
}

EnemyTable readEnemies(const std::string& dir, std::vector<std::string>& errors) {
  enum { kType, kHp, kAt, kDf, kGold, kSpare, kMercyMax, kName, kLine };
  const engine::DataTable types = engine::readDataTable(
      dir + "/" + kTypesFile, kTypesFile,
      {{"type", CellKind::Integer}, {"hp", CellKind::Real}, {"at", CellKind::Real}, {"df", CellKind::Real},
       {"gold", CellKind::Real}, {"spare", CellKind::Real}, {"mercymax", CellKind::Real}, {"name", CellKind::Word},
       {"line", CellKind::Word}},
      {kType}, errors);
  EnemyTable table;
  for (const engine::TableRow& r : types.rows) {
    if (r.number(kType) < 1) {
      errors.push_back(at(types, r) + "type must be 1 or more (0 marks an empty slot)");
      continue;
    }
    EnemyTypeRow row;
    row.line = r.line;
    row.type = r.number(kType);
    row.hp = r.number(kHp);
    row.at = r.number(kAt);
    row.df = r.number(kDf);
    row.gold = r.number(kGold);
    row.sparepoint = r.number(kSpare);
    row.mercymax = r.number(kMercyMax);
    row.nameKey = r.word(kName);
    row.openingKey = orEmpty(r.word(kLine));
    table.types.emplace(static_cast<int>(row.type), row);
  }

  enum { aType, aAct, aActor, aCost, aName, aDesc, aWhen };
  const engine::DataTable acts = engine::readDataTable(
      dir + "/" + kActsFile, kActsFile,
      {{"type", CellKind::Integer}, {"act", CellKind::Integer}, {"actor", CellKind::Integer},
       {"cost", CellKind::Real}, {"name", CellKind::Word}, {"desc", CellKind::Word}, {"when", CellKind::Word}},
      {aType, aAct, aWhen}, errors);
  for (const engine::TableRow& r : acts.rows) {
    EnemyActRow row;
    row.line = r.line;
    row.type = r.number(aType);
    row.act = r.number(aAct);
    row.actor = r.number(aActor);
    row.cost = r.number(aCost);
    row.nameKey = r.word(aName);
    row.descKey = orEmpty(r.word(aDesc));
    std::string error;
    const auto when = parseActCondition(r.word(aWhen), error);
    if (!when) errors.push_back(at(acts, r) + error);
    else if (!table.types.contains(static_cast<int>(row.type)))
      errors.push_back(at(acts, r) + "type " + r.word(aType) + " is not in " + kTypesFile);
    else if (row.act < 0 || row.act >= static_cast<double>(kActCount))
      errors.push_back(at(acts, r) + "act must be 0 to 5, not " + r.word(aAct));
    else if (row.actor < 1 || row.actor > kActorLast)
      errors.push_back(at(acts, r) + "actor must be 1 to 4, not " + r.word(aActor));
    else if (row.nameKey == "-")
      errors.push_back(at(acts, r) + "an act needs a name");
    else {
      row.when = *when;
      table.acts.push_back(row);
    }
  }
  return table;
}

EncounterTable readEncounters(const std::string& dir, std::vector<std::string>& errors) {
  enum { kNumber, kSlot0, kSlot1, kSlot2, kPlaces, kHeroes, kLine };
  const engine::DataTable rows = engine::readDataTable(
      dir + "/" + kEncountersFile, kEncountersFile,
      {{"encounter", CellKind::Integer}, {"slot0", CellKind::Word}, {"slot1", CellKind::Word},
       {"slot2", CellKind::Word}, {"places", CellKind::Word}, {"heroes", CellKind::Word}, {"line", CellKind::Word}},
      {kNumber}, errors);
  EncounterTable table;
  for (const engine::TableRow& r : rows.rows) {
    std::string error;
    auto row = parseEncounterCells(r.number(kNumber), {r.word(kSlot0), r.word(kSlot1), r.word(kSlot2)},
                                   r.word(kPlaces), r.word(kHeroes), r.word(kLine), error);
    if (!row) {
      errors.push_back(at(rows, r) + error);
      continue;
    }
    row->line = r.line;
    table.rows.emplace(static_cast<int>(row->number), *row);
  }
  return table;
}

}  // namespace

std::vector<std::string> loadBattleTables(const std::string& dataDir) {
  std::vector<std::string> errors;
  // A data folder without the battle's tables (the runtime's own test data)
  // runs without battles to fight: every encounter then has empty slots.
  for (const char* file : {kTypesFile, kActsFile, kEncountersFile}) {
    if (std::filesystem::exists(dataDir + "/" + file)) continue;
    engine::logLine(std::string("data: ") + file + " is missing; battles will have no enemies");
    setEnemyTable({});
    setEncounterTable({});
    return errors;
  }
  EnemyTable enemies = readEnemies(dataDir, errors);
  EncounterTable encounters = readEncounters(dataDir, errors);
  for (const auto& [number, row] : encounters.rows)
    for (const EncounterSlot& slot : row.slots)
      if (slot.type >= 1 && !enemies.types.contains(static_cast<int>(slot.type)))
        errors.push_back(std::string(kEncountersFile) + ":" + std::to_string(row.line) + ": enemy type " +
                         std::to_string(static_cast<int>(slot.type)) + " is not in " + kTypesFile);
  if (errors.empty()) {
    setEnemyTable(std::move(enemies));
    setEncounterTable(std::move(encounters));
  }
  return errors;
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
    for (const std::string& key : row.lineKeys) keys.push_back(key);
  return keys;
}

}  // namespace korvanith
