/*
 * Turns a row of the attack table into live objects. A turn number becomes an attack number, that
 * number finds its row, and launching the row makes the box, moves the soul and then creates the
 * object that runs the attack, which is handed back. Previews take the same path but leave out
 * damage, target and some of the row's settings.
 */
#include "bosses/king/king_attacks.hpp"

#include <string>

#include "battle/patterns/obj_dbulletcontroller.hpp"
#include "battle/soul/bullet_box.hpp"
#include "battle/soul/soul_flight.hpp"
#include "bosses/king/king_bosses.hpp"
#include "engine/core/log.hpp"
#include "engine/game.hpp"

namespace korvanith {
namespace {

constexpr double kSoulCorner = 10;
constexpr const char* kWaveBox = "spr_battlebg_wavechain";
constexpr const char* kDragBox = "spr_battlebg_1";
constexpr const char* kBounceBox = "spr_battlebg_2";

using B = KingBox;
using M = KingMaker;
// clang-format off
constexpr KingAttack kAttacks[] = {
  // n  box          x    y    sprite      keep   soul   maker             type sub side btimer graze str  all    timer inv
  {1,  B::kSolid,    320, 170, nullptr,    false, false, M::kSpawner,      21,  0,  1,   -8,    0,    5,   false, 190,  false},
  {2,  B::kNonSolid, 200, 175, kWaveBox,   false, true,  M::kChainThrower, 1,   0,  1,   99,    6,    4,   true,  999,  false},
  {3,  B::kSolid,    320, 170, nullptr,    false, false, M::kSpawner,      34,  0,  1,   10,    0,    5,   false, 210,  false},
  {4,  B::kSolid,    310, 165, kBounceBox, true,  true,  M::kBouncer,      5,   0,  1,   99,    0,    5,   false, 999,  true},
  {5,  B::kNonSolid, 200, 175, kWaveBox,   false, true,  M::kChainThrower, 1,   1,  1,   99,    6,    4,   true,  999,  false},
  {6,  B::kNonSolid, 205, 170, kDragBox,   false, true,  M::kChainThrower, 2,   5,  1,   99,    0,    5,   false, 999,  true},
  {7,  B::kSolid,    320, 170, nullptr,    false, false, M::kSpawner,      35,  0,  1,   10,    0,    5,   false, 220,  false},
  {8,  B::kSolid,    310, 165, kBounceBox, true,  true,  M::kBouncer,      3,   0,  1,   99,    0,    5,   false, 999,  true},
  {9,  B::kSolid,    320, 170, nullptr,    false, false, M::kSpawner,      23,  0,  1,   -8,    0,    5,   false, 200,  false},
  {10, B::kNonSolid, 200, 175, kWaveBox,   false, true,  M::kChainThrower, 1,   2,  1,   99,    6,    4,   true,  999,  false},
  {11, B::kNonSolid, 205, 170, kDragBox,   false, true,  M::kChainThrower, 2,   1,  1,   99,    0,    3,   true,  999,  true},
};

// The variants that no turn of his makes, tried in the battle-test room
// (`trialattack` 12 to 18) as the attacks they vary: the wave chain that
// calms at its end, the drag chains of the spade field alone and of the short
// pauses, and the bouncing boxes that keep to the diagonals, that dart, and
// that run fastest.
constexpr KingAttack kVariants[] = {
  {12, B::kNonSolid, 200, 175, kWaveBox,   false, true,  M::kChainThrower, 1,   3,  1,   99,    6,    4,   true,  999,  false},
  {13, B::kNonSolid, 205, 170, kDragBox,   false, true,  M::kChainThrower, 2,   0,  1,   99,    0,    3,   true,  999,  true},
  {14, B::kNonSolid, 205, 170, kDragBox,   false, true,  M::kChainThrower, 2,   3,  1,   99,    0,    5,   false, 999,  true},
  {15, B::kNonSolid, 205, 170, kDragBox,   false, true,  M::kChainThrower, 2,   4,  1,   99,    0,    5,   false, 999,  true},
  {16, B::kSolid,    310, 165, kBounceBox, true,  true,  M::kBouncer,      1,   0,  1,   99,    0,    5,   false, 999,  true},
  {17, B::kSolid,    310, 165, kBounceBox, true,  true,  M::kBouncer,      2,   0,  1,   99,    0,    5,   false, 999,  true},
  {18, B::kSolid,    310, 165, kBounceBox, true,  true,  M::kBouncer,      4,   0,  1,   99,    0,    5,   false, 999,  true},
};
// clang-format on

// The preview's own departures: its spawner boxes stand further right, the
// bouncer of attack 4 is the plain one, and attack 6 drags the quicker chain.
constexpr double kPreviewSpawnerBoxX = 340;
// These replace the table's type 5 of attack 4 and subtype 5 of attack 6.
constexpr double kPreviewBouncer4 = 0, kPreviewDrag6 = 2;

// Makes the box and hands its place back through bx and by, which the soul's marker and the
// bouncer need afterwards.
engine::Instance* makeBox(const KingAttack& a, const KingLaunch& how, double& bx, double& by) {
  engine::Game& game = engine::Game::current();
  bx = how.viewX + a.boxX;
  by = how.viewY + a.boxY;
  // Only the spawner attacks shift in a preview: a row with x 320 is placed at 340, while the
  // chains and bouncers keep their own place.
  if (how.preview && a.maker == M::kSpawner) bx = how.viewX + kPreviewSpawnerBoxX;
  engine::Instance* box = nullptr;
  if (a.box == B::kSolid) {
    auto* solid = game.world().create<obj_growtangle>(bx, by);
    // keep exists for the solid box alone here, and a preview leaves it unset so that its box is
    // not held on to.
    if (a.keep && !how.preview) solid->keep = 1;
    box = solid;
  } else {
    box = game.world().create<obj_nonsolid_growtangle>(bx, by);
  }
  // A null sprite in the row leaves the box with the one it was created with.
  if (a.boxSprite) box->sprite_index = game.sprites().find(a.boxSprite);
  return box;
}

// For rows with soulToBox a marker is set 10 px up and left of the box's place, so a box at 205,
// 170 puts it at 195, 160. It has to exist while scr_moveheart runs and is removed right after, so
// that it does not linger for a later move.
void sendTheSoul(const KingAttack& a, const KingLaunch& how, double bx, double by) {
  engine::Game& game = engine::Game::current();
  if (a.soulToBox && !how.preview) {
    auto* marker = game.world().create<obj_heartmarker>(bx - kSoulCorner, by - kSoulCorner);
    scr_moveheart();
    marker->destroy();
  } else {
    scr_moveheart();
  }
}

}  // namespace

// Covers attacks 1 to 11 only; the variants are reached by number through kingAttack. The table is
// static, so the span stays valid.
std::span<const KingAttack> kingAttacks() { return kAttacks; }

// Searches by the number field, not by position, first the turn attacks and then the variants. An
// unknown number is logged and answered with the first row, so the reference is always usable.
const KingAttack& kingAttack(int number) {
  for (const KingAttack& a : kAttacks)
    if (a.number == number) return a;
  for (const KingAttack& a : kVariants)
    if (a.number == number) return a;
  engine::logLine("bosses: the King has no attack " + std::to_string(number) + "; his first is made instead");
  return kAttacks[0];
}

// Turns 12 to 15 repeat earlier attacks in the order 7, 8, 10, 9, so turn 14 gives 10. Other turns
// come back unchanged, with no range check.
int kingAttackOfTurn(int turn) {
  constexpr int kRepeats[] = {7, 8, 10, 9};
  if (turn >= 12 && turn <= 15) return kRepeats[turn - 12];
  return turn;
}

// The box comes first because the soul and the bouncer are placed by it. The str, all, timer and
// inv columns are not applied here; damage and target arrive ready in how.
engine::Instance* launchKingAttack(const KingAttack& a, const KingLaunch& how) {
  engine::Game& game = engine::Game::current();
  double bx = 0, by = 0;
  makeBox(a, how, bx, by);
  sendTheSoul(a, how, bx, by);
  engine::Instance* made = nullptr;
  switch (a.maker) {
    case M::kSpawner: {
      auto* spawner = game.world().create<obj_dbulletcontroller>(how.makerX, how.makerY);
      spawner->type = a.type;
      // A preview sets only the type, so the spawner keeps the side, timer, damage and target it
      // was created with.
      if (!how.preview) {
        spawner->side = a.side;
        spawner->btimer = a.btimer;
        spawner->damage = how.damage;
        spawner->target = how.target;
      }
      made = spawner;
      break;
    }
    case M::kChainThrower: {
      auto* thrower = game.world().create<obj_chainking>(how.makerX, how.makerY);
      thrower->type = a.type;
      // The preview's other chain is chosen by attack number, so renumbering the rows would move
      // this exception to another attack.
      thrower->subtype = how.preview && a.number == 6 ? kPreviewDrag6 : a.subtype;
      if (!how.preview) {
        thrower->damage = how.damage;
        thrower->target = how.target;
        // A 0 in the row means the thrower keeps its own graze points, as in attack 6; attack 2
        // sets 6.
        if (a.grazepoints > 0) thrower->grazepoints = a.grazepoints;
      }
      made = thrower;
      break;
    }
    case M::kBouncer: {
      // Unlike the other makers, the bouncer is created at the box's place and ignores makerX and
      // makerY.
      auto* bouncer = game.world().create<obj_growtangle_bouncer>(bx, by);
      bouncer->type = how.preview && a.number == 4 ? kPreviewBouncer4 : a.type;
      if (!how.preview) {
        bouncer->damage = how.damage;
        bouncer->target = how.target;
      }
      made = bouncer;
      break;
    }
  }
  return made;
}

}  // namespace korvanith
