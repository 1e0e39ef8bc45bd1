// The pixel code that every renderer shares for gradients, rounded corners and
// textures under any mapping: which pixels a shape takes, and their colours.
#include "engine/gfx/raster.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace engine::raster {
namespace {

constexpr uint32_t kWhite = 0xFFFFFF;

// A point measured from the centre of a box, the box's half sizes a and b, its corner radii, and
// the gauge expected there: 0 at the centre, 1 on the outline.
struct GaugeCase {
  const char* name;
  double x, y, a, b, rx, ry;
  double want;
};
void PrintTo(const GaugeCase& c, std::ostream* os) { *os << c.name; }

class RasterGauge : public ::testing::TestWithParam<GaugeCase> {};

TEST_P(RasterGauge, GrowsLinearlyFromCentreToEdge) {
  const GaugeCase& c = GetParam();
  // The tolerance is for the square roots; the value grows in proportion along a ray from the
  // centre and goes on past 1 outside.
  EXPECT_NEAR(roundRectGauge(c.x, c.y, c.a, c.b, c.rx, c.ry), c.want, 1e-9);
}

// With half size 10 and radius 5 the arc's centre is at (5, 5), so the diagonal meets it at 5 +
// 3.54 = 8.54 on both axes.
const double kArc = 5 + 5 * std::sqrt(0.5);  // where a corner arc of radius 5 meets the diagonal

// With radii equal to the half sizes the outline is an ellipse: at (10, 5) in 20 x 10 both ratios
// are 0.5, giving sqrt(0.25 + 0.25). Radii of 99 are cut to 20 and 10 and must give the same.
INSTANTIATE_TEST_SUITE_P(Shapes, RasterGauge,
                         ::testing::Values(GaugeCase{"Centre", 0, 0, 10, 10, 5, 5, 0},
                                           GaugeCase{"StraightEdge", 10, 3, 10, 10, 5, 5, 1},
                                           GaugeCase{"HalfWayAlongAnAxis", -5, 0, 10, 10, 5, 5, 0.5},
                                           GaugeCase{"OnACornerArc", kArc, -kArc, 10, 10, 5, 5, 1},
                                           GaugeCase{"HalfWayToACornerArc", kArc / 2, kArc / 2, 10, 10, 5, 5, 0.5},
                                           GaugeCase{"SquareCorner", 10, 10, 10, 10, 0, 0, 1},
                                           GaugeCase{"WideBoxShortSide", 0, 4, 20, 8, 2, 2, 0.5},
                                           GaugeCase{"EllipseWhenRadiiAreTheHalfSizes", 10, 5, 20, 10, 20, 10,
                                                     std::sqrt(0.5)},
                                           GaugeCase{"RadiiHeldWithinTheHalfSizes", 10, 5, 20, 10, 99, 99,
                                                     std::sqrt(0.5)},
                                           GaugeCase{"BeyondTheEdge", 20, 0, 10, 10, 5, 5, 2}),
                         [](const ::testing::TestParamInfo<GaugeCase>& p) { return std::string(p.param.name); });

TEST(Raster, AroundTakesThePixelsWhoseCentresLieWithin) {
  // Pixel i has its centre at i + 0.5, and r and b are one past the last pixel. 10.5 .. 11.5
  // touches the centres of pixels 10 and 11 and takes both; 10.6 .. 11.4 holds none and is empty.
  // Corners given the wrong way round are swapped.
  const struct {
    double x0, y0, x1, y1;
    Bounds want;
  } cases[] = {
      {10, 10, 12, 12, {10, 10, 12, 12}},
      {10.5, 10.5, 11.5, 11.5, {10, 10, 12, 12}},
      {10.6, 10.6, 11.4, 11.4, {11, 11, 11, 11}},
      {12, 12, 10, 10, {10, 10, 12, 12}},
      {-3, -3, -1, -1, {-3, -3, -1, -1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x0 << "," << c.y0 << " .. " << c.x1 << "," << c.y1);
    const Bounds b = around(c.x0, c.y0, c.x1, c.y1);
    EXPECT_EQ(b.l, c.want.l);
    EXPECT_EQ(b.t, c.want.t);
    EXPECT_EQ(b.r, c.want.r);
    EXPECT_EQ(b.b, c.want.b);
  }
}

TEST(Raster, ColoursMixOnceAndRound) {
  // The corners go round from the top left, so 0 and 3 are the left side and 1 and 2 the right.
  const uint32_t c[4] = {0x000000, 0x0000FF, 0x0000FF, 0x000000};
  EXPECT_EQ(bilinear(c, 0.5, 1), 0x000080u) << "127.5 rounds up";
  EXPECT_EQ(bilinear(c, -1, 0), 0x000000u) << "clamped";
  EXPECT_EQ(bilinear(c, 2, 0), 0x0000FFu) << "clamped";
  // Red is 0.2 * 255 = 51, green and blue 0.4 * 255 = 102. The sums are kept as fractions and
  // rounded when the colour is made, so no error builds up with each part.
  const Mix m = Mix{}.plus(Mix::of(0x0000FF), 0.2).plus(Mix::of(0x00FF00), 0.4).plus(Mix::of(0xFF0000), 0.4);
  EXPECT_EQ(m.colour(), (102u << 16) | (102u << 8) | 51u);
  EXPECT_EQ((Mix{-3, 300, 254.5}).colour(), (255u << 16) | (255u << 8) | 0u) << "held in 0..255";
}

// Pixel centres on the shared edges of a fan of triangles: the top-left rule
// gives each pixel to exactly one of them.
TEST(Raster, TrianglesSharingEdgesPaintEachPixelOnce) {
  // Corners at .5 run the outer sides and the diagonals exactly through pixel centres, and all
  // four triangles meet on the centre of pixel (4, 4). This is where a pixel could be painted
  // twice or missed.
  const Point a{0.5, 0.5}, b{8.5, 0.5}, c{8.5, 8.5}, d{0.5, 8.5}, m{4.5, 4.5};
  const Point fan[4][3] = {{a, b, m}, {b, c, m}, {c, d, m}, {d, a, m}};
  const uint32_t colours[3] = {kWhite, kWhite, kWhite};
  const Bounds clip{0, 0, 16, 16};
  int count[16][16] = {};
  for (const auto& tri : fan) {
    Block block;
    triangle(block, clip, tri, colours, 255);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) count[y][x] += block.pixel(x, y) != 0;
  }
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      // These centres lie strictly within the square. Those in rows and columns 0 and 8 lie on its
      // outline, where the rule may take or leave them, so they are just held to one painting at
      // most.
      const bool inside = x >= 1 && x < 8 && y >= 1 && y < 8;
      if (inside)
        EXPECT_EQ(count[y][x], 1) << x << "," << y;
      else
        EXPECT_LE(count[y][x], 1) << x << "," << y;
    }
}

TEST(Raster, BlocksAreCutToTheClip) {
  Block block;
  const uint32_t c[4] = {kWhite, kWhite, kWhite, kWhite};
  // The block covers just the overlap of the two bounds: 3 across by 2 down, 6 pixels.
  rectangle(block, Bounds{5, 5, 8, 7}, Bounds{0, 0, 10, 10}, Bounds{}, Span{}, c, 255);
  EXPECT_EQ(block.at.l, 5);
  EXPECT_EQ(block.at.r, 8);
  EXPECT_EQ(block.width() * block.height(), 6);
  // Inside the larger bounds but outside the block, where reading gives 0 instead of going out of
  // range.
  EXPECT_EQ(block.pixel(4, 5), 0u);
  EXPECT_EQ(block.pixel(5, 5), pack(kWhite, 255));
  // The bounds do not meet, and the reused block must also lose the six pixels from before.
  rectangle(block, Bounds{20, 20, 30, 30}, Bounds{0, 0, 10, 10}, Bounds{}, Span{}, c, 255);
  EXPECT_TRUE(block.at.empty());
  EXPECT_TRUE(block.px.empty());
}

// Texels of a 2 x 2 source, each its own colour.
const uint8_t kTexels[2 * 2 * 4] = {
    10, 0, 0, 255,   20, 0, 0, 128,  // row 0
    30, 0, 0, 255,   40, 0, 0, 0,    // row 1: the last texel is transparent
};

TEST(Raster, TexturedQuadTakesTheNearestTexelAtEachCentre) {
  // The 8 is the bytes per row, two texels of four bytes; then come the corner and size of the
  // area used.
  const Texels src{kTexels, 8, 0, 0, 2, 2};
  const Bounds clip{0, 0, 64, 64};
  Block block;
  // Scaled by 2 across and 3 down, from (10, 20).
  texturedQuad(block, clip, src, Mapping{{10, 20}, {2, 0}, {0, 3}}, Tint{}, false, 255);
  EXPECT_EQ(block.at.l, 10);
  EXPECT_EQ(block.at.t, 20);
  EXPECT_EQ(block.width(), 4);
  EXPECT_EQ(block.height(), 6);
  EXPECT_EQ(block.pixel(10, 20), pack(10, 255));
  EXPECT_EQ(block.pixel(11, 22), pack(10, 255));
  // The centre 12.5 is (12.5 - 10) / 2 = 1.25 texels across, so texel 1. Its colour is kept as it
  // is beside the alpha, not multiplied by it.
  EXPECT_EQ(block.pixel(12, 20), pack(20, 128));
  EXPECT_EQ(block.pixel(10, 23), pack(30, 255));
  EXPECT_EQ(block.pixel(13, 25), 0u) << "a transparent texel leaves the pixel alone";

  // Mirrored: the mapping runs right to left.
  texturedQuad(block, clip, src, Mapping{{14, 20}, {-2, 0}, {0, 1}}, Tint{}, false, 255);
  // Counting back from 14, the centre 13.5 is 0.25 texels in, so the first texel is now on the
  // right.
  EXPECT_EQ(block.pixel(13, 20), pack(10, 255));
  EXPECT_EQ(block.pixel(10, 20), pack(20, 128));

  // Flat: only the texels' alpha, in the tint; the draw alpha scales it.
  const Tint green{{0x00FF00, 0x00FF00, 0x00FF00, 0x00FF00}};
  texturedQuad(block, clip, src, Mapping{{0, 0}, {1, 0}, {0, 1}}, green, true, 128);
  EXPECT_EQ(block.pixel(0, 0), pack(0x00FF00, 128));
  // The texel's alpha 128 times the draw alpha: 128 * 128 / 255 = 64.25, stored as 64. Its own
  // colour, 20, is ignored.
  EXPECT_EQ(block.pixel(1, 0), pack(0x00FF00, 64));

  // A tint that covers the right half of a gradient: white texels show it.
  const uint8_t white[4 * 1 * 4] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
  const Tint half{{0x000000, 0x0000FF, 0x0000FF, 0x000000}, 0.5, 0, 1, 1};
  texturedQuad(block, clip, Texels{white, 16, 0, 0, 4, 1}, Mapping{{0, 0}, {1, 0}, {0, 1}}, half, false, 255);
  // Texel centres at u 0.125 .. 0.875 of the rectangle: 0.5625 .. 0.9375 of the gradient.
  EXPECT_EQ(block.pixel(0, 0), pack(143, 255));
  // 0.9375 * 255 = 239.06, and 0.5625 * 255 = 143.4 for the first pixel.
  EXPECT_EQ(block.pixel(3, 0), pack(239, 255));
}

TEST(Raster, DegenerateMappingsPaintNothing) {
  Block block;
  // The two sides of the mapping are parallel, so 1 * 2 - 1 * 2 = 0 and no texel position can be
  // worked back from a pixel.
  texturedQuad(block, Bounds{0, 0, 64, 64}, Texels{kTexels, 8, 0, 0, 2, 2}, Mapping{{5, 5}, {1, 1}, {2, 2}}, Tint{},
               false, 255);
  EXPECT_TRUE(block.at.empty());
  const Point flat[3] = {{0, 0}, {4, 4}, {8, 8}};
  const uint32_t c[3] = {kWhite, kWhite, kWhite};
  triangle(block, Bounds{0, 0, 64, 64}, flat, c, 255);
  // The block may still have a size, as the corners span an area, so its pixels are checked and
  // not its bounds.
  for (uint32_t p : block.px) EXPECT_EQ(p, 0u);
}

}  // namespace
}  // namespace engine::raster
