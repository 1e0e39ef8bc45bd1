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
  // The heroes' places: all three given, or one coordinate of slot 0 moved.
  std::optional<std::array<Place, 3>> heroPlaces;
  std::optional<double> leaderX, leaderY;
  // The opening line's keys: none, one, or three chosen by flag[500].
  std::vector<std::string> lineKeys;
};

struct EncounterTable {
  std::map<int, EncounterRow> rows;
};

const EncounterTable& encounterTable();
void setEncounterTable(EncounterTable table);

// The cells of a row, parsed; `error` tells what is wrong when nothing.
// slotN: "obj_name:type" or "-"; places: "default", "pairA", "pairB",
// "trio" or "x:y,x:y..."; heroes: "default", "x0:120", "y0:65" or three
// "x:y"; line: "-", a key, or three keys "a,b,c".
std::optional<EncounterRow> parseEncounterCells(double number, const std::array<std::string, 3>& slotCells,
                                                const std::string& places, const std::string& heroes,
                                                const std::string& line, std::string& error);

// Writes the whole encounter record for `encounter`.
void scr_encountersetup(double encounter);

}  // namespace korvanith
