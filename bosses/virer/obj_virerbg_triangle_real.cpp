/*
 * Draws the turning carousel behind the fight: a backdrop built from strips, which fades in and
 * out with `on`, and over it rings of two-coloured triangles that stay when the backdrop has gone.
 * Each draw makes a fade step, draws, then makes a turn step; advance makes the same two steps
 * without drawing, so using both in one frame moves it twice. obj_virer changes `rotspeed` on a
 * hit and clears `on` at the end. A second, short-lived object draws the rings of the Hypnosis
 * act.
 */
#include <cmath>

#include "bosses/virer/virer_boss.hpp"
#include "engine/core/geometry.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/gfx/colour.hpp"
#include "engine/gfx/graphics.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/state/game_state.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_virerbg_triangle_real);

namespace {

constexpr int kStrips = 16;  // each way: 16 out, 16 back
constexpr double kStripWidth = 5, kImageWidth = 640;
constexpr double kUpperHeight = 300, kLowerHeight = 380;
constexpr double kHubRise = 80, kCanopyRise = 380, kRoofRise = 320;
constexpr double kFade = 0.02;
constexpr double kSliceAngle = 45;

// Blends each 8-bit channel by itself, so none can spill into the next; a share of 0 gives `from`
// and 1 gives `to`. For dkblue the blue goes a tenth of the way from 128 to 64, which is 121.6,
// rounded to 122.
uint32_t mix(uint32_t from, uint32_t to, double share) {
  auto channel = [&](int shift) {
    const double a = (from >> shift) & 0xFF, b = (to >> shift) & 0xFF;
    return static_cast<uint32_t>(std::lround(a + (b - a) * share)) << shift;
  };
  return channel(0) | channel(8) | channel(16);
}

// Colours keep blue in the high byte.
constexpr uint32_t kDarkBlue = 128u << 16, kGrey = 0x404040;

struct Point {
  double x, y;
};

// A rim point of the rings: the upper half is flattened.
Point rim(double degrees, double radius) {
  const double rad = degrees * M_PI / 180;
  // Screen y grows downward, hence the minus. With a radius of 100, 90 degrees gives -50,
  // flattened below to -30, while 270 degrees gives 50.
  Point p{radius * std::cos(rad), -radius / 2 * std::sin(rad)};
  if (p.y <= 0) p.y *= 0.6;
  return p;
}

}  // namespace

uint32_t obj_virerbg_triangle_real::dkblue() { return mix(kDarkBlue, kGrey, 0.1); }
uint32_t obj_virerbg_triangle_real::dkblue2() { return mix(kDarkBlue, kGrey, 0.5); }
uint32_t obj_virerbg_triangle_real::dkblue3() { return mix(dkblue2(), engine::kBlack, 0.2); }

void obj_virerbg_triangle_real::onCreate() { depth = 1000; }

void obj_virerbg_triangle_real::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, on);
  ENGINE_FIELD(v, bgalpha);
  ENGINE_FIELD(v, rotspeed);
  ENGINE_FIELD(v, rot);
  ENGINE_FIELD(v, bgx);
  ENGINE_FIELD(v, rotcounter);
}

void obj_virerbg_triangle_real::fadeStep() {
  // With fewer flashing effects asked for, it never comes on.
  if (engine::req(global().flag[virer::kReducedFlashing], 1)) on = 0;
  while (bgx >= kImageWidth) bgx -= kImageWidth;
  // A full fade takes about 50 steps. It touches the strips alone, as the rings are drawn at full
  // alpha.
  if (engine::req(on, 1) && bgalpha < 1) bgalpha += kFade;
  if (engine::req(on, 0) && bgalpha > 0) bgalpha -= kFade;
}

// Moves once every `rotfps` steps, by that many steps' worth, so the field changes how jerky the
// turning looks and not how fast it is. With 2 and a `rotspeed` of 1 it turns 5 degrees every
// second step.
void obj_virerbg_triangle_real::turnStep() {
  if (!engine::req(on, 1)) return;
  rotcounter += 1;
  if (rotcounter < rotfps) return;
  // A slow start gains 0.1 with each move until it reaches 1; the higher speeds that hits bring
  // are left as they are.
  if (engine::rlt(rotspeed, 1)) rotspeed += 0.1;
  bgx += rotfps;
  rot += 2.5 * rotfps * rotspeed;
  rotcounter = 0;
}

void obj_virerbg_triangle_real::advance() {
  fadeStep();
  turnStep();
}

void obj_virerbg_triangle_real::onDraw() {
  fadeStep();
  if (game().graphics()) {
    if (bgalpha > 0) drawStrips();
    drawRings();
  }
  turnStep();
}

void obj_virerbg_triangle_real::drawStrips() {
  engine::Graphics& gfx = *game().graphics();
  const engine::SpriteIndex image = game().sprites().find("spr_carouselbg");
  const double vx = game().room().view.x, vy = game().room().view.y;
  double at = vx, source = bgx, scale = 1;
  auto strip = [&](double i, double height) {
    gfx.drawSpritePart(image, 0, source, 0, kStripWidth, height, at, vy - i, scale, 1, dkblue3(), bgalpha);
  };
  auto moveOn = [&](double newScale) {
    // The new scale belongs to the next strip and has to be set before `at` moves, since the move
    // is that strip's width less 5. The moves add up to 280 on the way out and 360 on the way
    // back, 640 in all.
    scale = newScale;
    source = std::fmod(source + kStripWidth, kImageWidth);
    at += kStripWidth * scale - kStripWidth;
  };
  for (int i = 0; i < kStrips; ++i) {
    strip(i, kUpperHeight);
    moveOn(std::floor(1 + 0.5 * i));
  }
  for (int i = kStrips; i >= 1; --i) {
    strip(i, kLowerHeight);
    moveOn(std::ceil(1 + 0.5 * i));
  }
}

void obj_virerbg_triangle_real::drawRings() {
  // Four passes lay the floor, the front of the hub, the canopy and the roof over each other. They
  // share the same rim points, so they turn as one.
  engine::Graphics& gfx = *game().graphics();
  const uint32_t was = gfx.colour();
  const double wasAlpha = gfx.alpha();
  gfx.setAlpha(1);
  bool second = false;
  const double mx = xcen, my = ycen;
  // Each slice worked out switches the fill colour, through the whole frame.
  auto slice = [&](int n, Point& p1, Point& p2) {
    p1 = rim(rot + kSliceAngle * n, radius);
    p2 = rim(rot + kSliceAngle * (n + 1), radius);
    gfx.setColour(second ? dkblue2() : dkblue());
    // Switches even when the triangle is then left out, so a skipped slice doesn't shift the
    // colours of those after it.
    second = !second;
  };
  Point p1{}, p2{};
  const int slices = static_cast<int>(trimax);
  for (int n = 0; n < slices; ++n) {
    slice(n, p1, p2);
    gfx.drawTriangle(mx, my, mx + p1.x, my + p1.y, mx + p2.x, my + p2.y, false);
  }
  for (int n = 0; n < slices; ++n) {
    slice(n, p1, p2);
    if ((p1.y > 0 || p2.y > 0) && p2.x > p1.x - 48)
      gfx.drawTriangle(mx, my - kHubRise, mx + p1.x / 6, my + p1.y / 6, mx + p2.x / 6, my + p2.y / 6, false);
  }
  // Goes from back to front and takes one slice more than the other passes. With an even number of
  // slices, that makes the roof start on the other colour.
  for (int n = slices; n >= 0; --n) {
    slice(n, p1, p2);
    if (p1.y > 0 || p2.y > 0)
      gfx.drawTriangle(mx, my - kHubRise, mx + p1.x / 4, my + p1.y - kCanopyRise, mx + p2.x / 4,
                       my + p2.y - kCanopyRise, false);
  }
  for (int n = 0; n < slices; ++n) {
    slice(n, p1, p2);
    gfx.drawTriangle(mx, my - kRoofRise, mx + p1.x, my + p1.y - kRoofRise, mx + p2.x, my + p2.y - kRoofRise, false);
  }
  gfx.setColour(was);
  gfx.setAlpha(wasAlpha);
}

// ---- the hypnotic rings

ENGINE_REGISTER_OBJECT(obj_hypnofx);

namespace {
constexpr double kRingsIn = 12, kRingsOut = 24, kRingsGone = 38;
constexpr int kRings = 4;
}  // namespace

void obj_hypnofx::walkFields(engine::GlobalsVisitor& v) { ENGINE_FIELD(v, t); }

void obj_hypnofx::onStep() {
  t += 1;
  if (t >= kRingsGone) destroy();
}

void obj_hypnofx::onDraw() {
  engine::Graphics* gfx = game().graphics();
  if (!gfx) return;
  // Rises to full at 12, holds until 24 and falls to 0 at 38; at 31, halfway down, it is 0.5.
  double alpha = std::min(t / kRingsIn, 1.0);
  if (t > kRingsOut) alpha = std::max(0.0, 1 - (t - kRingsOut) / (kRingsGone - kRingsOut));
  const uint32_t was = gfx->colour();
  const double wasAlpha = gfx->alpha();
  gfx->setColour(engine::kWhite);
  gfx->setAlpha(alpha);
  for (int k = 0; k < kRings; ++k) {
    // The four rings stand a quarter turn apart and move 6 degrees a step round a flat ellipse,
    // with radii of 10, 14, 18 and 22.
    const double turn = (t * 6 + 90.0 * k) * M_PI / 180;
    gfx->drawCircle(x + 24 * std::cos(turn), y - 12 * std::sin(turn), 10 + 4 * k, true);
  }
  gfx->setColour(was);
  gfx->setAlpha(wasAlpha);
}

}  // namespace korvanith
