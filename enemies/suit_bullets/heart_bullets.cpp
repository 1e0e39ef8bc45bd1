/*
 * Runs a single spinning heart, a ring of heart bullets and a swaying bubble picture. The spinning
 * heart is a phase machine: `con` names the phase, `htimer` counts its frames, and each phase but
 * the last resets the timer as it hands on. The ring's own object stays invisible; it makes its
 * bullets on its first step and then places them by id on each step until none is left.
 */
#include "enemies/suit_bullets/heart_bullets.hpp"

#include <cmath>
#include <numbers>

#include "battle/battle_state.hpp"
#include "battle/soul/obj_heart.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/gfx/colour.hpp"
#include "engine/gfx/graphics.hpp"
#include "engine/object/instance_fields.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_spinheart);
ENGINE_REGISTER_OBJECT(obj_heartshaper);
ENGINE_REGISTER_OBJECT(obj_heartblcon);

namespace {

constexpr double kAimX = 8, kAimY = 8;
constexpr double kDown = -90;
constexpr double kSpinStep = 24;
constexpr double kRegrazeAfter = 15;
constexpr int kPieces = 16;
constexpr double kFade = 0.1;

}  // namespace

void obj_spinheart::onCreate() {
  active = 0;
  damage = 100;
  grazepoints = 5;
  timepoints = 0;
  inv = 60;
  image_xscale = image_yscale = 4;
  image_alpha = 0;
  image_angle = kDown;
  image_speed = 0;
  sprite_index = game().sprites().find("spr_spinheart");
  if (const obj_heart* soul = game().world().first<obj_heart>()) {
    x = soul->x + kAimX;
    y = soul->y + kAimY;
  }
}

// It hurts and stays: the end of its dash ends the bullet phase.
void obj_spinheart::onUser(int index) {
  if (index == kTouchedTheSoul)
    hurtTheParty();
  else
    obj_collidebullet::onUser(index);
}

void obj_spinheart::onStep() {
  htimer += 1;
  const bool fast = engine::req(virer, 1);
  // One phase a frame: a phase that ends here begins in the next frame.
  switch (static_cast<int>(con)) {
    case 0:
      // Five frames bring the alpha from 0 to 1 and the scale from 4 to 3, and only then does the
      // heart turn active.
      image_alpha += 0.2;
      image_xscale = image_yscale = image_xscale - 0.2;
      if (htimer >= 5) {
        active = 1;
        con = 1;
        htimer = 0;
      }
      break;
    case 1:
      if (htimer >= 10) {
        // The slow picks end on a right angle: 26.25 x 24 = 630 degrees, which from 270 gives 900,
        // or 180; 30, 33.75 and 37.5 give 270, 0 and 90. The fast range is continuous, so its dash
        // can be slanted.
        spinmax = fast ? game().random().randomRange(15, 30) : game().random().choose({26.25, 30.0, 33.75, 37.5});
        con = 2;
        htimer = 0;
      }
      break;
    case 2:
      image_angle += kSpinStep;
      if (htimer >= spinmax) {
        // The timer counts whole frames, so a `spinmax` of 26.25 ends on frame 27, after 648
        // degrees. The exact angle is written over that, because the dash takes its direction from
        // `image_angle`.
        image_angle = 270 + spinmax * kSpinStep;
        hold = fast ? 15 : 19;
        con = 3;
        htimer = 0;
      }
      break;
    case 3:
      if (htimer >= hold) {
        setDirection(image_angle);
        setSpeed(fast ? 5 : 2.5);
        friction = -0.5;  // it speeds up by 0.5 a frame
        con = 4;
        htimer = 0;
      }
      break;
    default:
      if (htimer >= 10) {
        friction = 0;
        setSpeed(0);
      }
      if (htimer >= 20) {
        active = 0;
        image_alpha -= 0.2;
      }
      // Faded, it ends the bullet phase at the controller's next count; it
      // stays until the end-of-turn sweep.
      if (htimer >= 25 && battle().turntimer >= 0) battle().turntimer = -2;
      break;
  }
  if (engine::truthy(grazed)) {
    grazetimer += 1;
    if (grazetimer >= kRegrazeAfter) {
      grazed = 0;
      grazetimer = 0;
    }
  }
}

void obj_spinheart::walkFields(engine::GlobalsVisitor& v) {
  obj_collidebullet::walkFields(v);
  ENGINE_FIELD(v, con);
  ENGINE_FIELD(v, htimer);
  ENGINE_FIELD(v, virer);
}

void obj_heartshaper::onCreate() {
  active = 1;
  damage = 100;
  type = 0;
  radius = 160;
  maxradius = 80;
  siner = 0;
  made = 0;
  radcon = 0;
  visible = false;  // only its pieces show
  if (const obj_heart* soul = game().world().first<obj_heart>()) {
    thisx = soul->x;
    thisy = soul->y;
  } else {
    thisx = x;
    thisy = y;
  }
}

// Called on the first step and not on creation, so the pieces copy the `damage` and `target` the
// creator set in between. Pieces that did not survive their creation are left out of `pieces`.
void obj_heartshaper::makePieces() {
  made = 1;
  const engine::SpriteIndex look = game().sprites().find("spr_heartbullet");
  for (int t = 0; t < kPieces; ++t) {
    auto* piece = game().world().create<obj_regularbullet_permanent>(thisx + 8, thisy + 8);
    if (!piece->alive()) continue;
    piece->damage = damage;
    piece->target = target;
    piece->grazepoints = 2;
    piece->timepoints = 1;
    piece->depth = 0;
    piece->image_alpha = 0;
    piece->sprite_index = look;
    pieces.push_back(piece->id);
  }
}

void obj_heartshaper::onStep() {
  if (engine::req(made, 0)) makePieces();
  // From 160, type 0 reaches 80 after 16 steps of 5; a breath that lifts it above `maxradius` is
  // cut by 5 on the next step. Type 1 needs 20 steps of 4, then sets `radcon` and grows by 8 a
  // step.
  if (engine::req(type, 0)) {
    if (radius > maxradius)
      radius -= 5;
    else
      radius += std::sin(siner / 10) / 2;  // a slow breathing
  } else if (engine::req(radcon, 1)) {
    radius += 8;
  } else if (radius > maxradius) {
    radius -= 4;
  } else {
    radcon = 1;
    active = 0;
  }
  siner += 1.5;
  std::size_t left = 0;
  for (std::size_t t = 0; t < pieces.size(); ++t) {
    engine::Instance* found = game().world().find(pieces[t]);
    auto* piece = found ? dynamic_cast<obj_regularbullet_permanent*>(found) : nullptr;
    if (!piece || !piece->alive()) continue;
    // The place comes from the slot t and not from the count of pieces left, so a lost piece
    // leaves a gap. At the start t = 0 is at the top and t = 4 at the right; the ring turns by
    // 0.075 radians a step, about 84 steps a round.
    const double a = std::numbers::pi * static_cast<double>(t) / 8 + siner / 20;
    piece->x = thisx + 8 + radius * std::sin(a);
    piece->y = thisy + 8 - radius * std::cos(a);
    if (engine::req(radcon, 1)) {
      piece->active = 0;
      piece->image_alpha -= kFade;
      if (piece->image_alpha <= kFade) {
        piece->destroy();
        continue;
      }
    } else if (piece->image_alpha < 1) {
      piece->image_alpha = std::min(1.0, piece->image_alpha + kFade);
    }
    ++left;
  }
  if (left == 0) destroy();
}

void obj_heartshaper::walkFields(engine::GlobalsVisitor& v) {
  obj_bulletparent::walkFields(v);
  ENGINE_FIELD(v, type);
  ENGINE_FIELD(v, radius);
  ENGINE_FIELD(v, maxradius);
  ENGINE_FIELD(v, thisx);
  ENGINE_FIELD(v, thisy);
  ENGINE_FIELD(v, siner);
  ENGINE_FIELD(v, radcon);
}

void obj_heartblcon::onCreate() { image_speed = 0.2; }

void obj_heartblcon::onDraw() {
  siner += 1;
  engine::Graphics* gfx = game().graphics();
  if (!gfx) return;
  gfx->drawSpriteExt(game().sprites().find("spr_battleblcon"), 0, x, y, 1, 1, 0, engine::kWhite, 1);
  // One sway takes about 50 drawings, and rounding keeps the offset at -1, 0 or 1 pixel on each
  // axis.
  gfx->drawSpriteExt(sprite_index, image_index, x + 15 + std::round(std::sin(siner / 8)),
                     y + 15 + std::round(std::cos(siner / 8)), 1, 1, 0, engine::kWhite, 1);
}

}  // namespace korvanith
