#pragma once
// Drawing by hand, pixel by pixel, for the forms on which SDL's renderers do
// not agree: gradients, rounded rectangles, and textures under a mapping that
// SDL's exact copy cannot express (a turn under a view that stretches one axis
// more than the other, colours per corner). Everything here is in target
// pixels, with the view already applied; a pixel belongs to a shape when its
// centre does. The result is a Block that the renderer copies 1:1 onto its
// target, so the software and the window renderer show the same pixels.
#include <cstdint>
#include <vector>

namespace engine::raster {

// Half-open bounds in target pixels: [l, r) x [t, b).
struct Bounds {
  int l = 0, t = 0, r = 0, b = 0;
  bool empty() const { return r <= l || b <= t; }
  bool contains(int x, int y) const { return x >= l && x < r && y >= t && y < b; }
  Bounds meet(const Bounds& o) const;
};

// The smallest bounds that hold every pixel whose centre lies in [x0, x1] x [y0, y1].
Bounds around(double x0, double y0, double x1, double y1);

// The box less its core, as bands that do not overlap (top, bottom, left,
// right; some may be empty): an outline is painted band by band, leaving
// the inside of its box alone. Without a core, the whole box.
struct Bands {
  Bounds part[4];
};
Bands bandsAround(const Bounds& box, const Bounds& core);

// Pixels packed as the game's colour with alpha in the top byte (0xAABBGGRR,
// SDL_PIXELFORMAT_ABGR8888); 0 is transparent.
using Pixel32 = uint32_t;
inline Pixel32 pack(uint32_t colour, uint8_t alpha) {
  return (colour & 0xFFFFFFu) | (static_cast<uint32_t>(alpha) << 24);
}

// A painted block of target pixels.
struct Block {
  Bounds at;
  std::vector<Pixel32> px;  // row by row, (at.r - at.l) wide
  int width() const { return at.r - at.l; }
  int height() const { return at.b - at.t; }
  // Empty, transparent pixels covering `where`.
  void reset(const Bounds& where);
  // The pixel at target (x, y); 0 outside the block.
  Pixel32 pixel(int x, int y) const;
};

struct Point {
  double x = 0, y = 0;
};

// A colour as three channels in 0..255, mixed without rounding between steps.
struct Mix {
  double r = 0, g = 0, b = 0;
  static Mix of(uint32_t colour) {
    return Mix{static_cast<double>(colour & 0xFF), static_cast<double>((colour >> 8) & 0xFF),
               static_cast<double>((colour >> 16) & 0xFF)};
  }
  // This colour moved t of the way to `to`.
  Mix to(const Mix& o, double t) const { return Mix{r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t}; }
  Mix plus(const Mix& o, double w) const { return Mix{r + o.r * w, g + o.g * w, b + o.b * w}; }
  // Each channel rounded once, halves up.
  uint32_t colour() const {
    auto ch = [](double v) { return static_cast<uint32_t>(v <= 0 ? 0 : (v >= 255 ? 255 : v + 0.5)); };
    return ch(r) | (ch(g) << 8) | (ch(b) << 16);
  }
};

// The colour at (u, v) in 0..1 of a quad whose corners are c[0] top left,
// c[1] top right, c[2] bottom right and c[3] bottom left (clamped outside).
uint32_t bilinear(const uint32_t c[4], double u, double v);

// Where a centre-to-edge gradient stands at an offset (x, y) from the centre
// of a box with half sizes (a, b) whose corners are rounded by (rx, ry): 0 at
// the centre, 1 on the edge, growing linearly along every ray from the centre.
// Radii equal to the half sizes make an ellipse.
double roundRectGauge(double x, double y, double a, double b, double rx, double ry);

// --- shapes. Each paints `out` over its pixels that fall inside `clip`;
// `alpha` is the draw alpha as a byte.

// The box without the hole (an empty hole fills it), coloured bilinearly from
// c (top left, top right, bottom right, bottom left) placed on the corners of
// `span` (x0, y0, x1, y1: the centres of the rectangle's corner pixels).
struct Span {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
void rectangle(Block& out, const Bounds& clip, const Bounds& box, const Bounds& hole, const Span& span,
               const uint32_t c[4], uint8_t alpha);

// A box with rounded corners (radii in target pixels, held within half its
// sides), without its hole (also rounded, by its own radii); `centre` at the
// box's middle and `edge` on its border.
struct Rounded {
  Bounds box;
  double rx = 0, ry = 0;
};
void roundRect(Block& out, const Bounds& clip, const Rounded& shape, const Rounded& hole, uint32_t centre,
               uint32_t edge, uint8_t alpha);

// An ellipse of radii (rx, ry) around `centre`, or the ring between the radii
// `outer` and `inner` (inner radii of 0 fill it); `centreColour` in the
// middle, `edgeColour` at the radii (rx, ry).
void ellipse(Block& out, const Bounds& clip, Point centre, double rx, double ry, Point outer, Point inner,
             uint32_t centreColour, uint32_t edgeColour, uint8_t alpha);

// A triangle with a colour at each corner, mixed by barycentric weights.
void triangle(Block& out, const Bounds& clip, const Point p[3], const uint32_t c[3], uint8_t alpha);

// A line as its quad (four corners in order), its colour running from c1 at
// `from` to c2 at `to`.
void lineQuad(Block& out, const Bounds& clip, const Point quad[4], Point from, Point to, uint32_t c1, uint32_t c2,
              uint8_t alpha);

// --- textures

// A rectangle of RGBA32 pixels (bytes r, g, b, a).
struct Texels {
  const uint8_t* pixels = nullptr;
  int pitch = 0;  // bytes per row
  int x = 0, y = 0, w = 0, h = 0;
};

// The texel (u, v) of the source rectangle lands on origin + u * du + v * dv.
struct Mapping {
  Point origin, du, dv;
};

// A tint: corner colours (top left, top right, bottom right, bottom left;
// all four alike for one colour) of a gradient mixed bilinearly, of which the
// source rectangle covers [u0, u1] x [v0, v1] (a glyph's share of its text).
struct Tint {
  uint32_t c[4] = {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
  double u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

// The source rectangle as mapped, each texel taken nearest at the pixel's
// centre and tinted. A `flat` draw keeps only the texels' alpha, in the tint.
void texturedQuad(Block& out, const Bounds& clip, const Texels& src, const Mapping& map, const Tint& tint, bool flat,
                  uint8_t alpha);

}  // namespace engine::raster
