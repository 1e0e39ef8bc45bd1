/*
 * Moves two kinds of attackers around the battle box: one hops leftwards along its floor, the
 * other walks on its top edge and drops a carrot when the soul is near below. Both read the box's
 * place anew in each step. The thrower is a small state machine in con, driven by its animation
 * frame and one alarm, and the number of enemies left sets its pace.
 */
#include "enemies/diverav/diverav_bullets.hpp"

#include <cmath>

#include "battle/display/monster_departure.hpp"
#include "battle/soul/bullet_box.hpp"
#include "battle/soul/obj_heart.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "overworld/player/dark_world_scale.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_rabbitbullet);
ENGINE_REGISTER_OBJECT(obj_carrotthrower);

namespace {

constexpr double kFade = 0.1;
constexpr double kFloorAbove = 20, kFadePast = 40;
constexpr double kRisingFrames = 19, kWalkSpeed = 4, kEdge = 20, kStepBack = 4, kNearSoul = 30;
constexpr double kThrowAnimation = 0.5, kCarrotAnimation = 0.25, kReleaseFrame = 2, kLastFrame = 3;
// The rest ends by adding 1 to con in onAlarm, so kReady must stay one above kResting.
constexpr double kWalking = 0, kSpotted = 5, kThrowing = 6, kResting = 7, kReady = 8;
constexpr int kRestAlarm = 4;

const obj_battlesolid* box() { return engine::Game::current().world().first<obj_battlesolid>(); }
// A count below 2, zero included, takes the first value.
double byEnemies(double one, double two, double three) {
  const double alive = scr_monsterpop();
  return alive >= 3 ? three : alive >= 2 ? two : one;
}

}  // namespace

void obj_rabbitbullet::onCreate() {
  active = 0;
  image_alpha = 0;
  image_speed = 0;
  image_xscale = image_yscale = kDarkWorldScale;
  sprite_index = game().sprites().find("spr_rabbitbullet");
  engine::Random& rnd = game().random();
  // A random phase, pace and height keep the rabbits from hopping in step.
  jumpsiner = rnd.random(100);
  jumpspeed = 8 + rnd.random(4);
  jumpheight = 50 + rnd.random(10);
  setHspeed(-3 - rnd.random(1));
}

void obj_rabbitbullet::walkFields(engine::GlobalsVisitor& v) {
  obj_collidebullet::walkFields(v);
  ENGINE_FIELD(v, jumpsiner);
  ENGINE_FIELD(v, jumpspeed);
  ENGINE_FIELD(v, jumpheight);
}

void obj_rabbitbullet::onStep() {
  jumpsiner += 1;
  if (engine::req(active, 0)) {
    image_alpha += kFade;
    if (engine::rge(image_alpha, 1)) active = 1;
  }
  const obj_battlesolid* b = box();
  // Without a box there is no floor to hop on, so it is neither placed nor faded out at the edge.
  if (!b) return;
  const double bottomy = b->y + b->spriteHeight() / 2 - kFloorAbove;
  const double hop = std::sin(jumpsiner / jumpspeed) * jumpheight;
  // The sine swings both ways, so taking off jumpheight keeps the rabbit at or above the floor
  // line. With jumpheight 50, hop 50 puts it on that line and hop -50 puts it 100 above. One full
  // swing takes about 50 to 75 steps.
  y = bottomy + hop - jumpheight;
  // The later tests override the earlier: frame 1 in the upper half of the hop, 2 in the lower
  // half, 0 in its lowest quarter.
  image_index = 1;
  if (hop > 0) image_index = 2;
  if (hop > jumpheight / 2) image_index = 0;
  if (x <= b->x - b->spriteWidth() / 2 - kFadePast) {
    image_alpha -= kFade;
    if (image_alpha <= 0) destroy();
  }
}

void obj_carrotthrower::onCreate() {
  active = 0;
  image_speed = 0;
  image_xscale = image_yscale = kDarkWorldScale;
  sprite_index = game().sprites().find("spr_carrotthrower");
  dir = engine::req(game().random().irandom(1), 0) ? -1 : 1;
  gravity = 1;
  setVspeed(-14);
  setHspeed(dir * game().random().random(2));
}

void obj_carrotthrower::walkFields(engine::GlobalsVisitor& v) {
  obj_bulletparent::walkFields(v);
  ENGINE_FIELD(v, buffer);
  ENGINE_FIELD(v, dir);
  ENGINE_FIELD(v, con);
  ENGINE_FIELD(v, throw_n);
}

void obj_carrotthrower::onAlarm(int index) {
  if (index == kRestAlarm) con += 1;
}

void obj_carrotthrower::onStep() {
  buffer += 1;
  // True in a single step, when the leap ends and the walk begins; from then on y is pinned to the
  // box's top edge.
  if (engine::req(buffer, kRisingFrames)) {
    gravity = 0;
    setVspeed(0);
    setHspeed(kWalkSpeed * dir);
    depth = -10;
  }
  const obj_battlesolid* b = box();
  if (buffer >= kRisingFrames && b) {
    y = b->y - b->spriteHeight() / 2;
    const double left = b->x - b->spriteWidth() / 2, right = b->x + b->spriteWidth() / 2;
    // The speed's sign is forced by fabs, not flipped, so a thrower still inside the edge zone in
    // the next step does not turn back outwards.
    if (x <= left + kEdge) {
      x += kStepBack;
      setHspeed(std::fabs(hspeed()));
    }
    if (x >= right - kEdge) {
      x -= kStepBack;
      setHspeed(-std::fabs(hspeed()));
    }
  }
  const obj_heart* soul = game().world().first<obj_heart>();
  if (buffer >= kRisingFrames + 1 && engine::req(con, kWalking) && soul && std::fabs(x - (soul->x + 10)) < kNearSoul)
    con = kSpotted;
  // The states follow one another by plain ifs, so spotting the soul starts the throw in the same
  // step. hspeed is left alone, so it keeps walking while it throws.
  if (engine::req(con, kSpotted)) {
    con = kThrowing;
    image_speed = kThrowAnimation;
  }
  if (engine::req(con, kThrowing)) {
    // At half a frame per step the animation spends more than one step past frame 2, at 2 and 2.5
    // for example; throw_n lets only the first of them throw.
    if (image_index >= kReleaseFrame && engine::req(throw_n, 0)) throwCarrot();
    if (image_index >= kLastFrame) {
      throw_n = 0;
      image_speed = 0;
      con = kResting;
      // The rest grows with the enemies left: 15 steps for one, 22 for two, 30 for three.
      alarm[kRestAlarm] = byEnemies(15, 22, 30);
    }
  }
  if (engine::req(con, kReady)) {
    image_index = 0;
    con = kWalking;
  }
}

void obj_carrotthrower::throwCarrot() {
  throw_n = 1;
  auto* carrot = game().world().create<obj_collidebullet>(x, y);
  // The carrot takes over the thrower's bullet values first; its own settings follow, so that they
  // are the ones that stay.
  scr_bullet_inherit(*this, carrot);
  carrot->active = 1;
  carrot->image_xscale = carrot->image_yscale = kDarkWorldScale;
  carrot->sprite_index = game().sprites().find("spr_carrotbullet");
  carrot->image_speed = kCarrotAnimation;
  // With more enemies left the carrot falls more slowly, 7 for one down to 5 for three.
  carrot->setVspeed(byEnemies(7, 6, 5));
}

}  // namespace korvanith
