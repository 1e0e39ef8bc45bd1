#include "frame/state/game_state.hpp"

#include <memory>

namespace korvanith {
namespace {
// A reset makes a whole new state, so nothing of the previous run (or the
// previous test) can linger in a field someone forgot to clear.
std::unique_ptr<GameState>& slot() {
  static std::unique_ptr<GameState> state = std::make_unique<GameState>();
  return state;
}
}  // namespace

GameState& global() { return *slot(); }

void resetGameState() { slot() = std::make_unique<GameState>(); }

}  // namespace korvanith
