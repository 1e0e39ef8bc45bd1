#include "frame/state/game_state.hpp"

#include <memory>

namespace korvanith {
namespace {
// A reset assigns every field from a fresh state, so nothing of the
// previous run (or the previous test) can linger in a field someone forgot
// to clear. The state stays in one place, where the trace found its globals.
GameState& slot() {
  static const std::unique_ptr<GameState> state = std::make_unique<GameState>();
  return *state;
}
}  // namespace

GameState& global() { return slot(); }

void resetGameState() { slot() = GameState{}; }

}  // namespace korvanith
