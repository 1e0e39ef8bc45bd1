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
using namespace attack;

// Rows are assigned by attack index, so their order here does not matter, but the designators
// inside a row must follow the order of the fields in Attack. Fields left out keep that type's
// defaults.
constexpr std::array<Attack, kAttacks> kAttackTable = [] {
  std::array<Attack, kAttacks> t{};
  t[kSpadeFans] = {.pattern = 70, .grazepoints = 2, .body = B::kVanish};
  t[kSpadeRings] = {.pattern = 65, .grazepoints = 3};
  t[kHeartBombs] = {.pattern = 49, .wholeParty = true, .strength = 4, .grazepoints = 3, .body = B::kVanish};
  t[kScytheCross] = {.pattern = 75, .strength = 6, .grazepoints = 3, .body = B::kMetamorphosis};
  t[kCarouselRows] = {.pattern = 62, .grazepoints = 2, .anythingVoice = true};
  t[kClubBombs] = {
      .pattern = 50, .wholeParty = true, .strength = 4, .grazepoints = 3, .turnLength = 300, .body = B::kVanish};
  t[kRisingDiamonds] = {.pattern = 73};
  t[kMirroredRings] = {.pattern = 68, .grazepoints = 2};
  t[kCarouselPairs] = {.pattern = 61, .grazepoints = 3, .anythingVoice = true};
  t[kSpadeBombs] = {
      .pattern = 48, .wholeParty = true, .strength = 4, .grazepoints = 4, .turnLength = 270, .body = B::kVanish};
  t[kDarkClubVolleys] = {.pattern = 72};
  t[kScytheCrossBlade] = {.pattern = 76, .strength = 6, .grazepoints = 3, .body = B::kMetamorphosis};
  t[kDiamondPortals] = {.pattern = 71, .grazepoints = 2, .body = B::kVanish};
  t[kMixedBombs] = {
      .pattern = 46, .wholeParty = true, .strength = 4, .grazepoints = 4, .turnLength = 330, .body = B::kVanish};
  t[kDiamondsFromBelow] = {.pattern = 74, .strength = 4};
  t[kFinale] = {.pattern = 77, .wholeParty = true, .strength = 4, .turnLength = 1500, .body = B::kMetamorphosis};
  return t;
}();
// An index that gets no row above would keep a default entry; one whose pattern is 0 stops the
// build here instead of reaching a battle.
static_assert(std::ranges::none_of(kAttackTable, [](const Attack& a) { return a.pattern == 0; }),
              "every attack has its pattern");

// By `jturn`: four phases, each of set turns and then a turn drawn from the
// phase's attacks until the Virer's HP or the party's Hypnosis moves it on.
const TurnStep kTurnScript[] = {
    {.line = 1, .chaosLaugh = true, .attack = kSpadeFans, .next = 1},
    {.line = 2, .attack = kSpadeRings, .next = 2},
    {.line = 3, .attack = kHeartBombs, .next = 3},
    {.line = 4, .metamorphosis = true, .attack = kScytheCross, .next = 4},
    {.pool = {kSpadeFans, kSpadeRings, kHeartBombs, kScytheCross}, .poolSize = 4, .next = 4},
    {.line = 5, .attack = kCarouselRows, .next = 6},
    {.line = 6, .attack = kClubBombs, .next = 7},
    {.line = 7, .anythingVoice = true, .attack = kRisingDiamonds, .next = 8},
    {.line = 8, .attack = kMirroredRings, .next = 9},
    {.pool = {kCarouselRows, kClubBombs, kRisingDiamonds, kMirroredRings}, .poolSize = 4, .next = 9},
    {.line = 9, .attack = kCarouselPairs, .next = 11},
    {.line = 10, .attack = kSpadeBombs, .next = 12},
    {.line = 11, .attack = kDarkClubVolleys, .next = 13},
    {.line = 12, .metamorphosis = true, .attack = kScytheCrossBlade, .next = 14},
    {.pool = {kCarouselPairs, kSpadeBombs, kDarkClubVolleys, kScytheCrossBlade}, .poolSize = 4, .next = 14},
    {.line = 13, .attack = kDiamondPortals, .next = 16},
    {.line = 14, .attack = kMixedBombs, .next = 17},
    {.line = 15, .worn = true, .attack = kDiamondsFromBelow, .next = 18},
    {.line = 16, .metamorphosis = true, .attack = kFinale, .next = 19},
    // The last phase: the mixed bombs come three times as often.
    {.pool = {kSpadeFans, kCarouselRows, kMirroredRings, kCarouselPairs, kDarkClubVolleys, kScytheCrossBlade,
              kDiamondPortals, kMixedBombs, kMixedBombs, kMixedBombs},
     .poolSize = 10,
     .next = 19},
};
// The bound follows the array, but the `next` values are plain row numbers: inserting a row means
// renumbering every `next` that points past it. Rows 4, 9, 14 and 19 name themselves as `next`, so
// a drawn turn repeats until other code moves `jturn` on.
constexpr int kTurnSteps = static_cast<int>(std::size(kTurnScript));

// Turns a script number into a table row and always returns a valid reference, provided the table
// has at least one row. With sixteen attacks, 4.7 gives row 4 and 16 gives row 15, the latter with
// a log entry.
template <typename T>
const T& rowOf(const T* rows, int count, double at, const char* what) {
  // Flooring sends -0.5 to -1, which is reported as out of range; a plain cast would quietly make
  // it row 0.
  int i = static_cast<int>(std::floor(at));
  if (i < 0 || i >= count) {
    engine::logOnce(std::string("virer-row-") + what,
                    std::string("virer: ") + what + " out of its table; the nearest row is used");
    i = std::clamp(i, 0, count - 1);
  }
  return rows[i];
}

}  // namespace

const Attack& attackOf(double jattack) { return rowOf(kAttackTable.data(), kAttacks, jattack, "jattack"); }
const TurnStep& turnStepOf(double jturn) { return rowOf(kTurnScript, kTurnSteps, jturn, "jturn"); }

// Slots count from 1. Slot 1 takes the HP of s1, s1 that of s2, and s2 the old HP of slot 1, so
// passing 2 and 3 turns the party one way and 3 and 2 the other. Each maximum travels with its HP.
void rotateHeroHp(double s1, double s2) {
  GameState& g = global();
  const auto a = static_cast<std::size_t>(s1), b = static_cast<std::size_t>(s2);
  // Slot 1 is overwritten first, so its pair must be saved before the moves begin.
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
    // With 80, -30 and 50 after the turn, slot 1 loses 10 and becomes 70, and slot 2 itself drops
    // to -40. Slot 3 then loses floor(-40 / 3), that is 14, and ends at 36. An HP of 0 shares out
    // nothing and is only raised to 1.
    for (std::size_t k = 1; k <= 3; ++k) g.hp[k] += std::floor(g.hp[i] / 3);
    g.hp[i] = 1;
  }
  // A later share can pull down a slot the loop has already passed: with 5 in slot 1 and -30 in
  // slot 2, slot 1 falls to -5 and only this line brings it back to 1.
  for (std::size_t i = 1; i <= 3; ++i) g.hp[i] = std::max(g.hp[i], 1.0);
}

}  // namespace korvanith::virer
