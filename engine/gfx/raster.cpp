/*
 * Rasterises rectangles, rounded rectangles, ellipses, triangles, thick lines and textured quads
 * in software, each into a Block of packed 32-bit pixels. Every shape function first resets the
 * Block to the shape's bounds cut by the clip, then writes the pixels whose centres lie inside,
 * leaving the others 0. Coverage is all or nothing, with no softened edges. Colours are mixed
 * through Mix at the pixel centre, and gradients are measured on the unclipped shape, so clipping
 * does not shift them. The Block is overwritten by each call; combining it with a picture is left
 * to the caller.
 */
#include "engine/gfx/raster.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine::raster {

namespace {

double clamp01(double v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// Twice the signed area of the triangle a, b, p. With y pointing down it is positive when the
// three turn clockwise on screen, and 0 when p is on the line through a and b.
double cross(Point a, Point b, Point p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// Visits every pixel of `area`: where `inside` holds for it, `colour` paints it.
template <typename Inside, typename Colour>
void paint(Block& out, const Bounds& area, uint8_t alpha, Inside inside, Colour colour) {
  // The reset comes before the alpha test, so even an invisible shape leaves no pixels of an
  // earlier call behind.
  out.reset(area);
  if (out.at.empty() || alpha == 0) return;
  Pixel32* p = out.px.data();
  for (int y = out.at.t; y < out.at.b; ++y) {
    const double cy = y + 0.5;
    for (int x = out.at.l; x < out.at.r; ++x, ++p) {
      const double cx = x + 0.5;
      if (inside(cx, cy)) *p = pack(colour(cx, cy), alpha);
    }
  }
}

// A convex polygon made to turn the same way whatever its order, with the
// top-left rule for centres that fall exactly on an edge, so that shapes
// sharing an edge never paint a pixel twice.
class Convex {
 public:
  // Takes at most four points, in order around the outline. The summed cross products are twice
  // the signed area; a negative sum means the order is reversed, so contains can expect one sign.
  // Zero area marks a shape that contains nothing.
  Convex(const Point* points, int count) : n_(count) {
    double area = 0;
    for (int i = 0; i < count; ++i) area += cross(Point{}, points[i], points[(i + 1) % count]);
    for (int i = 0; i < count; ++i) p_[i] = area >= 0 ? points[i] : points[count - 1 - i];
    empty_ = area == 0;
  }
  bool contains(Point q) const {
    if (empty_) return false;
    for (int i = 0; i < n_; ++i) {
      const Point a = p_[i], b = p_[(i + 1) % n_];
      const double w = cross(a, b, q);
      if (w < 0) return false;
      const double dx = b.x - a.x, dy = b.y - a.y;
      // A centre exactly on an edge counts only if that edge runs up, or level to the right: the
      // left and top edges of a clockwise shape. Of two boxes meeting at x = 2.5, the right one
      // gets the pixel centred there.
      if (w == 0 && !(dy < 0 || (dy == 0 && dx > 0))) return false;
    }
    return true;
  }
  Bounds box() const {
    double l = p_[0].x, r = p_[0].x, t = p_[0].y, b = p_[0].y;
    for (int i = 1; i < n_; ++i) {
      l = std::min(l, p_[i].x);
      r = std::max(r, p_[i].x);
      t = std::min(t, p_[i].y);
      b = std::max(b, p_[i].y);
    }
    return around(l, t, r, b);
  }

 private:
  Point p_[4];
  int n_;
  bool empty_ = false;
};

bool inRounded(const Rounded& s, double cx, double cy) {
  const Bounds& b = s.box;
  if (b.empty() || cx < b.l || cx >= b.r || cy < b.t || cy >= b.b) return false;
  // Radii are capped at half the box, so a radius of 8 on a box 10 wide acts as 5 and opposite
  // corners cannot overlap.
  const double rx = std::min(s.rx, (b.r - b.l) / 2.0), ry = std::min(s.ry, (b.b - b.t) / 2.0);
  if (rx <= 0 || ry <= 0) return true;
  // How far the centre lies into a corner square, beyond the arc's centre.
  const double dx = cx < b.l + rx ? b.l + rx - cx : std::max(cx - (b.r - rx), 0.0);
  const double dy = cy < b.t + ry ? b.t + ry - cy : std::max(cy - (b.b - ry), 0.0);
  // Beyond the arc's centre in one direction only means a straight side, where the box test above
  // is enough.
  if (dx <= 0 || dy <= 0) return true;
  return (dx / rx) * (dx / rx) + (dy / ry) * (dy / ry) <= 1.0;
}

}  // namespace

// Bounds that do not overlap give the default empty Bounds, not ones with crossed edges.
Bounds Bounds::meet(const Bounds& o) const {
  Bounds m{std::max(l, o.l), std::max(t, o.t), std::min(r, o.r), std::min(b, o.b)};
  if (m.empty()) m = Bounds{};
  return m;
}

Bounds around(double x0, double y0, double x1, double y1) {
  // Pixel x holds its centre x + 0.5 within [x0, x1] when x0 - 0.5 <= x <= x1 - 0.5.
  auto lo = [](double v) { return static_cast<int>(std::clamp(std::ceil(v - 0.5), -1e9, 1e9)); };
  // The upper end is exclusive, hence the + 1: from 2.0 to 5.0 gives 2 and 5, which is pixels 2, 3
  // and 4. The clamp to 1e9 keeps large values within int.
  auto hi = [](double v) { return static_cast<int>(std::clamp(std::floor(v - 0.5), -1e9, 1e9)) + 1; };
  return Bounds{lo(std::min(x0, x1)), lo(std::min(y0, y1)), hi(std::max(x0, x1)), hi(std::max(y0, y1))};
}

// Splits box minus core into four bands that do not overlap: above and below at full width, left
// and right only beside the core. Box 0, 0, 10, 10 with core 2, 3, 8, 7 gives rows 0 to 3, rows 7
// to 10, and columns 0 to 2 and 8 to 10 between them. A core outside the box leaves the whole box
// as the first band.
Bands bandsAround(const Bounds& box, const Bounds& core) {
  const Bounds c = core.meet(box);
  if (c.empty()) return Bands{{box, Bounds{}, Bounds{}, Bounds{}}};
  return Bands{{Bounds{box.l, box.t, box.r, c.t}, Bounds{box.l, c.b, box.r, box.b}, Bounds{box.l, c.t, c.l, c.b},
                Bounds{c.r, c.t, box.r, c.b}}};
}

void Block::reset(const Bounds& where) {
  at = where.empty() ? Bounds{} : where;
  px.assign(static_cast<size_t>(width()) * static_cast<size_t>(height()), 0);
}

// Positions outside the block read as 0, the same as unpainted ones.
Pixel32 Block::pixel(int x, int y) const {
  if (!at.contains(x, y)) return 0;
  return px[static_cast<size_t>(y - at.t) * static_cast<size_t>(width()) + static_cast<size_t>(x - at.l)];
}

// Corners run top left, top right, bottom right, bottom left: v mixes down both sides, then u
// mixes across between the results.
uint32_t bilinear(const uint32_t c[4], double u, double v) {
  u = clamp01(u);
  v = clamp01(v);
  return Mix::of(c[0]).to(Mix::of(c[3]), v).to(Mix::of(c[1]).to(Mix::of(c[2]), v), u).colour();
}

double roundRectGauge(double x, double y, double a, double b, double rx, double ry) {
  x = std::fabs(x);
  y = std::fabs(y);
  // A box without size counts as all edge, which also avoids the divisions below.
  if (a <= 0 || b <= 0) return 1.0;
  rx = std::clamp(rx, 0.0, a);
  ry = std::clamp(ry, 0.0, b);
  // Scaled by s about the centre, the box has half sizes s a, s b and radii
  // s rx, s ry; the gauge is the least s whose box holds the point.
  const double s = std::max(x / a, y / b);
  const double ca = a - rx, cb = b - ry;  // where the corner arcs are centred, at s = 1
  // When the ray from the centre leaves through a straight side, the plain box ratio is already
  // the answer.
  if (rx <= 0 || ry <= 0 || x <= s * ca || y <= s * cb || s == 0) return s;
  // In a corner: ((x q - ca) / rx)^2 + ((y q - cb) / ry)^2 = 1 with q = 1 / s;
  // the larger root is where the ray leaves the arc.
  const double qa = (x * x) / (rx * rx) + (y * y) / (ry * ry);
  const double qb = -2 * ((x * ca) / (rx * rx) + (y * cb) / (ry * ry));
  const double qc = (ca * ca) / (rx * rx) + (cb * cb) / (ry * ry) - 1;
  // Rounding can push the discriminant just below 0, which would make the root NaN.
  const double disc = std::max(qb * qb - 4 * qa * qc, 0.0);
  const double q = (-qb + std::sqrt(disc)) / (2 * qa);
  // For half sizes 10, radii 4 and the point (9, 9), q is about 0.981 and the gauge about 1.02:
  // just outside the arc.
  return q > 0 ? 1.0 / q : s;
}

// The gradient runs over span, not box, so pieces of one shape can be painted separately and still
// match in colour.
void rectangle(Block& out, const Bounds& clip, const Bounds& box, const Bounds& hole, const Span& span,
               const uint32_t c[4], uint8_t alpha) {
  out.reset(box.meet(clip));
  if (out.at.empty() || alpha == 0) return;
  // Bilinear is linear along each row between the row's two ends, so the
  // mix across is worked out once per column.
  const double spanW = span.x1 - span.x0, spanH = span.y1 - span.y0;
  std::vector<double> across(static_cast<size_t>(out.width()));
  for (int x = out.at.l; x < out.at.r; ++x)
    across[static_cast<size_t>(x - out.at.l)] = spanW > 0 ? clamp01((x + 0.5 - span.x0) / spanW) : 0.0;
  const Mix tl = Mix::of(c[0]), tr = Mix::of(c[1]), br = Mix::of(c[2]), bl = Mix::of(c[3]);
  Pixel32* p = out.px.data();
  for (int y = out.at.t; y < out.at.b; ++y) {
    // Measured at pixel centres: over a span of 0 to 4, row 0 gives 0.125 and row 3 gives 0.875.
    const double v = spanH > 0 ? clamp01((y + 0.5 - span.y0) / spanH) : 0.0;
    const Mix left = tl.to(bl, v), right = tr.to(br, v);
    const bool holeRow = !hole.empty() && y >= hole.t && y < hole.b;
    for (int x = out.at.l; x < out.at.r; ++x, ++p) {
      // The loop header still advances p here, so the pointer stays in step across the hole.
      if (holeRow && x >= hole.l && x < hole.r) continue;
      *p = pack(left.to(right, across[static_cast<size_t>(x - out.at.l)]).colour(), alpha);
    }
  }
}

// The hole is tested as a rounded shape of its own, and one with an empty box cuts nothing. The
// colour follows roundRectGauge, from centre in the middle to edge on the outline.
void roundRect(Block& out, const Bounds& clip, const Rounded& shape, const Rounded& hole, uint32_t centre,
               uint32_t edge, uint8_t alpha) {
  const Bounds& b = shape.box;
  const double mx = (b.l + b.r) / 2.0, my = (b.t + b.b) / 2.0, a = (b.r - b.l) / 2.0, hb = (b.b - b.t) / 2.0;
  const Mix from = Mix::of(centre), to = Mix::of(edge);
  paint(
      out, b.meet(clip), alpha,
      [&](double cx, double cy) { return inRounded(shape, cx, cy) && !inRounded(hole, cx, cy); },
      [&](double cx, double cy) {
        if (centre == edge) return centre;
        return from.to(to, clamp01(roundRectGauge(cx - mx, cy - my, a, hb, shape.rx, shape.ry))).colour();
      });
}

// outer and inner limit what is painted, while rx and ry only scale the gradient, so an outline
// can be wider than the radius its colours are measured by.
void ellipse(Block& out, const Bounds& clip, Point centre, double rx, double ry, Point outer, Point inner,
             uint32_t centreColour, uint32_t edgeColour, uint8_t alpha) {
  if (outer.x <= 0 || outer.y <= 0 || rx <= 0 || ry <= 0) {
    out.reset(Bounds{});
    return;
  }
  const bool ring = inner.x > 0 && inner.y > 0;
  auto norm = [&](double cx, double cy, double ex, double ey) {
    const double dx = (cx - centre.x) / ex, dy = (cy - centre.y) / ey;
    return dx * dx + dy * dy;
  };
  const Mix from = Mix::of(centreColour), to = Mix::of(edgeColour);
  paint(
      out, around(centre.x - outer.x, centre.y - outer.y, centre.x + outer.x, centre.y + outer.y).meet(clip), alpha,
      [&](double cx, double cy) {
        // Points exactly on the inner ellipse are still painted; only those strictly within it are
        // left out.
        return norm(cx, cy, outer.x, outer.y) <= 1.0 && !(ring && norm(cx, cy, inner.x, inner.y) < 1.0);
      },
      [&](double cx, double cy) {
        if (centreColour == edgeColour) return centreColour;
        // norm is a squared distance, so the root makes the mix even: halfway out, 0.25 becomes
        // 0.5.
        return from.to(to, clamp01(std::sqrt(norm(cx, cy, rx, ry)))).colour();
      });
}

void triangle(Block& out, const Bounds& clip, const Point p[3], const uint32_t c[3], uint8_t alpha) {
  const Convex shape(p, 3);
  // Keeps the sign of the caller's point order. The weights below have the same sign, so it
  // cancels in the division; a zero area never gets there, as contains rejects every pixel.
  const double area = cross(p[0], p[1], p[2]);
  const Mix m[3] = {Mix::of(c[0]), Mix::of(c[1]), Mix::of(c[2])};
  paint(
      out, shape.box().meet(clip), alpha, [&](double cx, double cy) { return shape.contains(Point{cx, cy}); },
      [&](double cx, double cy) {
        const Point q{cx, cy};
        double w[3] = {clamp01(cross(p[1], p[2], q) / area), clamp01(cross(p[2], p[0], q) / area),
                       clamp01(cross(p[0], p[1], q) / area)};
        // Clamping can leave the weights not quite summing to 1, so they are divided by their sum.
        const double sum = w[0] + w[1] + w[2];
        return Mix{}.plus(m[0], w[0] / sum).plus(m[1], w[1] / sum).plus(m[2], w[2] / sum).colour();
      });
}

void lineQuad(Block& out, const Bounds& clip, const Point quad[4], Point from, Point to, uint32_t c1, uint32_t c2,
              uint8_t alpha) {
  const Convex shape(quad, 4);
  const double dx = to.x - from.x, dy = to.y - from.y, len2 = dx * dx + dy * dy;
  const Mix first = Mix::of(c1), last = Mix::of(c2);
  paint(
      out, shape.box().meet(clip), alpha, [&](double cx, double cy) { return shape.contains(Point{cx, cy}); },
      [&](double cx, double cy) {
        // Projects the centre onto the line: from (0, 0) to (10, 0), a centre at x = 2.5 gives 25
        // / 100 = 0.25. A line without length takes c1.
        return first.to(last, len2 > 0 ? clamp01(((cx - from.x) * dx + (cy - from.y) * dy) / len2) : 0.0).colour();
      });
}

void texturedQuad(Block& out, const Bounds& clip, const Texels& src, const Mapping& map, const Tint& tint, bool flat,
                  uint8_t alpha) {
  const double det = map.du.x * map.dv.y - map.du.y * map.dv.x;
  // Written as a negated comparison so that a NaN determinant is rejected along with a collapsed
  // quad.
  if (!src.pixels || src.w <= 0 || src.h <= 0 || !(std::fabs(det) > 1e-12)) {
    out.reset(Bounds{});
    return;
  }
  const Point o = map.origin;
  const Point corners[4] = {o, Point{o.x + map.du.x * src.w, o.y + map.du.y * src.w},
                            Point{o.x + map.du.x * src.w + map.dv.x * src.h, o.y + map.du.y * src.w + map.dv.y * src.h},
                            Point{o.x + map.dv.x * src.h, o.y + map.dv.y * src.h}};
  double l = corners[0].x, r = l, t = corners[0].y, b = t;
  for (const Point& p : corners) {
    l = std::min(l, p.x);
    r = std::max(r, p.x);
    t = std::min(t, p.y);
    b = std::max(b, p.y);
  }
  out.reset(around(l, t, r, b).meet(clip));
  if (out.at.empty() || alpha == 0) return;
  const uint32_t* tc = tint.c;
  const bool oneTint = tc[0] == tc[1] && tc[1] == tc[2] && tc[2] == tc[3];
  // The tint's range covers the whole source rectangle, so one glyph can show just its share of a
  // larger gradient.
  const double tu = (tint.u1 - tint.u0) / src.w, tv = (tint.v1 - tint.v0) / src.h;
  Pixel32* p = out.px.data();
  for (int y = out.at.t; y < out.at.b; ++y)
    for (int x = out.at.l; x < out.at.r; ++x, ++p) {
      const double ex = x + 0.5 - o.x, ey = y + 0.5 - o.y;
      // Inverts the mapping to find the texel under the pixel centre. With du (2, 0), dv (0, 2)
      // and the origin at 0, pixel 3 gives u = 3.5 * 2 / 4 = 1.75, so texel 1.
      const double u = (ex * map.dv.y - ey * map.dv.x) / det, v = (map.du.x * ey - map.du.y * ex) / det;
      if (!(u >= 0 && u < src.w && v >= 0 && v < src.h)) continue;
      const int iu = std::min(static_cast<int>(u), src.w - 1), iv = std::min(static_cast<int>(v), src.h - 1);
      const uint8_t* texel = src.pixels + static_cast<std::ptrdiff_t>(src.y + iv) * src.pitch + (src.x + iu) * 4;
      if (texel[3] == 0) continue;
      const uint32_t c = oneTint ? tc[0] : bilinear(tc, tint.u0 + u * tu, tint.v0 + v * tv);
      // Adding 127 rounds to nearest: 200 at alpha 128 gives 25727 / 255 = 100.
      const uint8_t a = static_cast<uint8_t>((texel[3] * alpha + 127) / 255);
      // A flat quad takes only its alpha from the texel, giving a silhouette in the tint colour.
      if (flat) {
        *p = pack(c, a);
        continue;
      }
      uint32_t rgb = 0;
      for (int k = 0; k < 3; ++k)
        rgb |= static_cast<uint32_t>((texel[k] * ((c >> (8 * k)) & 0xFF) + 127) / 255) << (8 * k);
      *p = pack(rgb, a);
    }
}

}  // namespace engine::raster
