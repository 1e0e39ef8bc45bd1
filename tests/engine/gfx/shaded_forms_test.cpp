// Gradients, rounded corners, gradient text and turned sprites under a view
// that stretches one axis: each case is checked against pixels worked out by
// hand or by formula, on every renderer, and every renderer's picture must be
// the software renderer's.
#include <cmath>
#include <tuple>

#include "engine/core/geometry.hpp"
#include "tests/engine/gfx/gfx_test_support.hpp"
#include "tests/engine/gfx/render_backends.hpp"

namespace engine::gfx_test {
namespace {

// Packed colours carry red in the low byte and blue in the high one: 0x0000FF is the red that the
// spots below expect as rgb(255, 0, 0).
constexpr uint32_t kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000;
// Opaque black, the expected value where nothing was drawn. Black ink gives the same pixel, so a
// spot expecting kNone shows that a shape is absent only if its colour there would not be black.
const Pixel kNone{0, 0, 0, 255};

Pixel rgb(int r, int g, int b) { return {r, g, b, 255}; }

// The mix of four corner colours (top left, top right, bottom right, bottom
// left) at (u, v), worked out apart from the engine's own.
Pixel mix4(const uint32_t c[4], double u, double v) {
  // Holding u and v within 0..1 keeps the four weights from going negative and makes points
  // outside the box take the nearest edge's colour.
  u = std::clamp(u, 0.0, 1.0);
  v = std::clamp(v, 0.0, 1.0);
  // Bilinear weights, clockwise from the top left to match the order of `c`; they add up to 1. At
  // u = v = 0.5 each is 0.25, so red, green, blue and white give 255 * 0.25 + 255 * 0.25 = 127.5
  // in every channel.
  const double w[4] = {(1 - u) * (1 - v), u * (1 - v), u * v, (1 - u) * v};
  double ch[3] = {0, 0, 0};
  for (int i = 0; i < 4; ++i) {
    const Pixel p = opaque(c[i]);
    ch[0] += p.r * w[i];
    ch[1] += p.g * w[i];
    ch[2] += p.b * w[i];
  }
  // Rounded once, after the sum, so the error stays within half a step. Halves go away from zero:
  // 127.5 becomes 128.
  return rgb(static_cast<int>(std::lround(ch[0])), static_cast<int>(std::lround(ch[1])),
             static_cast<int>(std::lround(ch[2])));
}

// Every pixel of the "cells" sheet has its own colour, so a texel short shows.
Pixel cellColour(int x, int y) { return {40 + 50 * x, 40 + 70 * y, 200, 255}; }

// The cells sprite (4 x 3, origin (1, 2)) turned and scaled at picture point
// (100, 80), under a view of sx x sy picture pixels per room pixel: the
// texel whose square holds the pixel's centre, mapped back.
Pixel turnedCell(int px, int py, double xs, double ys, double angle, double sx, double sy) {
  const double cs = std::cos(angle * kPi / 180), sn = std::sin(angle * kPi / 180);
  // The pixel's centre relative to the drawing point, brought back from picture pixels to room
  // pixels. The view's stretch has to be undone before the turn, because the sprite is turned in
  // the room and stretched afterwards; the other order would give a different shape when sx and sy
  // differ.
  const double qx = (px + 0.5 - 100) / sx, qy = (py + 0.5 - 80) / sy;
  // Undoes a counter-clockwise turn, with y running down. At 90 degrees a point above the origin
  // (qy = -1) gives dx = 1, so the sprite's right side points up.
  const double dx = qx * cs - qy * sn, dy = qx * sn + qy * cs;
  // Undoes the scale and adds the origin (1, 2); a negative xs mirrors. For pixel (100, 80) at
  // scale 1, angle 30, sx 2, sy 1: qx = 0.25, qy = 0.5, dx = -0.03, dy = 0.56, so u = 0.97, v =
  // 2.56, which is texel (0, 2) with colour (40, 180, 200).
  const double u = 1 + dx / xs, v = 2 + dy / ys;
  // This must come before the casts: they cut towards zero, so u = -0.5 would otherwise count as
  // column 0. The upper bounds are exclusive, as texel 3 ends at u = 4.
  if (!(u >= 0 && u < 4 && v >= 0 && v < 3)) return kNone;
  return cellColour(static_cast<int>(u), static_cast<int>(v));
}

// Draws what turnedCell predicts, so the two must keep the same point and picture size. Position
// and view are both divided by the stretch: with sx = 2 the view is 320 wide and the sprite sits
// at 50, which lands on picture x = 100.
void turnedCellDraw(Graphics& g, SpriteIndex cells, double xs, double ys, double angle, double sx, double sy) {
  g.setView(0, 0, 640 / sx, 480 / sy, 0, 0, 640, 480);
  g.drawSpriteExt(cells, 0, 100 / sx, 80 / sy, xs, ys, angle, kWhite, 1);
}

// Sprite indices handed to the draw functions as an argument, because cases() is built without a
// fixture and cannot know them.
struct Assets {
  SpriteIndex cells = kNoSprite;
  SpriteIndex tiles = kNoSprite;  // two frames of opaque white, for a sprite font
};

// One expected pixel, in picture coordinates, after the view has been applied.
struct Spot {
  int x, y;
  Pixel want;
};

// Left and top are inside, right and bottom outside: {8, 8, 20, 16} covers x 8 to 19 and y 8 to
// 15. The default is empty.
struct Area {
  int l = 0, t = 0, r = 0, b = 0;
};

// One drawing and what it must look like. `draw` may run on two Graphics in one test, so it has to
// set up the fonts, surfaces, colours and view it needs on the one it is given.
struct Case {
  const char* name;
  std::function<void(Graphics&, const Assets&)> draw;
  std::vector<Spot> spots;  // pixels worked out by hand
  Area area;                // and, where `reference` is set, every pixel here by formula
  std::function<Pixel(int x, int y)> reference;
  int tolerance = 0;  // per channel, where blending rounds
};

using Draw = std::function<void(Graphics&, const Assets&)>;
// Leaves `reference` null, which makes the test skip the area loop.
Case spots(const char* name, Draw draw, std::vector<Spot> spots, int tolerance = 0) {
  return Case{name, std::move(draw), std::move(spots), Area{}, nullptr, tolerance};
}
// Has no tolerance, so the renderer must agree with the formula to the last step in each channel.
Case everyPixel(const char* name, Draw draw, Area area, std::function<Pixel(int x, int y)> reference) {
  return Case{name, std::move(draw), {}, area, std::move(reference), 0};
}

// Clockwise from the top left, the order both mix4 and drawTextColour take; the text cases pass
// the same four colours by hand.
const uint32_t kCorners[4] = {kRed, kGreen, kBlue, kWhite};

// Maps "0" and "1" to the two white 4 x 4 frames, so text comes out as solid blocks that show only
// the gradient. The font is added to the Graphics being drawn on, since the comparison picture
// uses another one.
int textFont(Graphics& g, const Assets& a) {
  const int font = g.fonts().addSpriteFont("tiles", a.tiles, "01", false, 0);
  g.setFont(font);
  return font;
}

// Called afresh for the number of parameters, for the test names and in each test, so it must
// return the same list each time. It also runs while tests are being registered, before any SetUp,
// and so may not touch a renderer or sprites outside the draw functions.
std::vector<Case> cases() {
  return {
      spots("RectangleMixesItsCorners",
       [](Graphics& g, const Assets&) { g.drawRectangleColour(10, 10, 14, 14, kRed, kGreen, kBlue, kWhite, false); },
       {{10, 10, rgb(255, 0, 0)},
        {14, 10, rgb(0, 255, 0)},
        {14, 14, rgb(0, 0, 255)},
        {10, 14, rgb(255, 255, 255)},
        {12, 10, rgb(128, 128, 0)},
        {12, 12, rgb(128, 128, 128)},
        {15, 12, kNone},
        {9, 12, kNone}}),
      spots("RectangleOutlineIsHollow",
       [](Graphics& g, const Assets&) { g.drawRectangleColour(10, 10, 14, 14, kRed, kGreen, kBlue, kWhite, true); },
       {{10, 10, rgb(255, 0, 0)}, {12, 10, rgb(128, 128, 0)}, {10, 12, rgb(255, 128, 128)}, {12, 12, kNone},
        {11, 11, kNone}}),
      spots("RectangleUnderADoubleView",
       [](Graphics& g, const Assets&) {
         // Room pixels 5 and 6 become picture columns 10 to 13. Colours sit at the centres of the
         // end room pixels and stay flat beyond them: column 11 has its centre at room 5.75, a
         // quarter of the way from 5.5 to 6.5, hence 255 * 0.25 = 64.
         g.setView(0, 0, 320, 240, 0, 0, 640, 480);
         g.drawRectangleColour(5, 5, 6, 5, kBlack, kWhite, kWhite, kBlack, false);
       },
       {{10, 10, rgb(0, 0, 0)},
        {11, 10, rgb(64, 64, 64)},
        {12, 11, rgb(191, 191, 191)},
        {13, 10, rgb(255, 255, 255)},
        {14, 10, kNone},
        {10, 12, kNone}}),
      spots("RectangleClippedToThePort",
       [](Graphics& g, const Assets&) {
         // Clipping must not squeeze the gradient into the visible part. Column 99 is 9/20 of the
         // way from 90 to 110, so red is 255 * 0.55 = 140 and blue 255 * 0.45 = 115.
         g.setView(0, 0, 100, 100, 0, 0, 100, 100);
         g.drawRectangleColour(90, 10, 110, 20, kRed, kBlue, kBlue, kRed, false);
       },
       {{90, 15, rgb(255, 0, 0)}, {95, 15, rgb(191, 0, 64)}, {99, 15, rgb(140, 0, 115)}, {100, 15, kNone}}),
      spots("LineRunsFromEndToEnd",
       [](Graphics& g, const Assets&) { g.drawLineColour(20, 30, 24, 30, 1, kRed, kBlue); },
       {{20, 30, rgb(255, 0, 0)},
        {21, 30, rgb(191, 0, 64)},
        {22, 30, rgb(128, 0, 128)},
        {23, 30, rgb(64, 0, 191)},
        {24, 30, rgb(0, 0, 255)},
        {25, 30, kNone},
        {19, 30, kNone},
        {22, 31, kNone}}),
      spots("TriangleMixesItsCorners",
       [](Graphics& g, const Assets&) { g.drawTriangleColour(40, 40, 50, 40, 40, 50, kRed, kGreen, kBlue, false); },
       {{41, 40, rgb(204, 38, 13)}, {43, 44, rgb(51, 89, 115)}, {41, 46, rgb(51, 38, 166)}, {49, 49, kNone},
        {45, 49, kNone}}),
      spots("TriangleOutlineSidesRunBetweenCorners",
       [](Graphics& g, const Assets&) { g.drawTriangleColour(40, 40, 50, 40, 40, 50, kRed, kGreen, kBlue, true); },
       {{45, 40, rgb(128, 128, 0)}, {40, 45, rgb(128, 0, 128)}, {43, 43, kNone}}),
      spots("CircleRunsFromCentreToEdge",
       [](Graphics& g, const Assets&) { g.drawCircleColour(100, 100, 10, kWhite, kBlue, false); },
       {{100, 100, rgb(237, 237, 255)},
        {105, 100, rgb(114, 114, 255)},
        {109, 100, rgb(12, 12, 255)},
        {110, 100, kNone},
        {108, 108, kNone}}),
      spots("CircleOutlineTakesTheEdgeColour",
       [](Graphics& g, const Assets&) { g.drawCircleColour(100, 100, 10, kWhite, kBlue, true); },
       {{109, 100, rgb(12, 12, 255)}, {90, 100, rgb(12, 12, 255)}, {100, 100, kNone}, {105, 100, kNone}}),
      spots("EllipseRunsFromCentreToEdge",
       [](Graphics& g, const Assets&) { g.drawEllipseColour(80, 90, 120, 110, kWhite, kBlue, false); },
       // Radii 20 and 10 around (100, 100).
       {{109, 100, rgb(133, 133, 255)}, {100, 104, rgb(140, 140, 255)}, {100, 110, kNone}, {120, 100, kNone}}),
      spots("RoundRectCutsItsCorners",
       [](Graphics& g, const Assets&) { g.drawRoundRect(10, 10, 29, 29, 5, 5, false); },
       {{10, 10, kNone},
        {12, 10, kNone},
        {29, 29, kNone},
        {11, 11, rgb(255, 255, 255)},
        {13, 10, rgb(255, 255, 255)},
        {10, 15, rgb(255, 255, 255)},
        {20, 20, rgb(255, 255, 255)},
        {30, 20, kNone}}),
      spots("RoundRectOutlineFollowsTheCorners",
       [](Graphics& g, const Assets&) { g.drawRoundRect(10, 10, 29, 29, 5, 5, true); },
       {{20, 10, rgb(255, 255, 255)},
        {10, 20, rgb(255, 255, 255)},
        {29, 20, rgb(255, 255, 255)},
        {11, 11, rgb(255, 255, 255)},
        {10, 10, kNone},
        {12, 12, kNone},
        {20, 20, kNone}}),
      spots("RoundRectShadesFromCentreToEdge",
       [](Graphics& g, const Assets&) { g.drawRoundRectColour(10, 10, 29, 29, 5, 5, kWhite, kBlack, false); },
       {{19, 19, rgb(240, 240, 240)}, {24, 19, rgb(140, 140, 140)}, {29, 20, rgb(13, 13, 13)}, {29, 29, kNone}}),
      spots("RoundRectRadiusIsHeldWithinHalfTheSides",
       [](Graphics& g, const Assets&) { g.drawRoundRect(10, 10, 13, 13, 50, 50, false); },
       // A 4 x 4 box with radii 2: a disc, so only its corner pixels are cut.
       {{10, 10, kNone}, {13, 13, kNone}, {11, 10, rgb(255, 255, 255)}, {11, 11, rgb(255, 255, 255)}}),
      spots("OneColourGradientIsThePlainShape",
       [](Graphics& g, const Assets&) {
         // Both shapes must cover their last row and column: 14 and 24 are painted, 15 is not.
         g.drawRectangleColour(10, 10, 14, 14, kGreen, kGreen, kGreen, kGreen, false);
         g.setColour(kGreen);
         g.drawRectangle(20, 10, 24, 14, false);
       },
       {{10, 10, rgb(0, 255, 0)}, {14, 14, rgb(0, 255, 0)}, {15, 14, kNone}, {24, 14, rgb(0, 255, 0)}}),
      spots("FogPaintsAGradientFlat",
       [](Graphics& g, const Assets&) {
         // Fog replaces the colours of the gradient, so corners and middle alike come out green.
         g.setFog(true, kGreen);
         g.drawRectangleColour(10, 10, 14, 14, kRed, kGreen, kBlue, kWhite, false);
         g.drawRoundRectColour(60, 10, 70, 20, 3, 3, kRed, kBlue, false);
         g.setFog(false, 0);
       },
       {{10, 10, rgb(0, 255, 0)}, {14, 14, rgb(0, 255, 0)}, {65, 15, rgb(0, 255, 0)}}),
      spots("HalfAlphaGradientBlends",
       [](Graphics& g, const Assets&) {
         // Blue lies underneath, and the gradient runs from red at the top to green at the bottom.
         // The middle row mixes to about 128 red and 128 green; at half alpha that leaves 64 of
         // each over 127 blue.
         g.setColour(kBlue);
         g.drawRectangle(10, 10, 14, 14, false);
         g.setAlpha(0.5);
         g.drawRectangleColour(10, 10, 14, 14, kRed, kRed, kGreen, kGreen, false);
         g.setAlpha(1);
       },
       // Blending rounds, and SDL's software blend leaves the picture's alpha a little short.
       {{10, 10, rgb(128, 0, 127)}, {10, 14, rgb(0, 128, 127)}, {12, 12, rgb(64, 64, 127)}},
       2),
      everyPixel("GradientTextBlendsAcrossTheText",
       [](Graphics& g, const Assets& a) {
         textFont(g, a);
         g.drawTextColour(10, 10, "00", kRed, kGreen, kBlue, kWhite, 1);
       },
       {8, 8, 20, 16},
       [](int x, int y) {
         // Two 4 x 4 glyphs make a box of 8 x 4. Here the corner colours belong to the box's outer
         // edges, not to pixel centres as in drawRectangleColour, so pixel (10, 10) is already at
         // u = 0.0625, v = 0.125.
         const bool ink = x >= 10 && x < 18 && y >= 10 && y < 14;
         return ink ? mix4(kCorners, (x + 0.5 - 10) / 8, (y + 0.5 - 10) / 4) : kNone;
       }),
      everyPixel("GradientTextUnderADoubleView",
       [](Graphics& g, const Assets& a) {
         textFont(g, a);
         g.setView(0, 0, 320, 240, 0, 0, 640, 480);
         g.drawTextColour(5, 5, "01", kRed, kGreen, kBlue, kWhite, 1);
       },
       {8, 8, 28, 20},
       [](int x, int y) {
         // The doubled box is 16 x 8, and the gradient advances with each picture pixel rather
         // than each room pixel: the first column is at u = 0.5 / 16.
         const bool ink = x >= 10 && x < 26 && y >= 10 && y < 18;
         return ink ? mix4(kCorners, (x + 0.5 - 10) / 16, (y + 0.5 - 10) / 8) : kNone;
       }),
      everyPixel("TurnedSpriteUnderAWideView",
       [](Graphics& g, const Assets& a) { turnedCellDraw(g, a.cells, 1, 1, 30, 2, 1); },
       {80, 60, 120, 100},
       [](int x, int y) { return turnedCell(x, y, 1, 1, 30, 2, 1); }),
      everyPixel("TurnedMirroredSpriteUnderAWideView",
       [](Graphics& g, const Assets& a) { turnedCellDraw(g, a.cells, -2, 1, 120, 2, 1); },
       {80, 60, 120, 100},
       [](int x, int y) { return turnedCell(x, y, -2, 1, 120, 2, 1); }),
      everyPixel("TurnedSpriteUnderATallView",
       [](Graphics& g, const Assets& a) { turnedCellDraw(g, a.cells, 1, 2, 200, 1, 3); },
       {80, 50, 120, 110},
       [](int x, int y) { return turnedCell(x, y, 1, 2, 200, 1, 3); }),
      everyPixel("FoggedTurnedSpriteIsItsSilhouette",
       [](Graphics& g, const Assets& a) {
         // The reference reuses turnedCell only for the outline. That works because no cell colour
         // is black: blue is 200 in each.
         g.setFog(true, kGreen);
         turnedCellDraw(g, a.cells, 1, 1, 30, 2, 1);
         g.setFog(false, 0);
       },
       {80, 60, 120, 100},
       [](int x, int y) { return turnedCell(x, y, 1, 1, 30, 2, 1) == kNone ? kNone : rgb(0, 255, 0); }),
      everyPixel("TurnedSurfaceUnderAWideView",
       [](Graphics& g, const Assets&) {
         // A 4 x 3 surface, red in its two left columns.
         const int s = g.surfaceCreate(4, 3);
         // Drawing goes to the surface until the target is reset, which comes before the view is
         // set for the picture. The rectangle includes its end coordinates, so 0..1 by 0..2 fills
         // two columns of three; the other two stay undrawn and must show as background.
         g.surfaceSetTarget(s);
         g.setColour(kRed);
         g.drawRectangle(0, 0, 1, 2, false);
         g.surfaceResetTarget();
         g.setView(0, 0, 320, 480, 0, 0, 640, 480);
         // The view doubles x only, so (50, 80) lands on picture point (100, 80), where the
         // formula below is centred.
         g.drawSurfaceExt(s, 50, 80, 1, 1, 30, kWhite, 1);
       },
       {80, 60, 120, 100},
       [](int x, int y) {
         // The surface's top-left corner is its origin: the cells' mapping
         // shifted by the cells' origin (1, 2).
         const double cs = std::cos(kPi / 6), sn = std::sin(kPi / 6);
         const double qx = (x + 0.5 - 100) / 2, qy = y + 0.5 - 80;
         const double u = qx * cs - qy * sn, v = qx * sn + qy * cs;
         // u stops at 2, not at the surface's width of 4, because only the two left columns hold
         // ink.
         return u >= 0 && u < 2 && v >= 0 && v < 3 ? rgb(255, 0, 0) : kNone;
       }),
  };
}

using Param = std::tuple<Renderer, int>;

// Runs each case on each renderer. `host_` is destroyed after TearDown but before the members of
// GfxFixture, so the Graphics has to let go of its renderer in TearDown.
class GfxShadedForms : public GfxFixture, public ::testing::WithParamInterface<Param> {
 protected:
  void SetUp() override {
    GfxFixture::SetUp();
    writeSheet("cells", 1, 4, 3, [](int, int x, int y) { return cellColour(x, y); });
    writeSheet("tiles", 2, 4, 4, [](int, int, int) { return Pixel{255, 255, 255, 255}; });
    // Size and origin of "cells" are the numbers turnedCell has built in; change them together.
    // The sprites can be looked up only once this is loaded.
    loadManifest(R"("cells": {"size": [4, 3], "origin": [1, 2]}, "tiles": {"size": [4, 4], "frames": 2})");
    assets_.cells = sprites_.find("cells");
    assets_.tiles = sprites_.find("tiles");
  }
  void TearDown() override {
    graphics_->useNull();  // the renderer goes before its window
    GfxFixture::TearDown();
  }
  Assets assets_;
  RendererHost host_;
};

// Draws the case once on the renderer under test, checks that picture against the spots and the
// formula, then compares the whole of it with a fresh software picture.
TEST_P(GfxShadedForms, PixelsMatchTheReferenceAndTheSoftwareRenderer) {
  const Renderer renderer = std::get<0>(GetParam());
  // A copy, not a reference: the list is a temporary that is gone at the end of this statement.
  const Case c = cases()[static_cast<size_t>(std::get<1>(GetParam()))];
  std::string why;
  // A machine without Xvfb or a window renderer skips the test with the reason instead of failing
  // it.
  if (!host_.use(renderer, *graphics_, why)) GTEST_SKIP() << rendererLabel(renderer) << ": " << why;
  RecordProperty("renderer", graphics_->rendererName());

  auto pic = frame([&](Graphics& g) { c.draw(g, assets_); });
  ASSERT_TRUE(pic);
  // Alpha counts too. The same tolerance serves for the comparison between renderers, so a case
  // with 0 demands identical pictures.
  auto near = [&](const Pixel& got, const Pixel& want) {
    return std::abs(got.r - want.r) <= c.tolerance && std::abs(got.g - want.g) <= c.tolerance &&
           std::abs(got.b - want.b) <= c.tolerance && std::abs(got.a - want.a) <= c.tolerance;
  };
  for (const Spot& s : c.spots)
    EXPECT_PRED2(near, pixelAt(pic.get(), s.x, s.y), s.want) << "at " << s.x << "," << s.y;
  if (c.reference) {
    // Counts the pixels the formula expects to be painted; without it, a formula that yields only
    // background would pass on a blank picture.
    int ink = 0;
    for (int y = c.area.t; y < c.area.b; ++y)
      for (int x = c.area.l; x < c.area.r; ++x) {
        const Pixel want = c.reference(x, y);
        // Stops at the first wrong pixel, unlike the spots, which are few enough to report one by
        // one.
        ASSERT_PRED2(near, pixelAt(pic.get(), x, y), want) << "at " << x << "," << y;
        ink += !(want == kNone);
      }
    EXPECT_GT(ink, 0) << "the reference has something to show";
  }

  // The software picture would only be compared with itself.
  if (renderer == Renderer::Software) return;
  // Shares the sprite table, so the indices in `assets_` hold here as well, but starts without the
  // state the first drawing left behind.
  Graphics software(sprites_);
  ASSERT_TRUE(software.useSoftware());
  software.beginFrame(0, true);
  c.draw(software, assets_);
  software.endFrame();
  SurfacePtr ref(software.copyPicture(), &SDL_FreeSurface);
  ASSERT_TRUE(ref);
  // `differ` goes up for each unlike pixel, but only the first five are printed: with 8 unlike
  // pixels there are five messages, and the final check reports 8.
  int differ = 0;
  for (int y = 0; y < kPictureHeight; ++y)
    for (int x = 0; x < kPictureWidth; ++x)
      if (!near(pixelAt(pic.get(), x, y), pixelAt(ref.get(), x, y)) && differ++ < 5)
        ADD_FAILURE() << "differs from the software renderer at " << x << "," << y << ": "
                      << pixelAt(pic.get(), x, y) << " against " << pixelAt(ref.get(), x, y);
  EXPECT_EQ(differ, 0);
}

// The index range follows the length of the list, so a new case needs no change here. Case names
// become part of test names such as Software_RoundRectCutsItsCorners, so they must be unique and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Renderers, GfxShadedForms,
                         ::testing::Combine(::testing::Values(Renderer::Software, Renderer::DummyWindow,
                                                              Renderer::VirtualDisplay),
                                            ::testing::Range(0, static_cast<int>(cases().size()))),
                         [](const ::testing::TestParamInfo<Param>& p) {
                           return std::string(rendererLabel(std::get<0>(p.param))) + "_" +
                                  cases()[static_cast<size_t>(std::get<1>(p.param))].name;
                         });

// Without a renderer there are no pixels to check, so the count of draw calls and the log stand in
// for them.
TEST_F(GfxFixture, NullRendererCountsShadedFormsAndSkipsBadNumbers) {
  Graphics& g = *graphics_;
  ASSERT_TRUE(g.isNull());
  g.beginFrame(0, true);
  g.drawRectangleColour(0, 0, 4, 4, kRed, kGreen, kBlue, kWhite, false);
  g.drawLineColour(0, 0, 4, 4, 1, kRed, kGreen);
  g.drawCircleColour(5, 5, 3, kRed, kGreen, true);
  g.drawEllipseColour(0, 0, 9, 5, kRed, kGreen, false);
  g.drawTriangleColour(0, 0, 4, 0, 0, 4, kRed, kGreen, kBlue, false);
  g.drawRoundRect(0, 0, 9, 9, 3, 3, true);
  g.drawRoundRectColour(0, 0, 9, 9, 3, 3, kRed, kGreen, false);
  // The radius is not a number, so this call must be dropped and logged, not counted.
  g.drawRoundRect(0, 0, 9, 9, std::nan(""), 3, false);
  // Eight calls were made; the last one does not count.
  EXPECT_EQ(g.drawCalls(), 7);
  g.endFrame();
  int logged = 0;
  // The search also matches drawRoundRectColour, so a total of 1 shows that neither of the two
  // valid round rectangles was logged.
  for (const auto& l : log_) logged += l.find("drawRoundRect") != std::string::npos;
  EXPECT_EQ(logged, 1);
}

}  // namespace
}  // namespace engine::gfx_test
