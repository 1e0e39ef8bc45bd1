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
};

// Reads `name` over `into` in the layout's order. Values the file does not
// hold, or holds damaged, are left as they are. Logs what is wrong.
SaveReadReport readSaveFile(const std::string& name, GameState& into);

}  // namespace korvanith
