#pragma once
// The encounter table: an encounter number becomes up to three enemy slots
// (object, type, place), the heroes' places and the opening line. The rows
// are data (data/battle/encounters.txt, read by battle_tables.cpp); every
// place is an offset from the view's corner at the moment of the set-up.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace korvanith {

struct Place {
  double x = 0, y = 0;
};

struct EncounterSlot {
  std::string object;  // the enemy object's name
  double type = 0;     // the enemy type; 0 an empty slot
  Place place;
};

struct EncounterRow {
  int line = 0;
  double number = 0;
  std::array<EncounterSlot, 3> slots;  // unfilled slots have type 0
  // The heroes' places by party slot, where the encounter gives its own.
  std::array<std::optional<double>, 3> heroX, heroY;
  // The opening line's keys: none, one, or three chosen by flag[500].
  std::vector<std::string> lineKeys;
};

struct EncounterTable {
  std::map<int, EncounterRow> rows;
};

const EncounterTable& encounterTable();
void setEncounterTable(EncounterTable table);

// Writes the whole encounter record for `encounter`.
void scr_encountersetup(double encounter);

}  // namespace korvanith
