#pragma once
// The robot of the forest, as the builder leaves it in `flag` and as the
// robot display, the verdict and later scenes read it. The builder's rows
// are weapon, body, feet (flags 220 + row, colours 223 + row); the display
// keeps its pieces as body, weapon, feet, the order it draws them in. The
// two orders meet here and nowhere else.
#include <array>
#include <cstdint>

namespace korvanith::robot {

inline constexpr int kRows = 3;
inline constexpr int kWeaponRow = 0, kBodyRow = 1, kFeetRow = 2;
inline constexpr int kOptions = 4;   // 0 to 3 in every row
inline constexpr double kNone = -1;  // a row with no part
inline constexpr int kColours = 32;  // colour c is hue c x 8
inline constexpr int kStats = 6;
inline constexpr int kNoStar = 6;  // a stat entry that adds nothing

// The display's piece slots.
inline constexpr int kBodySlot = 0, kWeaponSlot = 1, kFeetSlot = 2;

// The display's slot of a builder row, and the row of a display slot.
int slotOfRow(int row);
int rowOfSlot(int slot);

// The cells of the robot record for a builder row.
double& partOfRow(int row);
double& colourOfRow(int row);

// The two stats each option of a row adds a star to (kNoStar: none).
int firstStat(int row, int option);
int secondStat(int row, int option);

using Stars = std::array<double, kStats>;
// The stars of a robot whose rows hold `parts` (builder order; -1 none).
Stars countStars(const std::array<double, kRows>& parts);

// The verdict on a robot's stars: the strongest stat (0 to 5), kTie when two
// or more share a top count of 2 or more, kNoStats when it has no star.
inline constexpr int kTie = -1, kNoStats = 6;
struct Verdict {
  int type = kNoStats;
  int topstat = 0;
  double topstatlevel = 0;
};
Verdict judge(const Stars& stars);

// The tint of colour index `c` at brightness `value` (0 to 1).
uint32_t colourOfIndex(double c, double value = 1);

// A fresh build: no parts, colour 0 in every row.
void clearRecord();

}  // namespace korvanith::robot
