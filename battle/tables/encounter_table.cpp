#include "battle/tables/encounter_table.hpp"

#include <sstream>

#include "battle/battle_state.hpp"
#include "engine/core/log.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"

namespace korvanith {
namespace {

constexpr double kDefaultEncounter = 0;
constexpr const char* kDefaultObject = "obj_dadodiboss";
constexpr double kDefaultType = 1;
// Encounter 3 puts the tutorial's dummy where the scene placed the training
// dummy, an object of the room content found by name.
constexpr double kEncounterTutorial = 3;
constexpr const char* kTrainingDummyObject = "obj_npc_room";

EncounterTable& table() {
  static EncounterTable t;
  return t;
}

std::vector<std::string> splitList(const std::string& cell) {
  std::vector<std::string> out;
  std::istringstream in(cell);
  std::string part;
  while (std::getline(in, part, ',')) out.push_back(part);
  return out;
}

bool parseNumber(const std::string& text, double& out) {
  std::istringstream in(text);
  return static_cast<bool>(in >> out) && in.eof();
}

std::optional<Place> parsePlace(const std::string& cell) {
  const auto colon = cell.find(':');
  Place p;
  if (colon == std::string::npos || !parseNumber(cell.substr(0, colon), p.x) ||
      !parseNumber(cell.substr(colon + 1), p.y))
    return std::nullopt;
  return p;
}

std::optional<std::vector<Place>> namedPlaces(const std::string& name) {
  if (name == "default") return std::vector<Place>{{540, 160}, {540, 240}, {540, 320}};
  if (name == "pairA") return std::vector<Place>{{480, 110}, {500, 200}};
  if (name == "pairB") return std::vector<Place>{{480, 60}, {460, 180}};
  if (name == "trio") return std::vector<Place>{{480, 20}, {500, 120}, {460, 220}};
  return std::nullopt;
}

double enemyObjectId(const std::string& name) {
  const engine::ObjectId id = engine::ObjectRegistry::get().find(name);
  return id == engine::kNoObject ? -1 : id;
}

}  // namespace

const EncounterTable& encounterTable() { return table(); }
void setEncounterTable(EncounterTable t) { table() = std::move(t); }

std::optional<EncounterRow> parseEncounterCells(double number, const std::array<std::string, 3>& slotCells,
                                                const std::string& places, const std::string& heroes,
                                                const std::string& line, std::string& error) {
  EncounterRow row;
  row.number = number;
  int filled = 0;
  for (std::size_t s = 0; s < 3; ++s) {
    if (slotCells[s] == "-") continue;
    const auto colon = slotCells[s].find(':');
    double type = 0;
    if (colon == std::string::npos || !slotCells[s].starts_with("obj_") ||
        !parseNumber(slotCells[s].substr(colon + 1), type) || type < 1) {
      error = "slot" + std::to_string(s) + " must be obj_name:type or -, not '" + slotCells[s] + "'";
      return std::nullopt;
    }
    if (static_cast<int>(s) != filled) {
      error = "slot" + std::to_string(s) + " is filled after an empty slot";
      return std::nullopt;
    }
    row.slots[s].object = slotCells[s].substr(0, colon);
    row.slots[s].type = type;
    ++filled;
  }
  std::vector<Place> at;
  if (auto named = namedPlaces(places)) {
    at = *named;
  } else {
    for (const std::string& cell : splitList(places)) {
      const auto p = parsePlace(cell);
      if (!p) {
        error = "places must be default, pairA, pairB, trio or x:y,..., not '" + places + "'";
        return std::nullopt;
      }
      at.push_back(*p);
    }
  }
  if (static_cast<int>(at.size()) < filled) {
    error = "places gives " + std::to_string(at.size()) + " places for " + std::to_string(filled) + " enemies";
    return std::nullopt;
  }
  for (int s = 0; s < filled; ++s) row.slots[static_cast<std::size_t>(s)].place = at[static_cast<std::size_t>(s)];

  double v = 0;
  if (heroes == "default") {
  } else if (heroes.starts_with("x0:") && parseNumber(heroes.substr(3), v)) {
    row.leaderX = v;
  } else if (heroes.starts_with("y0:") && parseNumber(heroes.substr(3), v)) {
    row.leaderY = v;
  } else {
    const auto cells = splitList(heroes);
    std::array<Place, 3> three;
    bool good = cells.size() == 3;
    for (std::size_t i = 0; good && i < 3; ++i) {
      const auto p = parsePlace(cells[i]);
      good = p.has_value();
      if (p) three[i] = *p;
    }
    if (!good) {
      error = "heroes must be default, x0:N, y0:N or three x:y, not '" + heroes + "'";
      return std::nullopt;
    }
    row.heroPlaces = three;
  }
  if (line != "-") {
    row.lineKeys = splitList(line);
    if (row.lineKeys.size() != 1 && row.lineKeys.size() != 3) {
      error = "line must be -, one key or three keys, not '" + line + "'";
      return std::nullopt;
    }
  }
  return row;
}

void scr_encountersetup(double encounter) {
  GameState& g = global();
  engine::Game& game = engine::Game::current();
  const double vx = game.room().view.x;
  const double vy = game.room().view.y;
  for (std::size_t i = 0; i < 3; ++i) {
    const double di = static_cast<double>(i);
    g.heromakex[i] = vx + 80;
    g.heromakey[i] = vy + 50 + 80 * di;
    g.monsterinstancetype[i] = enemyObjectId(kDefaultObject);
    g.monstertype[i] = kDefaultType;
    g.monstermakex[i] = vx + 540;
    g.monstermakey[i] = vy + 160 + 80 * di;
  }
  const bool one = !engine::req(g.char_[0], 0) && engine::req(g.char_[1], 0) && engine::req(g.char_[2], 0);
  const bool two = !engine::req(g.char_[0], 0) && !engine::req(g.char_[1], 0) && engine::req(g.char_[2], 0);
  if (one) g.heromakey[0] = vy + 140;
  if (two) {
    g.heromakey[0] = vy + 100;
    g.heromakey[1] = vy + 180;
  }

  const int number = engine::req(encounter, std::round(encounter)) ? static_cast<int>(std::round(encounter)) : -1;
  auto found = table().rows.find(number);
  if (found == table().rows.end()) {
    engine::logLine("battle: encounter " + std::to_string(encounter) +
                    " has no row in data/battle/encounters.txt; it is fought as encounter 0");
    found = table().rows.find(static_cast<int>(kDefaultEncounter));
    if (found == table().rows.end()) return;
  }
  const EncounterRow& row = found->second;
  for (std::size_t s = 0; s < 3; ++s) {
    const EncounterSlot& slot = row.slots[s];
    if (slot.type < 1) {
      g.monstertype[s] = 0;
      continue;
    }
    g.monsterinstancetype[s] = enemyObjectId(slot.object);
    g.monstertype[s] = slot.type;
    g.monstermakex[s] = vx + slot.place.x;
    g.monstermakey[s] = vy + slot.place.y;
  }
  if (engine::req(row.number, kEncounterTutorial)) {
    const engine::ObjectId dummy = engine::ObjectRegistry::get().find(kTrainingDummyObject);
    if (engine::Instance* placed = dummy == engine::kNoObject ? nullptr : game.world().first(dummy)) {
      g.monstermakex[0] = placed->xstart;
      g.monstermakey[0] = placed->ystart;
    }
  }
  if (row.heroPlaces) {
    for (std::size_t p = 0; p < 3; ++p) {
      g.heromakex[p] = vx + (*row.heroPlaces)[p].x;
      g.heromakey[p] = vy + (*row.heroPlaces)[p].y;
    }
  }
  if (row.leaderX) g.heromakex[0] = vx + *row.leaderX;
  if (row.leaderY) g.heromakey[0] = vy + *row.leaderY;
  if (row.lineKeys.size() == 1) {
    battle().battlemsg[0] = langTextOfTable(row.lineKeys[0]);
  } else if (row.lineKeys.size() == 3) {
    const double beaten = global().flag[flags::kFieldEnemiesBeaten];
    const std::size_t pick = engine::req(beaten, 0) ? 0 : engine::req(beaten, 2) ? 2 : 1;
    battle().battlemsg[0] = langTextOfTable(row.lineKeys[pick]);
  }
}

}  // namespace korvanith
