/*
 * Draws a sprite opening out of a beam, with the single counter `t` choosing the picture: widening
 * beam, growing band or whole sprite. Nothing moves until the creator sets `momentum`, and `t`
 * advances inside the draw event itself, so the speed is counted in draws.
 */
#include "story/intro/DEVICE_APPEARANCE.hpp"

#include <algorithm>

#include "engine/game.hpp"
#include "engine/gfx/colour.hpp"
#include "engine/gfx/graphics.hpp"
#include "engine/object/instance_fields.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(DEVICE_APPEARANCE);

namespace {
constexpr double kBeamReach = 400;
}

void DEVICE_APPEARANCE::onCreate() {
  sprite_index = game().sprites().find("spr_intro_soul");
  const double h = sprite_index >= 0 ? game().sprites().info(sprite_index).height : 16;
  t = -10;
  m = h / 2;
  tmax = h / 2;
  momentum = 0;
}

void DEVICE_APPEARANCE::onDraw() {
  engine::Graphics* gfx = game().graphics();
  if (gfx && sprite_index >= 0) {
    const engine::SpriteInfo& info = game().sprites().info(sprite_index);
    const double w = info.width;
    // At `t` -10 the width share is 0, at -5 it is 0.5 and at 0 the full row shows; below -10 the
    // clamp keeps the beam invisible.
    if (t <= 0) {
      // The beam: the middle row stretched up and down, widening to the soul.
      const double xs = std::max(0.0, 1 + t / 10);
      gfx->drawSpritePart(sprite_index, 0, 0, m, w, 1, x + w / 2 - xs * w / 2, y + m - kBeamReach, xs, 2 * kBeamReach,
                          engine::kWhite, 1);
    } else if (t < m) {
      // The beam splits from the middle: the band drawn, its edges stretched away.
      const double top = m - t, bottom = m + t;
      gfx->drawSpritePart(sprite_index, 0, 0, top, w, bottom - top + 1, x, y + top, 1, 1, engine::kWhite, 1);
      gfx->drawSpritePart(sprite_index, 0, 0, top - 1, w, 1, x, y + top - kBeamReach, 1, kBeamReach, engine::kWhite, 1);
      gfx->drawSpritePart(sprite_index, 0, 0, bottom + 1, w, 1, x, y + bottom + 1, 1, kBeamReach, engine::kWhite, 1);
    } else {
      gfx->drawSpriteExt(sprite_index, 0, x, y, 1, 1, 0, engine::kWhite, 1);
    }
  }
  if (momentum > 0 && t < tmax + 2) t += momentum;
  if (momentum < 0) t += momentum;
}

void DEVICE_APPEARANCE::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, t);
  ENGINE_FIELD(v, m);
  ENGINE_FIELD(v, tmax);
  ENGINE_FIELD(v, momentum);
}

}  // namespace korvanith
