#pragma once
// How each boss's script numbers its acts. The ACT menu always leaves the
// chosen act's slot + 1 in the enemy's `acting`. Some bosses' scripts count
// their acts from 1 (the first Dadodi's act 1 is his check), others by the
// slot (the virer's act 0 is its check): this is the one place that turns
// `acting` into the number a boss's script uses, so that no boss converts
// on its own.
#include <string_view>

namespace korvanith {

enum class ActCount {
  kFromOne,   // act 1 is the first slot
  kFromSlot,  // act 0 is the first slot
};

struct BossActCount {
  std::string_view boss;
  ActCount count;
};

// Every boss of the chapter.
inline constexpr BossActCount kBossActCounts[] = {
    {"obj_dadodiboss", ActCount::kFromOne},  {"obj_checkers_enemy", ActCount::kFromOne},
    {"obj_dadodiboss2", ActCount::kFromOne}, {"obj_zaredenemy", ActCount::kFromOne},
    {"obj_dadodiboss3", ActCount::kFromOne}, {"obj_virer", ActCount::kFromSlot},
    {"obj_king_boss", ActCount::kFromSlot},
};

// How `boss` counts; an object not in the list counts by slot, with one log line.
ActCount actCountOf(std::string_view boss);
// The act that `acting` chose, as the boss's script numbers it; -1 when
// `acting` chose none (0, or not a whole number above 0).
int bossAct(std::string_view boss, double acting);
// The `acting` value of the boss's act `act`.
double actingOfBossAct(std::string_view boss, int act);

}  // namespace korvanith
