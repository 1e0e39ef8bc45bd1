/*
 * Computes FIGHT timing, damage and tension from its arguments alone. The only outside influence
 * is the random generator passed to `layoutBolts`, whose draws set both the order and the gaps.
 */
#include "battle/heroes/fight_rules.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "battle/battle_codes.hpp"
#include "engine/core/random.hpp"
#include "engine/core/real.hpp"

namespace korvanith {
namespace {

constexpr double kGapPerRow = 10, kGapOneButton = 12;
constexpr double kWaitAfterStrikes = 50, kWaitWhenNobody = 3;
constexpr double kFightDivisor = 20, kDefenceWeight = 3;
// 0.3 as tenths, so that a whole damage times it is exact before it is taken up.
constexpr double kZaredFoeTenths = 3;
constexpr double kTensionDivisor = 10, kTensionDivisorRougher = 15;

}  // namespace

double boltPoints(double p) {
  p = std::abs(p);
  if (engine::req(p, 0)) return kCriticalPoints;
  if (engine::req(p, 1)) return 120;
  if (engine::req(p, 2)) return 110;
  // Three frames off gives 94 and 14 off gives 72; the formula itself has no lower limit.
  return 100 - 2 * p;
}

std::vector<BoltPlan> layoutBolts(const std::vector<std::size_t>& fightSlots, bool buttonPerRow, engine::Random& rng) {
  std::vector<std::size_t> waiting = fightSlots;
  std::vector<BoltPlan> bolts;
  const double diff = buttonPerRow ? kGapPerRow : kGapOneButton;
  double frame = kFirstBoltFrame;
  // -1 is no real gap, so the second bolt may still share the first one's frame.
  double lastGap = -1;
  while (!waiting.empty()) {
    const auto pick = static_cast<std::size_t>(rng.irandom(static_cast<double>(waiting.size() - 1)));
    if (!bolts.empty()) {
      double gap;
      // After a gap of 0 the choice is between the two longer ones, so three bolts never coincide.
      // With `diff` 10, frames 29 and 29 are followed by 39 or 44.
      if (engine::req(lastGap, 0))
        gap = rng.irandom(1) < 0.5 ? diff : 1.5 * diff;
      else
        gap = std::array<double, 3>{0, diff, 1.5 * diff}[static_cast<std::size_t>(rng.irandom(2))];
      frame += gap;
      lastGap = gap;
    }
    bolts.push_back({waiting[pick], frame});
    waiting.erase(waiting.begin() + static_cast<std::ptrdiff_t>(pick));
  }
  return bolts;
}

double barsTimerMax(bool anyFight, bool automaticStrike) {
  return anyFight || automaticStrike ? kWaitAfterStrikes : kWaitWhenNobody;
}

double fightDamage(double battleat, double points, double monsterdf, double monstertype) {
  double damage = engine::round(battleat * points / kFightDivisor - kDefenceWeight * monsterdf);
  // Attack 14, 150 points and defence 1 give 105 - 3 = 102; for this type 30.6 is taken up to 31.
  // A negative result ends as 0 below.
  if (engine::req(monstertype, kTypeZaredFoe)) damage = std::ceil(damage * kZaredFoeTenths / 10);
  return std::max(0.0, damage);
}

double fightTension(double points, bool rougherFoeInSlot0) {
  return engine::round(points / (rougherFoeInSlot0 ? kTensionDivisorRougher : kTensionDivisor));
}

}  // namespace korvanith
