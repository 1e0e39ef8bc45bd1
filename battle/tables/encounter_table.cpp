/*
 * Turns an encounter number into the starting record of a fight. scr_encountersetup works in
 * layers, each overwriting the one before: defaults for all slots, places for a small party, the
 * table's row, the tutorial dummy's place, and last the hero places that the row gives. The order
 * therefore decides which value wins. The monstertype it leaves in each slot is what
 * scr_monstersetup later looks up.
 */
#include "battle/tables/encounter_table.hpp"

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

// Built on first use, so code that runs during static initialisation can already reach it.
EncounterTable& table() {
  static EncounterTable t;
  return t;
}

double enemyObjectId(const std::string& name) {
  const engine::ObjectId id = engine::ObjectRegistry::get().find(name);
  return id == engine::kNoObject ? -1 : id;
}

}  // namespace

const EncounterTable& encounterTable() { return table(); }
void setEncounterTable(EncounterTable t) { table() = std::move(t); }

void scr_encountersetup(double encounter) {
  GameState& g = global();
  engine::Game& game = engine::Game::current();
  const double vx = game.room().view.x;
  const double vy = game.room().view.y;
  for (std::size_t i = 0; i < 3; ++i) {
    const double di = static_cast<double>(i);
    g.heromakex[i] = vx + 80;
    // Three heroes stand at 50, 130 and 210 below the view's top, the enemies below at 160, 240
    // and 320.
    g.heromakey[i] = vy + 50 + 80 * di;
    g.monsterinstancetype[i] = enemyObjectId(kDefaultObject);
    g.monstertype[i] = kDefaultType;
    g.monstermakex[i] = vx + 540;
    g.monstermakey[i] = vy + 160 + 80 * di;
  }
  // Only a party filled from slot 0 without gaps matches; slots 0 and 2 filled with 1 empty keeps
  // the default places.
  const bool one = !engine::req(g.char_[0], 0) && engine::req(g.char_[1], 0) && engine::req(g.char_[2], 0);
  const bool two = !engine::req(g.char_[0], 0) && !engine::req(g.char_[1], 0) && engine::req(g.char_[2], 0);
  if (one) g.heromakey[0] = vy + 140;
  if (two) {
    g.heromakey[0] = vy + 100;
    g.heromakey[1] = vy + 180;
  }

  // A fraction is not rounded into a neighbour: 2.5 becomes -1 and is not fought as 3.
  const int number = engine::req(encounter, std::round(encounter)) ? static_cast<int>(std::round(encounter)) : -1;
  auto found = table().rows.find(number);
  if (found == table().rows.end()) {
    engine::logLine("battle: encounter " + std::to_string(encounter) +
                    " has no row in data/battle/encounters.txt; it is fought as encounter 0");
    found = table().rows.find(static_cast<int>(kDefaultEncounter));
    // Without a row 0 either, the defaults written above stand.
    if (found == table().rows.end()) return;
  }
  const EncounterRow& row = found->second;
  for (std::size_t s = 0; s < 3; ++s) {
    const EncounterSlot& slot = row.slots[s];
    // Only the type is cleared; the object and place keep their defaults, so an empty slot shows
    // by its type alone.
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
      // The start position is where the scene placed it, even if it has moved since.
      g.monstermakex[0] = placed->xstart;
      g.monstermakey[0] = placed->ystart;
    }
  }
  for (std::size_t p = 0; p < 3; ++p) {
    if (row.heroX[p]) g.heromakex[p] = vx + *row.heroX[p];
    if (row.heroY[p]) g.heromakey[p] = vy + *row.heroY[p];
  }
  if (row.lineKeys.size() == 1) {
    battle().battlemsg[0] = langTextOfTable(row.lineKeys[0]);
  } else if (row.lineKeys.size() == 3) {
    const double beaten = global().flag[flags::kFieldEnemiesBeaten];
    // 0 takes the first key, 2 the third, and every other value, 1 included, the second.
    const std::size_t pick = engine::req(beaten, 0) ? 0 : engine::req(beaten, 2) ? 2 : 1;
    battle().battlemsg[0] = langTextOfTable(row.lineKeys[pick]);
  }
}

}  // namespace korvanith
