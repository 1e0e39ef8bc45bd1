#pragma once
// The globals of the pad service and the key names: the pad type in use and
// the key-name table. They live beside the game state; a new game resets
// them with it (resetPadGlobals), a restart keeps them.
#include <array>
#include <optional>
#include <string>

#include "engine/input/key_codes.hpp"
#include "engine/state/marked_cells.hpp"

namespace korvanith {

struct PadGlobals {
  // The description of the pad in use, "N/A" with none; empty until the
  // gamepad manager first sets it, so a restart keeps the pad type.
  std::optional<std::string> gamepad_type;
  // The shown name of each virtual key code; "" for a key without a name.
  engine::MarkedCells<std::string, engine::vk::kCount> asc_def;
};

PadGlobals& padGlobals();
// No pad type and no key names, as before the first frame of a run.
void resetPadGlobals();

}  // namespace korvanith
