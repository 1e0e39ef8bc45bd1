/*
 * Draws the Virer's figure and moves it along one draw at a time, so its timers count draws.
 * `condition` chooses between floating, recoiling, vanishing, hiding, returning and the
 * metamorphosis, and `dancelv` gives the floating figure its pose; obj_virer writes to both.
 * Vanishing and the metamorphosis both lead into hiding, and hiding into the return, which ends in
 * floating again. Without graphics the pictures are left out but the states still move on.
 */
#include <algorithm>
#include <cmath>

#include "battle/battle_state.hpp"
#include "battle/heroes/obj_heroparent.hpp"
#include "battle/obj_battlecontroller.hpp"
#include "bosses/virer/virer_boss.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/gfx/graphics.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/language/localization.hpp"
#include "overworld/player/dark_world_scale.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_virer_body);

namespace {

// The order matters: the bar under the figure is drawn up to kRecoil, and obj_virer asks for
// values below kHidden.
constexpr double kIdle = 0, kRecoil = 1, kVanishing = 2, kReturning = 3, kHidden = 4, kMetamorphosis = 5;
constexpr double kMain = 0, kDance = 1, kTiredPose = 2, kShadows = 3, kPortal = 4;
constexpr double kSwingMost = 150;
constexpr double kReturnAt = 10;  // turn frames left when the hidden figure comes back
constexpr std::size_t kShadowCount = 7;

engine::Game& game() { return engine::Game::current(); }
engine::SpriteIndex sprite(const char* name) { return game().sprites().find(name); }

}  // namespace

void obj_virer_body::onCreate() {
  sprite_index = sprite("spr_virer_main");
  s_sprite = sprite("spr_virer_metamorphosis");
  image_speed = 0;
  image_xscale = image_yscale = kDarkWorldScale;
}

void obj_virer_body::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, condition);
  ENGINE_FIELD(v, dancelv);
  ENGINE_FIELD(v, floatsiner);
  ENGINE_FIELD(v, floatsinerspeed);
  ENGINE_FIELD(v, fade);
  ENGINE_FIELD(v, maxdist);
  ENGINE_FIELD(v, siner);
  ENGINE_FIELD(v, size);
  ENGINE_FIELD(v, timer);
  ENGINE_FIELD(v, s_alpha);
  ENGINE_FIELD(v, fsiner);
  ENGINE_SPRITE_FIELD(v, sparedsprite);
}

engine::SpriteIndex obj_virer_body::poseSprite() const {
  if (engine::req(dancelv, kDance)) return sprite("spr_virer_dance");
  if (engine::req(dancelv, kTiredPose)) return sprite("spr_virer_tired");
  return sprite("spr_virer_main");
}

// At a float speed of 1 the dance moves on a frame every 3 draws, at 1.5 every 2.
double obj_virer_body::poseFrame() const { return engine::req(dancelv, kDance) ? std::floor(floatsiner / 3) : 0; }

// A `settle` of 0 or more sets each hero's alpha outright, and a negative one adds `by` instead.
// Settling at the end clears up whatever the repeated adding has left.
void obj_virer_body::fadeHeroes(double by, double settle) {
  game().world().with<obj_heroparent>(
      [&](obj_heroparent& h) { h.image_alpha = settle >= 0 ? settle : h.image_alpha + by; });
}

void obj_virer_body::onDraw() {
  floatsiner += floatsinerspeed;
  // The reach of the float: 3 at a speed of 1, 6 at 1.5 and 9 at 2.
  const double a = 3 * (2 * floatsinerspeed - 1);
  fly = a * std::sin(floatsiner / 8);
  // Sine and cosine of the same angle send a dancing figure round in a circle, while the calm one
  // just bobs up and down.
  flyx = dancelv >= kDance ? a * std::cos(floatsiner / 8) : 0;
  if (engine::req(dancelv, kPortal)) fly = flyx = 0;
  if (engine::req(condition, kIdle))
    drawIdle();
  else if (engine::req(condition, kRecoil))
    drawRecoil();
  else if (engine::req(condition, kVanishing))
    drawVanishing(-0.5);
  else if (engine::req(condition, kReturning))
    drawVanishing(0.5);
  else if (engine::req(condition, kHidden)) {
    // Starts the return shortly before the turn runs out. `size` has to be 0 here, as
    // drawVanishing grows it from there; left at 2, the return would end on its first draw.
    if (battle().turntimer <= kReturnAt) {
      timer = 0;
      size = 0;
      sndcon = 0;
      condition = kReturning;
    }
  } else if (engine::req(condition, kMetamorphosis)) {
    drawMetamorphosis();
  }
  // The shadows' dance and the portal pose have higher numbers than kTiredPose, so they get no
  // bar.
  if (condition <= kRecoil && dancelv <= kTiredPose) drawShadowBar();
}

void obj_virer_body::drawIdle() {
  engine::Graphics* gfx = game().graphics();
  if (engine::req(dancelv, kShadows)) {
    drawShadows();
    return;
  }
  if (!gfx) return;
  if (engine::req(dancelv, kPortal)) {
    gfx->drawSpriteExt(sprite("spr_virer_teleport"), 1, offx(), offy(), kDarkWorldScale, kDarkWorldScale, 0,
                       engine::kWhite, 1);
    return;
  }
  double alpha = 1;
  // With `fade` on, the calm figure pulses; the absolute value keeps its alpha from going below 0.
  if (engine::req(dancelv, kMain) && engine::req(fade, 1)) alpha = std::abs(std::sin(floatsiner / 13));
  gfx->drawSpriteExt(poseSprite(), poseFrame(), offx() + flyx, offy() + fly, kDarkWorldScale, kDarkWorldScale, 0,
                     engine::kWhite, alpha);
}

void obj_virer_body::drawShadows() {
  engine::Graphics* gfx = game().graphics();
  engine::Random& random = game().random();
  // Shadow 0 keeps its place while the other six drift. Their fades lie one radian, or 9 draws,
  // apart, so some are in sight at any moment.
  dancesiner += 1;
  for (std::size_t i = 0; i < kShadowCount; ++i) {
    const double di = static_cast<double>(i);
    if (i > 0) {
      shadowx[i] += 8 * std::sin(di + floatsiner / 5) * sfactor[i];
      shadowy[i] += 4 * std::cos(di + floatsiner / 5) * sfactor[i];
    }
    const double alpha = std::sin(di + dancesiner / 9);
    if (i > 0 && alpha < 0) {
      // Out of sight, the shadow jumps somewhere new.
      shadowx[i] = 60 - random.random(120);
      shadowy[i] = 60 - random.random(120);
      sfactor[i] = 1.5 - random.random(3);
    }
    if (gfx && alpha > 0)
      gfx->drawSpriteExt(sprite("spr_virer_dance"), std::floor(dancesiner / 2 + di / 4), x + shadowx[i], y + shadowy[i],
                         kDarkWorldScale, kDarkWorldScale, 0, engine::kWhite, alpha);
  }
}

void obj_virer_body::drawRecoil() {
  maxdist = std::min(maxdist, kSwingMost);
  // A wider swing also runs quicker: 1.4 a draw at a distance of 30, and 2 from 60 on.
  siner += std::clamp(0.8 + maxdist / 50, 0.8, 2.0);
  const double sx = std::sin(siner / 4) * maxdist;
  // The negative absolute value lifts the head on both sides, which makes an arc. At a distance of
  // 100 it reaches 100 sideways and 70 up.
  const double sy = -std::abs(std::sin(siner / 4)) * 0.7 * maxdist;
  // The frame for head and chain: 1 far to the right, 2 far to the left, 3 nearly at rest, 0 in
  // between.
  double head = 0;
  if (sx > maxdist / 2 && maxdist > 15)
    head = 1;
  else if (sx < -maxdist / 2 && maxdist > 15)
    head = 2;
  else if (maxdist < 4)
    head = 3;
  if (engine::Graphics* gfx = game().graphics()) {
    // Five links stand at 0 to 4 sixths of the way, and the head takes the end.
    for (int k = 0; k < 5; ++k)
      gfx->drawSpriteExt(sprite("spr_virerchain"), head, offx() + sx * k / 6 - 2, offy() + 6 + (sy - 32) * k / 6 + fly,
                         kDarkWorldScale, kDarkWorldScale, 0, engine::kWhite, 1);
    gfx->drawSpriteExt(sprite("spr_virerbody"), 0, offx() - 42, offy() + fly - 2, kDarkWorldScale, kDarkWorldScale, 0,
                       engine::kWhite, 1);
    gfx->drawSpriteExt(sprite("spr_virerhead"), head, offx() + sx - 2, offy() + sy + fly - 14, kDarkWorldScale,
                       kDarkWorldScale, 0, engine::kWhite, 1);
  }
  // One less per draw, so a single hit that added 30 swings for 30 draws.
  maxdist -= 1;
  if (maxdist <= 0) {
    maxdist = 0;
    condition = kIdle;
  }
}

// `step` -0.5 shrinks the figure away with the heroes, 0.5 brings both back.
void obj_virer_body::drawVanishing(double step) {
  // Four draws make the whole change: `size` goes by halves between 2 and 0, and the heroes' alpha
  // by quarters.
  fadeHeroes(step / 2, -1);
  if (engine::req(sndcon, 0)) {
    snd_play("snd_scythe");
    sndcon = 1;
  }
  if (engine::Graphics* gfx = game().graphics())
    gfx->drawSpriteExt(sprite("spr_virer_main"), 0, offx(), offy() + fly, size, kDarkWorldScale, 0, engine::kWhite, 1);
  size += step;
  if (step < 0 && size <= 0) {
    fadeHeroes(0, 0);
    size = 2;
    sndcon = 0;
    condition = kHidden;
  } else if (step > 0 && size >= 2) {
    // The metamorphosis doesn't fade the heroes, so after it the quarters have pushed their alpha
    // past 1, and this brings it back.
    fadeHeroes(0, 1);
    size = 2;
    sndcon = 0;
    condition = kIdle;
  }
}

void obj_virer_body::drawMetamorphosis() {
  // Squash, stretch, spin and rise follow one another by this timer. Neighbouring stages can share
  // a draw: at 15 the stretch and the spin both run, at 30 the spin and the rise.
  timer += 1;
  if (engine::req(timer, 1)) {
    spintimer = 0;
    s_xscale = s_yscale = 2;
    s_sprite = sprite("spr_virer_metamorphosis");
    s_y = 0;
    s_vspeed = 0;
    s_alpha = 1;
    snd_play(scr_zq_get_sound("snd_virer_metamorphosis"));
  }
  // Three draws take the figure from 2 by 2 to about 4.4 wide and 0.7 high.
  if (timer >= 1 && timer <= 3) {
    s_xscale *= 1.3;
    s_yscale *= 0.7;
  }
  if (timer >= 5 && timer <= 15) {
    s_xscale *= 0.7;
    s_yscale *= 1.3;
  }
  if (timer >= 15 && timer <= 30) {
    spintimer += 1;
    // A sine for the width looks like turning, and its negative half mirrors the sprite.
    s_xscale = std::min(2 * std::sin(spintimer / 3), 2.0);
    s_sprite = sprite("spr_virer_metamorphosis_spin");
    s_yscale = std::max(s_yscale * 0.7, 2.0);
  }
  if (timer >= 30 && timer <= 40) {
    spintimer += 1;
    s_xscale = 2 * std::sin(spintimer / 3);
    // The speed grows by 3 each draw, so the eleven draws lift the figure 198 pixels, while its
    // alpha falls from 1 to just under 0.
    s_vspeed -= 3;
    s_y += s_vspeed;
    s_alpha -= 0.1;
  }
  // It waits, unseen, for the attack phase to hold the turn open.
  if (timer >= 41 && game().world().exists<obj_battlecontroller>() && battle().turntimer > kReturnAt) {
    // Hiding with 10 or fewer turn frames left would send the figure into its return on the very
    // next draw.
    timer = 0;
    condition = kHidden;
  }
  if (engine::Graphics* gfx = game().graphics())
    gfx->drawSpriteExt(s_sprite, 0, offx(), offy() + s_y, s_xscale, s_yscale, 0, engine::kWhite, s_alpha);
}

void obj_virer_body::drawShadowBar() {
  engine::Graphics* gfx = game().graphics();
  if (!gfx) return;
  const double w = spriteWidth();
  const uint32_t was = gfx->colour();
  gfx->setColour(engine::kBlack);
  // The bar swells as the figure sinks: with `flyx` aside, it is 56 by 8 at a `fly` of 3, and 44
  // by 2 at -3.
  gfx->drawRectangle(x + w / 2 - 20 - fly + flyx, y + 80 - fly / 2, x + w / 2 + 30 + fly + flyx, y + 85 + fly / 2,
                     false);
  gfx->setColour(was);
}

}  // namespace korvanith
