#pragma once
// The trophy globals: the records of trophies 0 to 29, the ids unlocked so
// far and the party's HP before damage. Like the game state they are reset
// by the boot of a new game; unlike the rest of a run they also outlive a
// restart, which makes a new trophy manager that finds them there.
#include <optional>
#include <string>
#include <vector>

#include "frame/state/game_state.hpp"

namespace korvanith {

inline constexpr int kTrophyCount = 30;  // ids 0 .. 29

struct TrophyRecord {
  double index = 0;
  // A trophy with counters unlocks once any of them reaches the threshold.
  double threshold = 0;
  std::vector<double> flags;  // indices into `flag`
};

struct TrophyGlobals {
  std::optional<std::vector<TrophyRecord>> trophy_data;
  std::optional<std::vector<double>> trophies;  // in the order of unlocking
  std::optional<Reals<kPartySlots>> damage_cache;
};

TrophyGlobals& trophyGlobals();
// Nothing made yet, as before the first start-up of a run.
void resetTrophyGlobals();

// The HP of the heroes in party slots 0 to 2, before damage.
void scr_damage_cache();
// After damage: reports a loss of HP to the trophy manager when any slot's
// HP fell below its cached value (a missing cache counts as empty).
void scr_damage_check();

}  // namespace korvanith
