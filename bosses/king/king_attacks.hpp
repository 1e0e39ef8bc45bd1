#pragma once
// The King's eleven attacks as one table, and the launcher that builds one:
// its box, the soul's flight into it and its maker. The King's turn script
// and the attack preview both launch from here; the preview leaves the
// damage and graze values to the makers' own defaults.
#include <span>

namespace engine {
class Instance;
}

namespace korvanith {

enum class KingBox { kSolid, kNonSolid };
enum class KingMaker { kSpawner, kChainThrower, kBouncer };

struct KingAttack {
  int number;
  KingBox box;
  double boxX, boxY;      // from the view's corner
  const char* boxSprite;  // null: the box's own
  bool keep;
  bool soulToBox;  // the soul lands on the box's corner, not the usual place
  KingMaker maker;
  double type;          // the spawner's pattern, the thrower's chain, the bouncer's variant
  double subtype;       // the thrower's chain type
  double side, btimer;  // the spawner's
  double grazepoints;   // 0: the maker's own
  double strength;      // damage = AT x strength x the King's factor
  bool wholeParty;
  double turntimer;
  bool longerInvulnerability;  // 1.5 times the usual after a hit
};

std::span<const KingAttack> kingAttacks();
// The attack of `number` (1..11, or 12..18 for the variants only a trial
// makes); the first for a number out of range, logged.
const KingAttack& kingAttack(int number);
// The attack of enemy turn `turn` (1..15): turns 12 to 15 repeat 7, 8, 10 and 9.
int kingAttackOfTurn(int turn);

struct KingLaunch {
  double viewX = 0, viewY = 0;
  double makerX = 0, makerY = 0;  // the thrower stands where the King stood
  bool preview = false;
  double damage = 0, target = 0;  // the King's; not handed over in the preview
};

// Builds `attack`: the box, the soul, the maker (given back).
engine::Instance* launchKingAttack(const KingAttack& attack, const KingLaunch& how);

}  // namespace korvanith
