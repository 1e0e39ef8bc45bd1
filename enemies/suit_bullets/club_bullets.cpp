/*
 * Moves two club-shaped bullets that break into regular bullets through one shared helper, which
 * copies damage and target from the parent. The first flies until it meets the box, bursts once
 * into three and is destroyed. The dark one works by its step counter: it fires three volleys of
 * three at the soul, then leaves an afterimage and goes. Its type picks between two timings and
 * spreads.
 */
#include "enemies/suit_bullets/club_bullets.hpp"

#include "battle/display/effects.hpp"
#include "battle/soul/bullet_box.hpp"
#include "battle/soul/obj_heart.hpp"
#include "engine/core/geometry.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_clubsbullet);
ENGINE_REGISTER_OBJECT(obj_clubsbullet_dark);

namespace {

constexpr const char* kBall = "spr_clubsbullet";
constexpr const char* kBallA = "spr_clubsbullet_a";
constexpr const char* kBallB = "spr_clubsbullet_b";
constexpr const char* kBallC = "spr_clubsbullet_c";
constexpr const char* kDarkClub = "spr_clubsbullet_dark";
// The aim point lies 8 right of and 8 below the soul's own position.
constexpr double kAimX = 8, kAimY = 8;

// A regular bullet fired from `from` with its turn, damage and target.
obj_regularbullet* shard(const engine::Instance& from, const BulletValues& values, const char* sprite, double direction,
                         double speed, double angle) {
  auto* b = from.game().world().create<obj_regularbullet>(from.x, from.y);
  // The new bullet may already be gone when create returns; null tells the callers to set nothing
  // more on it.
  if (!b->alive()) return nullptr;
  b->sprite_index = from.game().sprites().find(sprite);
  b->damage = values.damage;
  b->target = values.target;
  b->setDirection(direction);
  b->setSpeed(speed);
  b->image_angle = angle;
  return b;
}

}  // namespace

void obj_clubsbullet::onCreate() {
  obj_regularbullet::onCreate();
  sprite_index = game().sprites().find(kBall);
  listenCollision<obj_battlesolid>();
}

// On the box it bursts into three, the middle one slower by 6 and the side
// ones, 25 degrees off, by 8.
void obj_clubsbullet::onCollision(engine::Instance& other) {
  // burst_ holds it to one burst, even if a second collision is reported before it is gone.
  if (burst_ || !other.isA<obj_battlesolid>()) return;
  burst_ = true;
  const double dir = direction(), sp = speed();
  struct Piece {
    const char* sprite;
    double turn, slower;
  };
  // With a speed of 10 the pieces leave at 4, 2 and 2; at 8 or less the side pieces have no
  // forward speed left.
  for (const Piece& p : {Piece{kBallB, 0, 6}, Piece{kBallC, -25, 8}, Piece{kBallA, 25, 8}}) {
    if (obj_regularbullet* b = shard(*this, *this, p.sprite, dir + p.turn, sp - p.slower, image_angle)) {
      b->grazepoints = 3;
      b->timepoints = 2;
    }
  }
  destroy();
}

void obj_clubsbullet_dark::onCreate() {
  active = 0;
  // A default only: shard reads damage and target when a volley fires, so values set after
  // creation reach the shards.
  damage = 124;
  grazepoints = 1;
  timepoints = 1;
  inv = 120;
  type = 0;
  dtimer = 0;
  initangle = 0;
  image_speed = 0;
  sprite_index = game().sprites().find(kDarkClub);
}

void obj_clubsbullet_dark::volley() {
  const obj_heart* soul = game().world().first<obj_heart>();
  // With no soul this volley is lost, but dtimer runs on and the bullet still ends on time.
  if (!soul) return;
  const double aim = engine::pointDirection(x, y, soul->x + kAimX, soul->y + kAimY);
  image_angle = aim;
  setSpeed(0.1);  // its friction then stops it
  if (engine::req(type, 2)) {
    // initangle turns the whole fan by 2 degrees a volley: offsets from the aim are -2, -21, 17,
    // then 0, -19, 19, then 2, -17, 21. The aim itself is taken afresh each time.
    for (const double off : {-2.0, -21.0, 17.0}) {
      if (obj_regularbullet* b = shard(*this, *this, kBallB, aim + off + initangle, 5, aim)) {
        b->grazepoints = grazepoints;
        b->timepoints = timepoints;
        b->inv = inv;
      }
    }
    initangle += 2;
    return;
  }
  struct Piece {
    const char* sprite;
    double turn;
  };
  for (const Piece& p : {Piece{kBallB, 0}, Piece{kBallC, -17}, Piece{kBallA, 17}}) {
    if (obj_regularbullet* b = shard(*this, *this, p.sprite, aim + p.turn, 4, aim)) {
      b->grazepoints = 2;
      b->timepoints = 1;
    }
  }
}

void obj_clubsbullet_dark::onStep() {
  dtimer += 1;
  const bool fanning = engine::req(type, 2);
  // Counted from 1 on the first step. type is read on each step, so it can be set after creation,
  // but has to be settled before step 15, when the plain kind first fires.
  const double t = dtimer;
  const bool fires = fanning ? (engine::req(t, 20) || engine::req(t, 22) || engine::req(t, 24))
                             : (engine::req(t, 15) || engine::req(t, 19) || engine::req(t, 23));
  if (fires) volley();
  // Two steps after the last volley, at 24 or 23, so the end cannot cut one off.
  if (engine::req(t, fanning ? 26 : 25)) {
    makeAfterimage(*this);
    destroy();
  }
}

void obj_clubsbullet_dark::walkFields(engine::GlobalsVisitor& v) {
  obj_collidebullet::walkFields(v);
  ENGINE_FIELD(v, type);
  ENGINE_FIELD(v, dtimer);
  ENGINE_FIELD(v, initangle);
}

}  // namespace korvanith
