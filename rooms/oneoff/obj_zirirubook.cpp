/*
 * Shows a book as halves of one sprite's frames and animates the turning of its leaves. onStep
 * reads the keys and starts a turn by setting turning to 1 or -1; onDraw advances it through
 * advanceTurn and draws the result, so a turn's pace follows draws, not steps. At rest, page n
 * shows frame n + 1, from -1 (closed, frame 0) to 6 (frame 7).
 */
#include "rooms/oneoff/obj_zirirubook.hpp"

#include <cmath>
#include <numbers>

#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/gfx/colour.hpp"
#include "engine/gfx/graphics.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/input/input_queries.hpp"
#include "frame/state/game_state.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_zirirubook);

namespace {

constexpr double kClosed = -1, kLastPage = 6;
constexpr double kCorner = 20;
constexpr double kTurnEnd = 20, kHalfTurn = 10;
constexpr double kTurnStep = 2.8, kTurnPeriod = 24;
constexpr double kLastFrame = 7;
constexpr double kHeld = 1;
const uint32_t kMidGrey = engine::colourOf(128, 128, 128);

}  // namespace

uint32_t mergeColour(uint32_t a, uint32_t b, double amount) {
  const double t = engine::clamp(amount, 0, 1);
  const engine::Rgb x = engine::rgbOf(a), y = engine::rgbOf(b);
  auto mix = [t](int p, int q) { return static_cast<int>(std::lround(p + (q - p) * t)); };
  return engine::colourOf(mix(x.r, y.r), mix(x.g, y.g), mix(x.b, y.b));
}

void obj_zirirubook::onCreate() {
  page = kClosed;
  turning = 0;
  turntimer = 0;
  turnpage = 0;
  siner = 0;
  // Taken once, so the book keeps its place in the room even if the view moves later.
  xx = game().room().view.x + kCorner;
  yy = game().room().view.y + kCorner;
  sprite_index = game().sprites().get("spr_rbook");
  depth = -1000;
}

void obj_zirirubook::onStep() {
  // Input is ignored during a turn. Left is tested first, so if both keys are pressed it wins,
  // except on the closed book, where only right can act.
  if (engine::req(turning, 0) && engine::truthy(left_p()) && page > kClosed) {
    turning = -1;
    turnpage = page;
    siner = 0;
  }
  if (engine::req(turning, 0) && engine::truthy(right_p()) && page < kLastPage) {
    turning = 1;
    turnpage = page;
    siner = 0;
  }
  if (button2_p()) {
    // Releases the player only from the plain hold of 1, so another value of g.interact is left
    // alone. Closing works in mid-turn too.
    if (engine::req(global().interact, kHeld)) global().interact = 0;
    destroy();
  }
}

// turntimer runs from 0 to 20 going forward and to -20 going back; page changes only at the end.
void obj_zirirubook::advanceTurn() {
  if (engine::req(turning, 0)) return;
  siner += 1;
  // Starts gently, peaks at 2.8 on the sixth draw and slows again. The sum is about 19.1 after
  // nine draws and 20.5 after ten, so a turn takes ten.
  const double step = std::fabs(kTurnStep * std::sin(2 * std::numbers::pi * siner / kTurnPeriod));
  if (engine::req(turning, 1)) {
    turntimer += step;
    // The leaf darkens to mid grey by the halfway point, then its other side lightens back to
    // white.
    grey1 = mergeColour(engine::kWhite, kMidGrey, turntimer / kHalfTurn);
    grey2 = mergeColour(engine::kWhite, kMidGrey, (kTurnEnd - turntimer) / kHalfTurn);
    if (turntimer >= kTurnEnd) {
      page += 1;
      turntimer = 0;
      turning = 0;
    }
  } else {
    turntimer -= step;
    grey1 = mergeColour(engine::kWhite, kMidGrey, -turntimer / kHalfTurn);
    grey2 = mergeColour(engine::kWhite, kMidGrey, (kTurnEnd + turntimer) / kHalfTurn);
    if (turntimer <= -kTurnEnd) {
      page -= 1;
      turntimer = 0;
      turning = 0;
    }
  }
}

void obj_zirirubook::onDraw() {
  engine::Graphics* gfx = game().graphics();
  const double w = spriteWidth(), h = spriteHeight(), half = w / 2;
  // A half of frame `f`: the left-hand page (0) or the right-hand one (1).
  auto halfOf = [&](double f, int side, double px, double xscale, uint32_t colour) {
    if (gfx && f >= 0 && f <= kLastFrame)
      gfx->drawSpritePart(sprite_index, f, side * half, 0, half, h, px, yy, xscale, 1, colour, 1);
  };
  if (gfx && page < 2) gfx->drawSpriteExt(sprite_index, 0, xx, yy, 1, 1, 0, engine::kWhite, 1);
  // Before the drawing, so a turn that ends now is shown at rest with its new page.
  advanceTurn();
  const double p = turnpage, t = turntimer;
  if (engine::req(turning, 0)) {
    // Drawn from the last frame down, leaving frame page + 1 on top. The closed book skips the
    // left halves.
    for (double i = kLastFrame; i >= page + 1; --i) {
      halfOf(i, 1, xx + half, 1, engine::kWhite);
      if (page > kClosed) halfOf(i, 0, xx, 1, engine::kWhite);
    }
  } else if (engine::req(turning, 1)) {
    halfOf(p + 1, 0, xx, 1, engine::kWhite);
    if (page < kLastPage - 1) halfOf(p + 2, 1, xx + half, 1, engine::kWhite);
    // The leaf narrows towards the spine, then the next frame's left half widens out from it: at t
    // = 5 and at t = 15 it is half as wide as a page.
    if (t < kHalfTurn) halfOf(p + 1, 1, xx + half, 1 - t / kHalfTurn, grey1);
    if (t > kHalfTurn)
      halfOf(p + 2, 0, xx + half - (t - kHalfTurn) / kHalfTurn * half, (t - kHalfTurn) / kHalfTurn, grey2);
  } else {
    halfOf(p + 1, 1, xx + half, 1, engine::kWhite);
    if (page > kClosed) halfOf(p, 0, xx, 1, engine::kWhite);
    // The mirror of the forward turn, with t negative: at -5 the left half is at half width with
    // its left edge moved towards the spine, and at -15 the right half of the earlier frame has
    // grown to half width.
    if (t > -kHalfTurn) halfOf(p + 1, 0, xx - (t / kHalfTurn) * half, 1 + t / kHalfTurn, grey1);
    if (t < -kHalfTurn) halfOf(p, 1, xx + half, -1 - t / kHalfTurn, grey2);
  }
}

// grey1 and grey2 are left out, as advanceTurn sets both before a turning leaf is drawn.
void obj_zirirubook::walkFields(engine::GlobalsVisitor& v) {
  engine::Instance::walkFields(v);
  ENGINE_FIELD(v, page);
  ENGINE_FIELD(v, turning);
  ENGINE_FIELD(v, turnpage);
  ENGINE_FIELD(v, turntimer);
  ENGINE_FIELD(v, siner);
  ENGINE_FIELD(v, xx);
  ENGINE_FIELD(v, yy);
}

}  // namespace korvanith
