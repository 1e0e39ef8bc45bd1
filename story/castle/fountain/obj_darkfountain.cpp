/*
 * Animates a tinted fountain and the room's background colour from a few running counters. onDraw
 * first calls advance, which moves the counters and works out the colours, and then draw, which
 * paints from them without changing them. The animation therefore keeps pace with drawing, not
 * with game steps. adjust selects how the colours change, and with a value that matches no mode
 * they stay put while the scrolling goes on.
 */
#include "story/castle/fountain/obj_darkfountain.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/gfx/colour.hpp"
#include "engine/gfx/graphics.hpp"
#include "engine/object/instance_fields.hpp"
#include "overworld/player/dark_world_scale.hpp"
#include "story/castle/fountain/fountain_colours.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_darkfountain);

namespace {

constexpr const char* kFountainRoom = "room_cc_fountain";
constexpr double kHueRate = 4, kHueTop = 255;
constexpr double kBgsinerTop = 7, kBgsinerStep = 0.0625, kHscrollTop = 240;
constexpr double kWhitenStep = 0.06, kSlowStep = 0.02, kBrightenStep = 0.03;
constexpr double kFloorTop = 280, kStreamRise = 40, kSway = 12;

}  // namespace

void obj_darkfountain::onCreate() {
  image_xscale = image_yscale = kDarkWorldScale;
  image_speed = 0;
  sprite_index = game().sprites().get("spr_darkfountain");
}

void obj_darkfountain::change_fountain_color(double col) {
  if (game().roomName() != kFountainRoom) return;
  game().room().colour = static_cast<uint32_t>(col);
  // While adjust is kCycling, the next advance replaces the room's colour again, but nowcolor
  // keeps the one given here.
  nowcolor = col;
}

void obj_darkfountain::onDraw() {
  advance();
  draw();
}

void obj_darkfountain::advance() {
  // A reference, so the assignments below recolour the room itself, and draw later fills the floor
  // with the result.
  uint32_t& backdrop = game().room().colour;
  siner += 1;
  hscroll += 1;
  if (hscroll > kHscrollTop) hscroll -= kHscrollTop;
  // The hue moves one unit every 4 frames and comes round after 1020.
  const double hue = std::fmod(siner / kHueRate, kHueTop);
  if (engine::req(adjust, kCycling)) {
    colcol = colourOfHsv(hue, 160 + 60 * std::sin(siner / 32), 255);
    backdrop = colourOfHsv(hue, 255, 60 + 40 * std::sin(siner / 16));
  } else if (engine::req(adjust, kWhitening)) {
    colcol = mergeTowards(static_cast<uint32_t>(colcol), engine::kWhite, kWhitenStep);
    backdrop = mergeTowards(backdrop, engine::kBlack, kWhitenStep);
  } else if (engine::req(adjust, kSlowing)) {
    slowdown = std::min(1.0, slowdown + kSlowStep);
    // At a slowdown of 1, reached in 50 frames from zero, this cancels the step added above and
    // siner stands still. The next line does the same for bgsiner, as 1/16 equals its step of
    // 0.0625. hscroll is not slowed.
    siner -= slowdown;
    bgsiner -= slowdown / 16;
    backdrop = mergeTowards(backdrop, engine::kWhite, kBrightenStep);
  }
  bgsiner += kBgsinerStep;
  // The wrap does not show: 7 times the rise of 40 is 280, the distance between the two stream
  // copies, so one takes the other's place.
  if (bgsiner > kBgsinerTop) bgsiner -= kBgsinerTop;
}

void obj_darkfountain::draw() const {
  engine::Game& g = game();
  engine::Graphics* gfx = g.graphics();
  // With no graphics nothing is painted, though advance has already moved the counters.
  if (!gfx) return;
  const auto tint = static_cast<uint32_t>(colcol);
  const double roomW = g.room().width, roomH = g.room().height;
  const double half = spriteWidth() / 2;
  const double x0 = roomW / 2 - half;
  const double sway = kSway * std::sin(siner / 16);
  const engine::SpriteIndex pattern = g.sprites().get("spr_cc_fountainbg");
  gfx->drawSpriteTiled(pattern, 0, -siner, -siner, true, true, kDarkWorldScale, kDarkWorldScale, tint, 0.7 * eyebody);
  gfx->drawSpriteTiled(pattern, 0, -kHscrollTop + hscroll, siner, true, true, kDarkWorldScale, kDarkWorldScale, tint,
                       0.3 * eyebody);
  const double oldAlpha = gfx->alpha();
  gfx->setAlpha(1);
  gfx->setColour(engine::kBlack);
  // The black sides hide the tiled pattern beside the column, and they come before the streams so
  // that the swaying copies can reach over them.
  gfx->drawRectangle(0, 0, x0, kFloorTop, false);
  gfx->drawRectangle(roomW / 2 + half, 0, roomW, kFloorTop, false);
  for (const double top : {-bgsiner * kStreamRise, kFloorTop - bgsiner * kStreamRise}) {
    gfx->drawSpriteExt(sprite_index, 0, x0, top, kDarkWorldScale, kDarkWorldScale, 0, tint, 1);
    gfx->drawSpriteExt(sprite_index, 0, x0 + sway, top, kDarkWorldScale, kDarkWorldScale, 0, tint, 0.5);
    gfx->drawSpriteExt(sprite_index, 0, x0 - sway, top, kDarkWorldScale, kDarkWorldScale, 0, tint, 0.5);
  }
  const engine::SpriteIndex basin = g.sprites().get("spr_fountainbottom");
  const double bob = std::sin(siner / 16);
  // The two faint copies bob between 16 and 0 and between 8 and 0 above the solid basin.
  gfx->drawSpriteExt(basin, 0, x0, -8 + 8 * bob, kDarkWorldScale, kDarkWorldScale, 0, tint, 0.3);
  gfx->drawSpriteExt(basin, 0, x0, -4 + 4 * bob, kDarkWorldScale, kDarkWorldScale, 0, tint, 0.5);
  gfx->drawSpriteExt(basin, 0, x0, 0, kDarkWorldScale, kDarkWorldScale, 0, tint, 1);
  gfx->setColour(g.room().colour);
  // Painted last to cover whatever part of the streams hangs below 280.
  gfx->drawRectangle(0, kFloorTop, roomW, roomH, false);
  gfx->setColour(engine::kWhite);
  gfx->setAlpha(oldAlpha);
}

void obj_darkfountain::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, siner);
  ENGINE_FIELD(v, bgsiner);
  ENGINE_FIELD(v, hscroll);
  ENGINE_FIELD(v, colcol);
  ENGINE_FIELD(v, eyebody);
  ENGINE_FIELD(v, adjust);
  ENGINE_FIELD(v, slowdown);
  ENGINE_FIELD(v, nowcolor);
}

}  // namespace korvanith
