/*
 * Short-lived visual effects that run on their own counters and destroy themselves when done.
 * Afterimages fade step by step, the burst advances as it is drawn, and the heal effect is an
 * unseen timer that releases sparkles, which then live on without it.
 */
#include "battle/display/effects.hpp"

#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/gfx/graphics.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_afterimage);
ENGINE_REGISTER_OBJECT(obj_afterimage_grow);
ENGINE_REGISTER_OBJECT(obj_heartburst);
ENGINE_REGISTER_OBJECT(obj_healeffect);
ENGINE_REGISTER_OBJECT(obj_healsparkle);

namespace {

constexpr double kAfterimageFade = 0.04;
constexpr double kBurstFrames = 10, kBurstCentre = 9;
constexpr int kAlarmSparkle = 0;
constexpr double kSparkles = 3, kSparkleEvery = 3, kSparkleNear = 30, kSparkleSpread = 20;
constexpr double kSparkleSpeed = 0.02, kSparkleFriction = -0.04, kSparklePull = 0.08;
constexpr double kSparkleGrowth = 0.08, kSparkleFade = 0.05, kSparkleAnimation = 1.0 / 3;

}  // namespace

// Copies the look of the instance at this moment, so later changes to the original do not reach
// the copy. Opacity is not among the copied fields.
obj_afterimage* makeAfterimage(const engine::Instance& of) {
  auto* copy = of.game().world().create<obj_afterimage>(of.x, of.y, of.depth);
  copy->sprite_index = of.sprite_index;
  copy->image_index = of.image_index;
  copy->image_blend = of.image_blend;
  copy->image_xscale = of.image_xscale;
  copy->image_yscale = of.image_yscale;
  copy->image_angle = of.image_angle;
  return copy;
}

// The copied frame must stay still, so animation is stopped.
void obj_afterimage::onCreate() { image_speed = 0; }

void obj_afterimage::onStep() {
  image_alpha -= kAfterimageFade;
  if (image_alpha < 0) destroy();
}

void obj_afterimage_grow::onCreate() { image_speed = 0; }

void obj_afterimage_grow::onStep() {
  // Only the falling opacity ends this object, so a `fade` of 0 would keep it for ever.
  image_alpha -= fade;
  image_xscale += xrate;
  image_yscale += yrate;
  if (image_alpha < 0) destroy();
}

void obj_heartburst::onDraw() {
  // Counted outside the graphics test, so the burst also ends when there is nothing to draw with.
  b += 1;
  if (engine::Graphics* gfx = game().graphics()) {
    const engine::SpriteIndex large = game().sprites().get("spr_heartoutline");
    const engine::SpriteIndex small = game().sprites().get("spr_heart_outline2");
    auto ring = [&](engine::SpriteIndex s, double xs, double ys, double alpha) {
      const engine::SpriteInfo& info = game().sprites().info(s);
      // Taking off half the scaled size keeps a growing ring centred: a sprite 20 wide at scale 2
      // is drawn at x + 9 - 20 = x - 11. The clamp holds an opacity that has run below 0 at 0.
      gfx->drawSpriteExt(s, 0, x + kBurstCentre - info.width * xs / 2, y + kBurstCentre - info.height * ys / 2, xs, ys,
                         0, engine::kWhite, engine::clamp(alpha, 0, 1));
    };
    // Width grows twice as fast as height, which flattens the rings. They fade out at `b` 4.8, 6
    // and 7.2, so all are invisible before the object goes.
    ring(large, 0.25 + b, 0.25 + b / 2, 0.8 - b / 6);
    ring(small, 0.25 + b / 1.5, 0.25 + b / 3, 1 - b / 6);
    ring(small, 0.2 + b / 2.5, 0.2 + b / 5, 1.2 - b / 6);
  }
  if (b > kBurstFrames) destroy();
}

void obj_healeffect::onCreate() { alarm[kAlarmSparkle] = 1; }

void obj_healeffect::onAlarm(int index) {
  if (index != kAlarmSparkle) return;
  engine::Random& rng = game().random();
  game().world().create<obj_healsparkle>(x + kSparkleNear + rng.random(kSparkleSpread),
                                         y + kSparkleNear + rng.random(kSparkleSpread), depth - 1);
  made += 1;
  // The count is tested after each sparkle, so three appear, the first after 1 frame and the
  // others 3 frames apart.
  if (made >= kSparkles)
    destroy();
  else
    alarm[kAlarmSparkle] = kSparkleEvery;
}

void obj_healsparkle::onCreate() {
  sprite_index = game().sprites().get("spr_healsparkle");
  image_speed = kSparkleAnimation;
  motionSet(game().random().random(360), kSparkleSpeed);
  // A negative friction adds speed instead of taking it, and direction 90 is upwards, so a sparkle
  // creeps off at a random angle and then rises faster and faster.
  friction = kSparkleFriction;
  gravity = kSparklePull;
  gravity_direction = 90;
}

void obj_healsparkle::onStep() {
  image_xscale += kSparkleGrowth;
  image_yscale += kSparkleGrowth;
  // Starting from opacity 1 and scale 1, a sparkle lasts about 20 steps and ends at roughly 2.6
  // times its size.
  image_alpha -= kSparkleFade;
  if (image_alpha < 0) destroy();
}

}  // namespace korvanith
