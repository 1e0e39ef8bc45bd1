/*
 * Runs the choice of one vessel part and draws the vessel. onStep takes input into PART, then
 * slideStrips moves each strip towards the chosen index and sets LOCK once it rests, which a later
 * confirm requires. FADEBUFFER drives the fade in both directions, and FINISH picks which. onDraw
 * paints from this state and ends with darken, whose tint the next draw uses.
 */
#include "story/intro/DEVICE_VESSELMAKER.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/gfx/colour.hpp"
#include "engine/gfx/graphics.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/input/input_queries.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "story/intro/DEVICE_CHOICE.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(DEVICE_VESSELMAKER);

namespace {

constexpr const char* kPartSprites[DEVICE_VESSELMAKER::kParts] = {"spr_vessel_head", "spr_vessel_body",
                                                                  "spr_vessel_legs"};
constexpr double kCandidateSpacing = 50;
constexpr double kFadeFrames = 10;
constexpr double kGlowAlpha = 0.4;
constexpr double kNameFadeStep = 0.03;

// Mixes white towards black by `amount` (0 to 1).
uint32_t darkened(double amount) {
  // All three channels get the same level, so 0.5 gives 128 in each, a middle grey.
  const auto level = static_cast<uint32_t>(std::lround(255 * (1 - std::clamp(amount, 0.0, 1.0))));
  return level | (level << 8) | (level << 16);
}

}  // namespace

void DEVICE_VESSELMAKER::onCreate() {
  const GameState& g = global();
  for (int i = 0; i < kParts; ++i) {
    PART[i] = g.flag[flags::kIntroFirst + i];
    // Starting PARTX on its target keeps an earlier choice from sliding in: PART 3 begins at -150,
    // already at rest.
    PARTX[i] = IDEALX[i] = -kCandidateSpacing * PART[i];
    LOCK[i] = 0;
  }
  s = 0;
  STEP = 1;
  initx = x;
  inity = y;
  siner = 0;
  FINISH = 0;
  CANCEL = 0;
  // Counts down once a step and input needs it below 0, so the first press taken is on the twelfth
  // step, after the fade-in has ended.
  ONEBUFFER = 10;
  FADEBUFFER = kFadeFrames;
  NAMEFADE = 0;
  sprite_index = game().sprites().find("spr_vessel_maker");
}

double DEVICE_VESSELMAKER::opacity() const { return std::min(1.0, (kFadeFrames - FADEBUFFER) / kFadeFrames); }

void DEVICE_VESSELMAKER::onStep() {
  siner += 1;
  // x and y are overwritten each step with a sway of 2 pixels, so moving the maker means changing
  // initx and inity.
  x = initx + 2 * std::sin(siner / 24);
  y = inity + 2 * std::cos(siner / 30);
  const int part = static_cast<int>(s);
  if (engine::req(FINISH, 0) && ONEBUFFER < 0 && engine::req(CANCEL, 0) && part >= 0 && part < kParts) {
    if (left_p()) PART[part] -= 1;
    if (right_p()) PART[part] += 1;
    if (button1_p() && engine::req(LOCK[part], 1) && !holdConfirm) {
      FINISH = 1;
      GameState& g = global();
      g.flag[flags::kIntroFirst + part] = PART[part];
      g.flag[flags::kTextMood] = 1;
    }
  }
  slideStrips();
  ONEBUFFER -= 1;
  if (FADEBUFFER > 0 && (engine::req(FINISH, 0) || engine::req(FINISH, -1))) FADEBUFFER -= 1;
  // The confirming step already counts here: FADEBUFFER climbs from 0 and passes 10 on the
  // eleventh step, which ends the instance.
  if (engine::req(FINISH, 1)) {
    FADEBUFFER += 1;
    if (FADEBUFFER > kFadeFrames) destroy();
  }
}

// Each strip heads for its chosen candidate, faster the farther it is.
void DEVICE_VESSELMAKER::slideStrips() {
  for (int i = 0; i < kParts; ++i) {
    // The strips stop at both ends rather than wrapping round.
    PART[i] = std::clamp(PART[i], 0.0, PARTMAX[i]);
    IDEALX[i] = -kCandidateSpacing * PART[i];
    double speed = 10;
    // The speed is settled anew each step, from 10 to 40. A gap of 150 gives 30: 140 is over 50,
    // 130 is over 100, but 120 is not over 150.
    for (double far : {50.0, 100.0, 150.0}) {
      const double gap = std::fabs(IDEALX[i] - PARTX[i]);
      if (gap - speed > far) speed += 10;
    }
    const double gap = IDEALX[i] - PARTX[i];
    // Landing exactly on the target within one step's reach prevents overshoot and lets the
    // equality test for LOCK succeed.
    PARTX[i] = std::fabs(gap) <= speed ? IDEALX[i] : PARTX[i] + std::copysign(speed, gap);
    LOCK[i] = engine::req(PARTX[i], IDEALX[i]) ? 1 : 0;
  }
}

void DEVICE_VESSELMAKER::darken() {
  bool naming = false;
  if (const DEVICE_CHOICE* c = game().world().first<DEVICE_CHOICE>()) {
    naming = engine::req(c->TYPE, DEVICE_CHOICE::kNameGrid);
    // The kana and the Japanese latin grids fill the screen down to where
    // the vessel waits: there it fades away instead of standing dark
    // behind the letters, and comes back as it would have lightened.
    if (naming) hidden = !engine::req(c->LANGSUBTYPE, 0);
  }
  if (naming)
    NAMEFADE = std::min(1.0, (NAMEFADE + kNameFadeStep) * 1.25);
  else
    NAMEFADE = std::max(0.0, (NAMEFADE - kNameFadeStep) * 0.75);
  // hidden outlasts the grid until NAMEFADE is back at 0; clearing it sooner would make a
  // half-faded vessel jump to a dark one.
  if (NAMEFADE <= 0) hidden = false;
  image_blend = hidden ? engine::kWhite : darkened(NAMEFADE);
}

double DEVICE_VESSELMAKER::shownOpacity() const { return opacity() * (hidden ? 1 - NAMEFADE : 1); }

void DEVICE_VESSELMAKER::onDraw() {
  engine::Graphics* gfx = game().graphics();
  if (gfx) {
    const double fa = shownOpacity();
    const bool own = sprite_index >= 0;
    const double w = own ? game().sprites().info(sprite_index).width : 0;
    const double h = own ? game().sprites().info(sprite_index).height : 0;
    const int drawn = std::clamp(static_cast<int>(STEP), 0, kParts);
    for (int k = 0; k < drawn; ++k) {
      // A strip still sliding has no glow. The glow is drawn in white instead of image_blend, so
      // it stays while the vessel darkens.
      if (!engine::req(LOCK[k], 1)) continue;
      const engine::SpriteIndex sprite = game().sprites().find(kPartSprites[k]);
      for (double rate : {16.0, 21.0}) {
        // z runs from 0 to 0.5, and shifting by half of z times the size makes the glow grow
        // evenly to both sides. The two rates drift in and out of step.
        const double z = std::fabs(std::sin(siner / rate)) / 2;
        gfx->drawSpriteExt(sprite, PART[k], x - z * w / 2, y + sy[k] - z * h / 2, 2 + z, 2 + z, 0, engine::kWhite,
                           kGlowAlpha * fa);
      }
    }
    if (engine::req(CANCEL, 0))
      gfx->drawSpriteExt(game().sprites().find("IMAGE_SOUL_BLUR"), 0, initx + 10, inity - 30, 1, 1, 0, engine::kWhite,
                         fa);
    for (int j = 0; j < drawn; ++j) {
      const engine::SpriteIndex sprite = game().sprites().find(kPartSprites[j]);
      if (engine::req(j, s)) {
        for (int i = 0; i <= static_cast<int>(PARTMAX[j]); ++i) {
          // With PART 3 at rest, PARTX is -150, so candidate 3 has offset 0 and full opacity. Its
          // neighbours at 50 get about 0.58, those at 100 about 0.17, and at 150 nothing is drawn.
          const double offset = PARTX[j] + kCandidateSpacing * i;
          const double alpha = (1 - std::fabs(offset) / 120) * fa;
          if (alpha <= 0) continue;
          gfx->drawSpriteExt(sprite, i, x + offset, y + sy[j], 2, 2, 0, image_blend, alpha);
        }
      } else {
        gfx->drawSpriteExt(sprite, PART[j], x, y + sy[j], 2, 2, 0, image_blend, fa);
      }
    }
  }
  darken();
}

// IDEALX is left out because slideStrips derives it from PART every step.
void DEVICE_VESSELMAKER::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, PART);
  ENGINE_FIELD(v, PARTX);
  ENGINE_FIELD(v, LOCK);
  ENGINE_FIELD(v, s);
  ENGINE_FIELD(v, STEP);
  ENGINE_FIELD(v, initx);
  ENGINE_FIELD(v, inity);
  ENGINE_FIELD(v, FINISH);
  ENGINE_FIELD(v, CANCEL);
  ENGINE_FIELD(v, ONEBUFFER);
  ENGINE_FIELD(v, FADEBUFFER);
  ENGINE_FIELD(v, NAMEFADE);
}

}  // namespace korvanith
