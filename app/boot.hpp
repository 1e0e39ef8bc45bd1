#pragma once
#include "engine/runner/runner.hpp"

namespace korvanith {
// The game's title, its boot hook and what its state dump holds.
engine::GameSetup gameSetup();
}  // namespace korvanith
