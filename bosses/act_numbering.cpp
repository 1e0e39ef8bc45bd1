/*
 * Converts between the battle's `acting` value and a boss's own act number; both directions share
 * one table lookup, so they undo each other.
 */
#include "bosses/act_numbering.hpp"

#include <cmath>
#include <string>

#include "engine/core/log.hpp"

namespace korvanith {

ActCount actCountOf(std::string_view boss) {
  for (const BossActCount& b : kBossActCounts)
    if (b.boss == boss) return b.count;
  engine::logOnce("boss-acts:" + std::string(boss),
                  "bosses: " + std::string(boss) + " is not in the bosses' act numbering; its acts count by slot");
  return ActCount::kFromSlot;
}

int bossAct(std::string_view boss, double acting) {
  // Written as a negated comparison so that a NaN is refused too.
  if (!(acting >= 1) || acting != std::floor(acting)) return -1;
  const int slot = static_cast<int>(acting) - 1;
  // `acting` 3 is slot 2: act 3 for obj_dadodiboss, act 2 for obj_virer.
  return actCountOf(boss) == ActCount::kFromOne ? slot + 1 : slot;
}

double actingOfBossAct(std::string_view boss, int act) {
  const int slot = actCountOf(boss) == ActCount::kFromOne ? act - 1 : act;
  return static_cast<double>(slot + 1);
}

}  // namespace korvanith
