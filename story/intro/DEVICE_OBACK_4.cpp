/*
 * Draws one picture four times, mirrored about the centre of the view, at a size and opacity
 * worked out in onStep. Each step grows both stretches; once ystretch passes 2 the fade-out counts
 * up until the instance destroys itself. onDraw only reads these values and changes nothing.
 */
#include "story/intro/DEVICE_OBACK_4.hpp"

#include <cmath>

#include "engine/game.hpp"
#include "engine/gfx/graphics.hpp"
#include "engine/object/instance_fields.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(DEVICE_OBACK_4);

namespace {
constexpr double kCentreX = 160, kCentreY = 120;
constexpr double kFadeStep = 0.01, kGone = 0.5, kFullStretch = 2;
}  // namespace

void DEVICE_OBACK_4::onCreate() {
  siner = 0;
  alpha = 0.2;
  xstretch = ystretch = 1;
  OBSPEED = 0.02;
  b_insurance = -0.2;
  o_insurance = 0;
  int echoes = 0;
  game().world().with<DEVICE_OBACK_4>([&](DEVICE_OBACK_4&) { ++echoes; });
  depth = 4 + echoes;
  sprite_index = game().sprites().find("IMAGE_DEPTH");
}

void DEVICE_OBACK_4::onStep() {
  siner += 1;
  if (OBSPEED > 0) alpha = 0.2 * std::sin(siner / 34);
  xstretch += OBSPEED;
  ystretch += OBSPEED;
  if (b_insurance < 0) b_insurance += kFadeStep;
  if (ystretch > kFullStretch) {
    o_insurance += kFadeStep;
    // Fifty additions of 0.01 need not sum to exactly 0.5, so the tolerance keeps rounding from
    // adding a step.
    if (o_insurance >= kGone - 1e-9) destroy();
  }
}

void DEVICE_OBACK_4::onDraw() {
  engine::Graphics* gfx = game().graphics();
  if (!gfx || siner <= 2 || sprite_index < 0) return;
  // Base and pulse together stay within 0 to 0.4, so the picture is already fully transparent when
  // o_insurance reaches 0.5 and its removal is not seen.
  const double a = 0.2 + alpha - o_insurance + b_insurance;
  const double sx = 1 + xstretch, sy = 1 + ystretch;
  for (const auto& [mx, my] : {std::pair{1, 1}, std::pair{-1, 1}, std::pair{-1, -1}, std::pair{1, -1}})
    gfx->drawSpriteExt(sprite_index, 0, kCentreX, kCentreY, mx * sx, my * sy, 0, image_blend, a);
}

void DEVICE_OBACK_4::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, siner);
  ENGINE_FIELD(v, xstretch);
  ENGINE_FIELD(v, ystretch);
  ENGINE_FIELD(v, OBSPEED);
  ENGINE_FIELD(v, b_insurance);
  ENGINE_FIELD(v, o_insurance);
}

}  // namespace korvanith
