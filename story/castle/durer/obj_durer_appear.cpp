/*
 * Counts its own draws and turns the count into overlapping movements: a white beam that widens
 * and later narrows, and a figure that settles inside it. onCreate sets sprite and scale; onDraw
 * draws the state left by the last draw and then advances it. A frame without a draw therefore
 * holds the whole effect still.
 */
#include "story/castle/durer/obj_durer_appear.hpp"

#include <algorithm>

#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/gfx/colour.hpp"
#include "engine/gfx/graphics.hpp"
#include "engine/object/instance_fields.hpp"
#include "overworld/player/dark_world_scale.hpp"

namespace korvanith {
namespace {

constexpr double kBeamTop = -200;
constexpr double kGrowUntil = 15, kWidest = 50, kNarrowFrom = 36;
constexpr double kFigureFrom = 15, kSink = 32, kFrames = 8, kFigureRate = 0.334;

}  // namespace

void obj_durer_appear::onCreate() {
  sprite_index = game().sprites().get("spr_durer_appear");
  image_xscale = image_yscale = kDarkWorldScale;
  image_speed = 0;
}

void obj_durer_appear::onDraw() {
  engine::Game& g = game();
  // Chosen at each draw and not in onCreate, so a creator can set type once the instance exists.
  if (engine::req(type, kCheckers)) sprite_index = g.sprites().get("spr_checkers_idle_white");
  timer += 1;
  xc = x + spriteWidth() / 2;
  if (engine::Graphics* gfx = g.graphics(); gfx && rect_width > 1) {
    gfx->setColour(engine::kWhite);
    // Widest and faintest first, so the narrower, stronger layers lie on top.
    for (int i = 3; i >= 1; --i) {
      const double half = rect_width * (1 + i / 4.0);
      gfx->setAlpha(std::min(1.0, (1.25 - i / 4.0) * rect_width / kWidest));
      gfx->drawRectangle(xc - half, kBeamTop, xc + half, y + spriteHeight(), false);
    }
    gfx->setAlpha(1);
  }
  // From 1 the width goes 3.75, 7.19, 11.5 and so on to 55.6, where it stops. The limit on timer
  // keeps the beam from growing again once it narrows below 50.
  if (timer <= kGrowUntil && rect_width <= kWidest) rect_width = (rect_width + 2) * 1.25;
  if (timer >= kFigureFrom) {
    const double fy = y - kSink + 4 * r_index;
    if (engine::req(type, kDurer)) {
      g.drawSpriteExt(sprite_index, r_index, x, fy, kDarkWorldScale, kDarkWorldScale, 0, engine::kWhite, 1);
    } else {
      g.drawSpriteExt(g.sprites().get("spr_checkers_idle"), 0, x, fy, kDarkWorldScale, kDarkWorldScale, 0,
                      engine::kWhite, 1);
      g.drawSpriteExt(sprite_index, 0, x, fy, kDarkWorldScale, kDarkWorldScale, 0, engine::kWhite,
                      1 - r_index / kFrames);
    }
    // At 0.334 a draw, r_index reaches 8 after 24 draws, and fy then equals y.
    r_index = std::min(r_index + kFigureRate, kFrames);
  }
  if (timer >= kNarrowFrom) rect_width = rect_width >= 2 ? (rect_width - 1) * 0.9 : 0;
}

void obj_durer_appear::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, type);
  ENGINE_FIELD(v, timer);
  ENGINE_FIELD(v, rect_width);
  ENGINE_FIELD(v, r_index);
  ENGINE_FIELD(v, xc);
}

ENGINE_REGISTER_OBJECT(obj_durer_appear);

}  // namespace korvanith
