/*
 * Checks a computed index before it reaches `flag`: 12 gives flag[12], while 12.5, -1, 9999 or NaN
 * gives the scratch cell.
 */
#include "frame/state/flags.hpp"

#include <cmath>
#include <string>

#include "engine/core/log.hpp"
#include "frame/state/game_state.hpp"

namespace korvanith {

double& flagAt(double index) {
  GameState& g = global();
  if (std::isfinite(index) && index >= 0 && index < static_cast<double>(g.flag.size()) && index == std::floor(index))
    return g.flag[static_cast<std::size_t>(index)];
  engine::logOnce("flag-index-" + std::to_string(index),
                  "flag[" + std::to_string(index) + "] is outside the flags (0 to " + std::to_string(g.flag.size() - 1) +
                      "); ignored");
  static double scratch = 0;
  // Cleared on each bad index, so a value written through an earlier one is not read back.
  scratch = 0;
  return scratch;
}

}  // namespace korvanith
