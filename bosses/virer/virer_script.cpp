// The Virer's tables: its sixteen attacks and the turn script of twenty
// positions, and the Pirouette's HP rotation.
#include <algorithm>
#include <cmath>

#include "bosses/virer/virer_boss.hpp"
#include "engine/core/log.hpp"
#include "engine/core/real.hpp"
#include "frame/state/game_state.hpp"

namespace korvanith::virer {
namespace {

using B = Attack::Body;

// jattack: pattern, whole party, AT x, graze points, turn, body, voice.
constexpr Attack kAttackTable[kAttacks] = {
    {70, false, 5, 2, 240, B::kVanish, false}, {65, false, 5, 3, 240, B::kStays, false},
    {49, true, 4, 3, 240, B::kVanish, false},  {75, false, 6, 3, 240, B::kMetamorphosis, false},
    {62, false, 5, 2, 240, B::kStays, true},   {50, true, 4, 3, 300, B::kVanish, false},
    {73, false, 5, 0, 240, B::kStays, false},  {68, false, 5, 2, 240, B::kStays, false},
    {61, false, 5, 3, 240, B::kStays, true},   {48, true, 4, 4, 270, B::kVanish, false},
    {72, false, 5, 0, 240, B::kStays, false},  {76, false, 6, 3, 240, B::kMetamorphosis, false},
    {71, false, 5, 2, 240, B::kVanish, false}, {46, true, 4, 4, 330, B::kVanish, false},
    {74, false, 4, 0, 240, B::kStays, false},  {77, true, 4, 0, 1500, B::kMetamorphosis, false},
};

constexpr std::array<int, 10> kNone{};
// jturn: line, laugh, voice, metamorphosis, worn, attack, pool, pool size, next.
const TurnStep kTurnScript[] = {
    {1, true, false, false, false, 0, kNone, 0, 1},
    {2, false, false, false, false, 1, kNone, 0, 2},
    {3, false, false, false, false, 2, kNone, 0, 3},
    {4, false, false, true, false, 3, kNone, 0, 4},
    {0, false, false, false, false, -1, {0, 1, 2, 3}, 4, 4},
    {5, false, false, false, false, 4, kNone, 0, 6},
    {6, false, false, false, false, 5, kNone, 0, 7},
    {7, false, true, false, false, 6, kNone, 0, 8},
    {8, false, false, false, false, 7, kNone, 0, 9},
    {0, false, false, false, false, -1, {4, 5, 6, 7}, 4, 9},
    {9, false, false, false, false, 8, kNone, 0, 11},
    {10, false, false, false, false, 9, kNone, 0, 12},
    {11, false, false, false, false, 10, kNone, 0, 13},
    {12, false, false, true, false, 11, kNone, 0, 14},
    {0, false, false, false, false, -1, {8, 9, 10, 11}, 4, 14},
    {13, false, false, false, false, 12, kNone, 0, 16},
    {14, false, false, false, false, 13, kNone, 0, 17},
    {15, false, false, false, true, 14, kNone, 0, 18},
    {16, false, false, true, false, 15, kNone, 0, 19},
    // The last phase: the spade bombs' mix comes three times as often.
    {0, false, false, false, false, -1, {0, 4, 7, 8, 10, 11, 12, 13, 13, 13}, 10, 19},
};
constexpr int kTurnSteps = static_cast<int>(std::size(kTurnScript));

template <typename T, int N>
const T& rowOf(const T (&rows)[N], double at, const char* what) {
  int i = static_cast<int>(std::floor(at));
  if (i < 0 || i >= N) {
    engine::logOnce(std::string("virer-row-") + what,
                    std::string("virer: ") + what + " out of its table; the nearest row is used");
    i = std::clamp(i, 0, N - 1);
  }
  return rows[i];
}

}  // namespace

const Attack& attackOf(double jattack) { return rowOf(kAttackTable, jattack, "jattack"); }
const TurnStep& turnStepOf(double jturn) { return rowOf<TurnStep, kTurnSteps>(kTurnScript, jturn, "jturn"); }

void rotateHeroHp(double s1, double s2) {
  GameState& g = global();
  const auto a = static_cast<std::size_t>(s1), b = static_cast<std::size_t>(s2);
  const double hp1 = g.hp[1], max1 = g.maxhp[1];
  g.hp[1] = g.hp[a];
  g.maxhp[1] = g.maxhp[a];
  g.hp[a] = g.hp[b];
  g.maxhp[a] = g.maxhp[b];
  g.hp[b] = hp1;
  g.maxhp[b] = max1;
  // A downed hero's (negative) HP is shared out over all three, read anew
  // for each share, and it stands again at 1.
  for (std::size_t i = 1; i <= 3; ++i) {
    if (g.hp[i] >= 1) continue;
    for (std::size_t k = 1; k <= 3; ++k) g.hp[k] += std::floor(g.hp[i] / 3);
    g.hp[i] = 1;
  }
  for (std::size_t i = 1; i <= 3; ++i) g.hp[i] = std::max(g.hp[i], 1.0);
}

}  // namespace korvanith::virer
