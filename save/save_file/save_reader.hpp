#pragma once
// Reading a chapter save file over the game state, with what was found.
#include <cstddef>
#include <string>

#include "frame/state/game_state.hpp"

namespace korvanith {

struct SaveReadReport {
  bool found = false;               // the file was there
  std::size_t lines = 0;            // lines of the layout the file held
  std::size_t expected_lines = 0;   // lines of the layout
  std::size_t bad_values = 0;       // numbers that did not read, kept as they were
  std::size_t first_bad_line = 0;   // 1-based
  bool extra_lines = false;         // more text after the last value
  bool room_whole = false;          // the saved room is a whole number, not negative
  bool room_listed = false;         // ... and names a room of the room id table
};

// Reads `name` over `into` in the layout's order. Values the file does not
// hold, or holds damaged, are left as they are. Logs what is wrong.
SaveReadReport readSaveFile(const std::string& name, GameState& into);

// Why a file that was found holds no whole save ("" when it does): not the
// line count of the layout, or a room that names no room of the chapter. Only the layout says where
// a value stands, so a file of another length has its values in the wrong
// places and must never be loaded or copied over the temporary save.
std::string saveDamage(const SaveReadReport& report);
// The same for the file `name`, read over a state of its own (the running
// game is not touched); "" for a whole save, and for a missing file.
std::string saveFileDamage(const std::string& name);
// The same, read over `scratch`, which then holds what the file holds.
std::string saveFileDamage(const std::string& name, GameState& scratch);

}  // namespace korvanith
