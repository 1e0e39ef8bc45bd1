/*
 * Makes puffs of dust and the solid pile they rise from. The puffs time themselves out; the pile
 * sends one off every ten frames through an alarm that rearms itself. User event 0 breaks the
 * pile: it sets the shared `interact` to 1, starts a shake and throws up twelve pieces, and a
 * second alarm sets `interact` back to 0. `broken` ends the puffs and lets the pile break only
 * once.
 */
#include "overworld/effects/effects_dust.hpp"

#include <cmath>

#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/audio/audio_wrappers.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/camera/obj_shake.hpp"
#include "overworld/player/dark_world_scale.hpp"

namespace korvanith {

namespace {
constexpr double kDustballLife = 55;
constexpr double kPieceFade = 30, kPieceLife = 40;
constexpr int kPileDustAlarm = 0, kPileReleaseAlarm = 3;
constexpr double kPileDustFrames = 10;
constexpr int kPilePieces = 12;

void darkScale(engine::Instance& self) {
  self.image_xscale = kDarkWorldScale;
  self.image_yscale = kDarkWorldScale;
}
}  // namespace

void obj_slidedust::onCreate() {
  darkScale(*this);
  sprite_index = game().sprites().get("spr_slidedust");
  image_speed = 0.5;
  alarm[5] = 10;
}

void obj_slidedust::onAlarm(int index) {
  if (index == 5) destroy();
}

void obj_dustball::onCreate() {
  darkScale(*this);
  sprite_index = game().sprites().get("spr_dustball");
  image_speed = 0;
  image_index = 1;
}

void obj_dustball::onStep() {
  // The sideways step stays between 1.2 and 2, always to the right; the vertical one runs from
  // -1.8 to 0.2, so the puff bobs but rises overall.
  x += 0.4 * std::sin(t / 5) + 1.6;
  y += std::cos(t / 3.5) - 0.8;
  t += 1;
  // Runs from just over 1 to 2.5 at t = 55, so the frame follows the puff's age.
  image_index = 1 + t * 1.5 / kDustballLife;
  if (engine::rge(t, kDustballLife)) destroy();
}

void obj_dustball_pilebreak::onCreate() {
  darkScale(*this);
  sprite_index = game().sprites().get("spr_dustball");
  image_speed = 0;
  engine::Random& r = game().random();
  const double side = r.choose({2.0, -2.0});
  // Gives up to 12 pixels a frame to either side.
  setHspeed(r.random(6) * side);
  friction = 0.28 + r.random(0.08);
  gravity = -0.44;  // pulls up: the pieces rise ever faster
}

void obj_dustball_pilebreak::onStep() {
  t += 1;
  if (engine::rlt(t, kPieceFade)) {
    // Half-way, at t = 15, this shows frame 2. From t = 30 the last frame is held and loses 0.1
    // opacity a step, so it is clear at about t = 39, one step before the piece goes.
    image_index = t / kPieceFade * 4;
  } else {
    image_index = 3;
    image_alpha -= 0.1;
  }
  if (engine::rge(t, kPieceLife)) destroy();
}

void obj_dustpile::onCreate() {
  // The base runs first so that the scale, sprite and visibility set below have the last word.
  obj_interactablesolid::onCreate();
  darkScale(*this);
  sprite_index = game().sprites().get("spr_dustpile_parts");
  visible = true;
  alarm[kPileDustAlarm] = 2;
}

void obj_dustpile::onStep() { s += 1; }

void obj_dustpile::onAlarm(int index) {
  // Handled before the `broken` test: the pile is already broken when this alarm rings, and that
  // test would return with `interact` still at 1.
  if (index == kPileReleaseAlarm) {
    global().interact = 0;
    return;
  }
  // Returning here leaves the alarm unarmed, which is what ends the chain of puffs.
  if (index != kPileDustAlarm || engine::truthy(broken)) return;
  game().world().create<obj_dustball>(x + 60, y + 20);
  alarm[kPileDustAlarm] = kPileDustFrames;
}

void obj_dustpile::onUser(int index) {
  if (index != 0 || engine::truthy(broken)) return;
  broken = 1;
  global().interact = 1;
  // The pile has to stay alive for these 6 frames, since its own alarm is what clears `interact`.
  alarm[kPileReleaseAlarm] = 6;
  engine::Game& g = game();
  g.world().create<obj_shake>(0, 0);
  snd_play("snd_dustpile_break");
  // The pieces start 6 pixels apart, from x + 20 to x + 86, each at a random height within 25
  // pixels.
  for (int i = 0; i < kPilePieces; ++i)
    g.world().create<obj_dustball_pilebreak>(x + 20 + 6 * i, y + 20 + g.random().random(25));
}

void obj_dustpile::onDraw() {
  engine::Game& g = game();
  const auto part = [&](double frame, double px, double py) {
    g.drawSpriteExt(sprite_index, frame, px, py, image_xscale, image_yscale, 0, image_blend, image_alpha);
  };
  // The base is drawn first and keeps still; it is all that remains once the pile is broken.
  part(3, x, y);
  if (engine::truthy(broken)) return;
  // One sway takes about 31 steps, as `s` grows by 1 in each.
  const double a = s / 5;
  part(2, x - std::sin(a), y + std::sin(a));
  part(1, x + std::cos(a), y + std::sin(a) + 1);
  part(0, x + std::sin(a), y + std::sin(a));
}

void obj_dustpile::walkFields(engine::GlobalsVisitor& v) {
  // The base's fields are walked as well, because this override replaces the base's own walk.
  obj_interactablesolid::walkFields(v);
  ENGINE_FIELD(v, broken);
  ENGINE_FIELD(v, s);
}

void obj_dustball::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, t);
}

void obj_dustball_pilebreak::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, t);
}

ENGINE_REGISTER_OBJECT(obj_slidedust);
ENGINE_REGISTER_OBJECT(obj_dustball);
ENGINE_REGISTER_OBJECT(obj_dustball_pilebreak);
ENGINE_REGISTER_OBJECT(obj_dustpile);

}  // namespace korvanith
