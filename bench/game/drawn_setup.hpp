#pragma once
// The game as the drawn benchmarks start it: with the sprite sheets the build
// draws (as the executable finds them), so that a drawn frame shows the
// pictures a player sees rather than the plain frames made in memory for a
// sprite without a sheet, which cost otherwise.
#include "app/boot.hpp"
#include "engine/runner/runner.hpp"

namespace bench {

inline engine::GameSetup drawnGameSetup() {
  engine::GameSetup setup = korvanith::gameSetup();
  setup.defaultArtDir = KORVANITH_BENCH_ART_DIR;
  return setup;
}

}  // namespace bench
