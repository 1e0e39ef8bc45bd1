/*
 * Maps the builder's rows to flags and display slots, and turns chosen parts into stars and stars
 * into a verdict. countStars adds up to two stars per row from the tables, and judge looks only at
 * those totals.
 */
#include "story/field/robot/robot_record.hpp"

#include <cmath>

#include "engine/gfx/colour.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"

namespace korvanith::robot {
namespace {

constexpr std::array<int, kRows> kSlotOfRow = {kWeaponSlot, kBodySlot, kFeetSlot};

// Options 0 to 2 of a row cover each stat once; option 3 adds nothing.
constexpr int kFirst[kRows][kOptions] = {{5, 1, 2, kNoStar}, {0, 4, 3, kNoStar}, {1, 3, 0, kNoStar}};
// Read together with kFirst: weapon 0 with body 0 and feet 0 adds stats 5, 4, 0, 2, 1 and 2,
// giving {1, 1, 2, 0, 1, 1} and verdict 2.
constexpr int kSecond[kRows][kOptions] = {{4, 0, 3, kNoStar}, {2, 1, 5, kNoStar}, {2, 4, 5, kNoStar}};

bool validRow(int row) { return row >= 0 && row < kRows; }
// Whole numbers only, since the value is cast to an index; kNone fails the range test.
bool validOption(double option) { return option >= 0 && option < kOptions && option == std::floor(option); }

}  // namespace

int slotOfRow(int row) { return validRow(row) ? kSlotOfRow[static_cast<std::size_t>(row)] : kFeetSlot; }

int rowOfSlot(int slot) {
  for (int row = 0; row < kRows; ++row)
    if (kSlotOfRow[static_cast<std::size_t>(row)] == slot) return row;
  return kFeetRow;
}

// Callers should pass 0 to 2: any other row reaches the weapon's cell, for writing too.
double& partOfRow(int row) { return flagAt(static_cast<double>(flags::kRobotWeapon + (validRow(row) ? row : 0))); }
double& colourOfRow(int row) {
  return flagAt(static_cast<double>(flags::kRobotWeaponColour + (validRow(row) ? row : 0)));
}

int firstStat(int row, int option) { return validRow(row) && validOption(option) ? kFirst[row][option] : kNoStar; }
int secondStat(int row, int option) { return validRow(row) && validOption(option) ? kSecond[row][option] : kNoStar; }

Stars countStars(const std::array<double, kRows>& parts) {
  Stars stars{};
  for (int row = 0; row < kRows; ++row) {
    const double option = parts[static_cast<std::size_t>(row)];
    if (!validOption(option)) continue;
    for (int stat : {firstStat(row, static_cast<int>(option)), secondStat(row, static_cast<int>(option))})
      if (stat != kNoStar) stars[static_cast<std::size_t>(stat)] += 1;
  }
  return stars;
}

Verdict judge(const Stars& stars) {
  Verdict v;
  for (int i = 0; i < kStats; ++i)
    if (stars[static_cast<std::size_t>(i)] > v.topstatlevel) {
      v.topstatlevel = stars[static_cast<std::size_t>(i)];
      v.topstat = i;
    }
  int sharing = 0;
  for (double count : stars)
    if (count == v.topstatlevel) ++sharing;
  // Tested first because with no stars all six counts equal the top of 0. A shared top of 1 is no
  // tie: stars only in 4 and 5, one each, give 4.
  if (v.topstatlevel <= 0)
    v.type = kNoStats;
  else if (v.topstatlevel >= 2 && sharing >= 2)
    v.type = kTie;
  else
    v.type = v.topstat;
  return v;
}

uint32_t colourOfIndex(double c, double value) { return engine::hsvColour(c * 8, 255, 255 * value); }

void clearRecord() {
  for (int row = 0; row < kRows; ++row) {
    partOfRow(row) = kNone;
    colourOfRow(row) = 0;
  }
}

}  // namespace korvanith::robot
