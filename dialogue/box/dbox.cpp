// The box frames: the light world's white-bordered box, and the dark
// world's frame with animated corners, which menus and shops use too.
#include <algorithm>

#include "dialogue/dialogue_common.hpp"
#include "frame/state/flags.hpp"
#include "dialogue/box/obj_dialoguer.hpp"
#include "engine/core/real.hpp"
#include "engine/gfx/graphics.hpp"

namespace korvanith {
namespace {

void filledRect(engine::Graphics& gfx, uint32_t colour, double x1, double y1, double x2, double y2) {
  gfx.setColour(colour);
  gfx.drawRectangle(x1, y1, x2, y2, false);
}

}  // namespace

// Draws only the frame and leaves the inside to the caller. `cur_jewel` belongs to the caller too
// and advances even when nothing is shown, so skipped drawing does not slow the corners.
void scr_darkbox(double& cur_jewel, double x1, double y1, double x2, double y2) {
  cur_jewel += 1;
  engine::Game& game = engine::Game::current();
  if (!game.drawingShows()) return;
  engine::Sprites& sprites = game.sprites();
  // The edges run from x1 + 32 to x2 - 31, between the corners. A box from 24 to 616 gets 529 of
  // edge, and one of 63 or less gets corners alone.
  const double w = std::max(0.0, x2 - x1 - 63);
  const double h = std::max(0.0, y2 - y1 - 63);
  if (w > 0) {
    const engine::SpriteIndex top = sprites.get("spr_textbox_top");
    game.drawSpriteExt(top, 0, x1 + 32, y1, w, 2, 0, 0xFFFFFF, 1);
    // A negative scale mirrors the sprite about its origin, so the far sides are anchored one
    // pixel beyond x2 and y2.
    game.drawSpriteExt(top, 0, x1 + 32, y2 + 1, w, -2, 0, 0xFFFFFF, 1);
  }
  if (h > 0) {
    const engine::SpriteIndex left = sprites.get("spr_textbox_left");
    game.drawSpriteExt(left, 0, x1, y1 + 32, 2, h, 0, 0xFFFFFF, 1);
    game.drawSpriteExt(left, 0, x2 + 1, y1 + 32, -2, h, 0, 0xFFFFFF, 1);
  }
  const engine::SpriteIndex corner = sprites.get("spr_textbox_topleft");
  // The corners move on one frame for every ten calls; a nonzero flag holds them at frame 0.
  const double frame = engine::req(global().flag[flags::kStillBoxCorners], 0) ? cur_jewel / 10 : 0;
  game.drawSpriteExt(corner, frame, x1, y1, 2, 2, 0, 0xFFFFFF, 1);
  game.drawSpriteExt(corner, frame, x2 + 1, y1, -2, 2, 0, 0xFFFFFF, 1);
  game.drawSpriteExt(corner, frame, x1, y2 + 1, 2, -2, 0, 0xFFFFFF, 1);
  game.drawSpriteExt(corner, frame, x2 + 1, y2 + 1, -2, -2, 0, 0xFFFFFF, 1);
}

void scr_lightbox(double x1, double y1, double x2, double y2) {
  engine::Game& game = engine::Game::current();
  engine::Graphics* gfx = game.graphics();
  if (!gfx) return;
  if (!game.drawingShows()) {
    // A drawn box leaves the colour at black, so the skipped one does the same for whatever is
    // drawn next.
    gfx->setColour(0x000000);
    return;
  }
  filledRect(*gfx, 0xFFFFFF, x1, y1, x2, y2);
  // The inset of 3 on each side is what remains visible as the white border.
  filledRect(*gfx, 0x000000, x1 + 3, y1 + 3, x2 - 3, y2 - 3);
}

// The fill goes down first so that the frame covers its rim, and the frame counter advances even
// without graphics.
void scr_darkbox_black(double& cur_jewel, double x1, double y1, double x2, double y2) {
  if (engine::Graphics* gfx = engine::Game::current().graphics())
    filledRect(*gfx, 0x000000, x1 + 20, y1 + 20, x2 - 20, y2 - 20);
  scr_darkbox(cur_jewel, x1, y1, x2, y2);
}

// Side 0 puts the box at the top; any other value shifts it down by 155 in the light world and 310
// in the dark one. The dark fill is inset by 14 from the frame, not by the 20 of
// scr_darkbox_black.
void obj_dialoguer::scr_dbox() {
  engine::Graphics* gfx = game().graphics();
  const double vx = viewX(game());
  const double vy = viewY(game());
  const bool top = engine::req(side, 0);
  if (!engine::truthy(global().darkzone)) {
    const double s = top ? 0 : 155;
    scr_lightbox(vx + 16, vy + 5 + s, vx + 16 + 288, vy + 5 + s + 75);
    return;
  }
  const double s = top ? 0 : 310;
  if (gfx) filledRect(*gfx, 0x000000, vx + 38, vy + 16 + s, vx + 602, vy + 154 + s);
  scr_darkbox(cur_jewel, vx + 24, vy + 2 + s, vx + 616, vy + 168 + s);
}

}  // namespace korvanith
