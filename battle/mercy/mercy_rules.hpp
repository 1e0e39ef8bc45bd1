#pragma once
// SPARE and PACIFY on the enemy a member chose. An enemy whose mercy has
// reached 100 is spared; below that SPARE adds its `sparepoint` and a yellow
// flash says it failed. PACIFY spares only a tired enemy, and flashes blue
// otherwise. The tutorial's dummy (type 3) plays its own SPARE and PACIFY
// scenes, hero 2 as an enemy (type 19) its own PACIFY one.
#include <cstddef>

namespace korvanith {

inline constexpr double kMercyToSpare = 100;

// An enemy's fate, `flag[51 + slot]`.
namespace fate {
inline constexpr double kNone = 0;
inline constexpr double kKilled = 1;
inline constexpr double kSpared = 2;
inline constexpr double kPacified = 3;
inline constexpr double kScripted = 4;  // a tutorial's or a boss's own end
inline constexpr double kAutoKill = 5;  // killed by the automatic hero's strike
}  // namespace fate

// What a SPARE or a PACIFY did.
enum class MercyResult {
  kGone,      // nobody was in the slot
  kSpared,    // the enemy left (fate 2 or 3)
  kOwnScene,  // the enemy's own scene takes over (`sparecon` or `pacifycon` 1)
  kFailed,    // the flash of failure; for SPARE the mercy rose
};

// SPARE on enemy slot `enemy`.
MercyResult spareEnemy(std::size_t enemy);
// PACIFY on enemy slot `enemy`.
MercyResult pacifyEnemy(std::size_t enemy);
// Whether the enemy in the slot is tired (`monsterstatus` 1).
bool enemyTired(std::size_t enemy);

}  // namespace korvanith
