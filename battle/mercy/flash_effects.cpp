/*
 * Colours, flashes and sparkles shown over an instance for a short time. Each effect holds its
 * target's id and looks it up again every step, because the target may be destroyed first; the
 * tint and the heal animation then end, while the flat flash plays on with its last sprite. The
 * tint writes the target's own image_blend, the flash draws a separate copy, and the heal
 * animation draws nothing itself but starts one flash and throws marker instances that it owns.
 */
#include "battle/mercy/flash_effects.hpp"

#include <cmath>

#include "battle/heroes/obj_heroparent.hpp"
#include "battle/mercy/particles.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/gfx/graphics.hpp"
#include "engine/object/instance_fields.hpp"
#include "overworld/actor_scripts.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_pacifyspell);
ENGINE_REGISTER_OBJECT(obj_oflash);
ENGINE_REGISTER_OBJECT(obj_healanim);

namespace {

constexpr double kTintFrames = 8, kTowardFlash = 0.12, kTowardWhite = 0.16;
constexpr double kFlashWave = 3, kFlashLeastSteps = 4;
constexpr double kHealFrames = 30, kSparkleUntil = 5, kSparklesPerFrame = 2;
constexpr double kSparkleScale = 2, kSparkleAlpha = 2, kSparkleAnimation = 0.25, kSparkleFriction = 0.2;
constexpr double kSparkleDriftMost = 2, kSparkleRiseLeast = 3, kSparkleRiseRange = 2, kSparkleDepth = -10;
constexpr double kSparkleTurn = -10, kSparkleFade = 0.1;
constexpr std::uint32_t kSparkleGreen = 65280;

// Each channel of `from` moved the share `t` of the way to `to`.
std::uint32_t mergeColour(std::uint32_t from, std::uint32_t to, double t) {
  // Works on the three bytes separately and rounds each. White moved 0.12 toward 16711680 keeps
  // its high byte at 255, while the two lower ones go from 255 to 224, and to 197 on the next
  // call.
  std::uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const double a = (from >> shift) & 0xFF, b = (to >> shift) & 0xFF;
    out |= static_cast<std::uint32_t>(engine::clamp(std::round(engine::lerp(a, b, t)), 0, 255)) << shift;
  }
  return out;
}

}  // namespace

// The position given at creation plays no part in the tint, which acts on the target through its
// id.
obj_pacifyspell* failureFlash(engine::Instance& target, double colour) {
  auto* flash = target.game().world().create<obj_pacifyspell>(target.x, target.y);
  flash->target = target.id;
  flash->fail = 1;
  flash->flashcolor = colour;
  return flash;
}

void obj_pacifyspell::onStep() {
  engine::Instance* t = game().world().find(target);
  if (!t) {
    destroy();
    return;
  }
  // Steps 1 to 8 tint, 9 to 16 go back, and step 17 ends it.
  timer += 1;
  if (timer <= kTintFrames) {
    t->image_blend = mergeColour(t->image_blend, static_cast<std::uint32_t>(flashcolor), kTowardFlash);
  } else if (timer <= 2 * kTintFrames) {
    t->image_blend = mergeColour(t->image_blend, engine::kWhite, kTowardWhite);
  } else {
    // Eight moves of 16 % still leave about a quarter of the tint (0.84 to the eighth power is
    // 0.25), so white is set outright before the effect goes. Without this the target would stay
    // slightly coloured.
    t->image_blend = engine::kWhite;
    destroy();
  }
}

void obj_pacifyspell::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, target);
  ENGINE_FIELD(v, fail);
  ENGINE_FIELD(v, flashcolor);
  ENGINE_FIELD(v, timer);
}

obj_oflash* scr_oflash(engine::Instance& self) {
  // The smaller depth puts the flash in front of the instance it copies.
  auto* flash = self.game().world().create<obj_oflash>(self.x, self.y, self.depth - 1);
  flash->sprite_index = self.sprite_index;
  flash->image_index = self.image_index;
  flash->image_xscale = self.image_xscale;
  flash->image_yscale = self.image_yscale;
  flash->target = self.id;
  return flash;
}

void obj_oflash::onCreate() { image_speed = 0; }

void obj_oflash::onStep() {
  if (const engine::Instance* t = game().world().find(target)) {
    sprite_index = t->sprite_index;
    image_index = t->image_index;
  }
  siner += flashspeed;
  // The sine turns negative once siner passes 3 times pi, about 9.42. At the default speed of 1 it
  // is still 0.14 at siner 9 and falls below 0 at 10; a flashspeed of 2 would end it after five
  // steps.
  if (siner > kFlashLeastSteps && std::sin(siner / kFlashWave) < 0) destroy();
}

void obj_oflash::onDraw() {
  engine::Graphics* gfx = game().graphics();
  if (!gfx || !game().sprites().valid(sprite_index)) return;
  // The fog gives every drawn pixel flashcolor, so the white blend below does not show. It is
  // turned off afterwards to keep later drawing in its own colours.
  gfx->setFog(true, static_cast<std::uint32_t>(flashcolor));
  gfx->drawSpriteExt(sprite_index, image_index, x, y, image_xscale, image_yscale, image_angle, engine::kWhite,
                     engine::clamp(std::sin(siner / kFlashWave), 0, 1));
  gfx->setFog(false, engine::kWhite);
}

void obj_oflash::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, target);
  ENGINE_FIELD(v, flashspeed);
  ENGINE_FIELD(v, flashcolor);
  ENGINE_FIELD(v, siner);
}

obj_healanim* healAnimation(engine::Instance& target) {
  auto* anim = target.game().world().create<obj_healanim>(target.x, target.y);
  anim->target = target.id;
  return anim;
}

void obj_healanim::onStep() {
  engine::World& world = game().world();
  engine::Instance* on = world.find(target);
  if (!on) {
    destroy();
    return;
  }
  t += 1;
  // Place and size are taken once, on the first step. If the target moves afterwards, the
  // remaining sparkles still appear around the old place.
  if (engine::req(t, 1)) {
    x = on->x;
    y = on->y;
    image_xscale = on->image_xscale;
    image_yscale = on->image_yscale;
    sprite_index = on->sprite_index;
    areaw = on->spriteWidth();
    areah = on->spriteHeight();
    // A hero's body gives its own width and height, which replace the sprite's size; other targets
    // keep the sprite's.
    if (const auto* hero = dynamic_cast<const obj_heroparent*>(on)) {
      areaw = hero->mywidth;
      areah = hero->myheight;
    }
    scr_oflash(*on);
  }
  engine::Random& rng = game().random();
  if (t <= kSparkleUntil) {
    for (int i = 0; i < kSparklesPerFrame; ++i) {
      auto* s = world.create<obj_marker>(x + rng.random(areaw), y + rng.random(areah), kSparkleDepth);
      s->sprite_index = game().sprites().get("spr_healsparkle");
      s->image_blend = kSparkleGreen;
      s->image_angle = rng.random(360);
      s->image_xscale = s->image_yscale = kSparkleScale;
      s->image_alpha = kSparkleAlpha;
      s->image_speed = kSparkleAnimation;
      s->setHspeed(rng.random(kSparkleDriftMost));
      // Upward speed lies between 3 and 5, and friction then slows the sparkle down.
      s->setVspeed(-kSparkleRiseLeast - rng.random(kSparkleRiseRange));
      s->friction = kSparkleFriction;
      sparkles.push_back(s->id);
    }
  }
  // The fifth step makes the last pair and already fades all ten. Starting at opacity 2 and losing
  // 0.1 a step, they are used up around step 24, before the end at 30.
  if (t >= kSparkleUntil) turnAndFade(sparkles, kSparkleTurn, kSparkleFade);
  if (t >= kHealFrames) destroy();
}

// The sparkles are instances of their own, so without this they would stay behind when the target
// vanishes early.
void obj_healanim::onDestroy() { removeAll(sparkles); }

void obj_healanim::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, target);
  ENGINE_FIELD(v, t);
  ENGINE_FIELD(v, areaw);
  ENGINE_FIELD(v, areah);
}

}  // namespace korvanith
