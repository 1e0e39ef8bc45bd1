#pragma once
// The arithmetic of the FIGHT command: how a press on the timing bars
// scores, how the bolts are laid out, how long the bars stay, and what a
// strike deals and gains. Plain functions, so that the numbers are tested
// on their own.
#include <cstddef>
#include <vector>

namespace engine {
class Random;
}

namespace korvanith {

inline constexpr double kCriticalPoints = 150;  // a press exactly on the spot
inline constexpr double kAutoStrikePoints = 160;
inline constexpr double kFirstBoltFrame = 29;   // bolt 0 reaches the spot on this frame of the bars
inline constexpr double kBoltWindowEarly = 15;  // a bolt counts from 14 frames before the spot ...
inline constexpr double kBoltWindowLate = -5;   // ... to 4 frames after it, and dies past this

// The points of a press `p` frames from the spot (either side): 150 on it,
// 120 and 110 one and two off, then 100 - 2p down to 72 at 14.
double boltPoints(double p);

// One bolt of the bars: the party slot it belongs to and the frame of the
// bars on which it reaches the press spot.
struct BoltPlan {
  std::size_t slot = 0;
  double frame = 0;
};
// The bolts of the FIGHT slots: each slot one bolt, in a random order, the
// first at frame 29, each next one a gap later; the gap is 0, `diff` or
// 1.5 x `diff` with equal chances, but never 0 twice running (`diff` 10
// with a button per row, 12 with one button).
std::vector<BoltPlan> layoutBolts(const std::vector<std::size_t>& fightSlots, bool buttonPerRow, engine::Random& rng);

// How many frames the bars wait once every strike has started: 50, or 3
// when nobody fights and no automatic hero strikes.
double barsTimerMax(bool anyFight, bool automaticStrike);

// A strike's damage: battle attack x points / 20 - 3 x the enemy's
// defence, to the nearest whole number; on Zared as a foe (type 19) then
// cut to 0.3 and taken up; never below 0.
double fightDamage(double battleat, double points, double monsterdf, double monstertype);
// The tension a landed strike gains: points / 10 to the nearest whole
// number, or points / 15 while the type-20 enemy stands in slot 0.
double fightTension(double points, bool rougherFoeInSlot0);

}  // namespace korvanith
