/*
 * Draws flat shapes into an RGBA byte buffer, four bytes a pixel. Every shape ends in set, which
 * drops what lies outside the picture, so callers may draw partly or wholly off the edge. Colours
 * replace what was there, alpha included, and are never blended. None of the drawing methods
 * changes the size of the picture.
 */
#include "engine/assets/art/pixmap.hpp"

#include <algorithm>
#include <cmath>

namespace engine::art {

namespace {

// Clamping comes before the narrowing: 300 becomes 255, where the cast alone would wrap it to 44.
uint8_t clampByte(int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); }

}  // namespace

Rgba shade(Rgba c, int percent) {
  return {clampByte(c.r * percent / 100), clampByte(c.g * percent / 100), clampByte(c.b * percent / 100), c.a};
}

Rgba mix(Rgba a, Rgba b, int percent) {
  // The difference may be negative: from 100 to 50 at 30 percent gives 100 - 15 = 85. Alpha is
  // mixed the same way.
  auto m = [percent](int p, int q) { return clampByte(p + (q - p) * percent / 100); };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

int distance2(Rgba a, Rgba b) {
  const int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
  return dr * dr + dg * dg + db * db;
}

// Sizes below 1 are raised to 1, and bytes_ is sized from the raised members, so width_ and
// height_ have to stay declared before it.
Pixmap::Pixmap(int width, int height)
    : width_(std::max(1, width)), height_(std::max(1, height)),
      bytes_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0) {}

Rgba Pixmap::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return kClear;
  const uint8_t* p = &bytes_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
  return {p[0], p[1], p[2], p[3]};
}

void Pixmap::set(int x, int y, Rgba c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* p = &bytes_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
  p[3] = c.a;
}

void Pixmap::fill(Rgba c) { fillRect(0, 0, width_, height_, c); }

void Pixmap::fillRect(int x, int y, int w, int h, Rgba c) {
  const int x0 = std::max(0, x), y0 = std::max(0, y);
  const int x1 = std::min(width_, x + w), y1 = std::min(height_, y + h);
  for (int py = y0; py < y1; ++py)
    for (int px = x0; px < x1; ++px) set(px, py, c);
}

void Pixmap::strokeRect(int x, int y, int w, int h, Rgba c) {
  if (w <= 0 || h <= 0) return;
  fillRect(x, y, w, 1, c);
  fillRect(x, y + h - 1, w, 1, c);
  fillRect(x, y, 1, h, c);
  fillRect(x + w - 1, y, 1, h, c);
}

// Scales the box to a unit circle, so w and h must not be 0; both callers return early for that.
bool Pixmap::inside(double px, double py, int x, int y, int w, int h) const {
  const double rx = w / 2.0, ry = h / 2.0;
  const double dx = (px - (x + rx)) / rx, dy = (py - (y + ry)) / ry;
  return dx * dx + dy * dy <= 1.0;
}

void Pixmap::fillEllipse(int x, int y, int w, int h, Rgba c) {
  if (w <= 0 || h <= 0) return;
  for (int py = y; py < y + h; ++py)
    for (int px = x; px < x + w; ++px)
      if (inside(px + 0.5, py + 0.5, x, y, w, h)) set(px, py, c);
}

void Pixmap::strokeEllipse(int x, int y, int w, int h, Rgba c) {
  if (w <= 0 || h <= 0) return;
  for (int py = y; py < y + h; ++py)
    for (int px = x; px < x + w; ++px) {
      if (!inside(px + 0.5, py + 0.5, x, y, w, h)) continue;
      // A pixel is on the edge when the centre of one of its four neighbours falls outside the
      // ellipse.
      const bool edge = !inside(px - 0.5, py + 0.5, x, y, w, h) || !inside(px + 1.5, py + 0.5, x, y, w, h) ||
                        !inside(px + 0.5, py - 0.5, x, y, w, h) || !inside(px + 0.5, py + 1.5, x, y, w, h);
      if (edge) set(px, py, c);
    }
}

void Pixmap::line(int x0, int y0, int x1, int y1, Rgba c) {
  const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    set(x0, y0, c);
    if (x0 == x1 && y0 == y1) return;
    // Taken once so that both tests see the same error; a step may go along x, y or both. From (0,
    // 0) to (3, 1) the pixels are (0, 0), (1, 0), (2, 1), (3, 1).
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

void Pixmap::fillPolygon(const std::vector<Point>& points, Rgba c) {
  if (points.size() < 3) return;
  for (int py = 0; py < height_; ++py) {
    const double cy = py + 0.5;
    std::vector<double> xs;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      const Point a = points[i], b = points[j];
      // Skips edges with both ends on one side of the row's centre, level ones among them, so the
      // division below never has a zero divisor.
      if ((a.y <= cy) == (b.y <= cy)) continue;
      xs.push_back(a.x + (cy - a.y) * (b.x - a.x) / static_cast<double>(b.y - a.y));
    }
    std::sort(xs.begin(), xs.end());
    // Pixel centres px + 0.5 in [xs[k], xs[k + 1]).
    for (size_t k = 0; k + 1 < xs.size(); k += 2) {
      const int from = std::max(0, static_cast<int>(std::ceil(xs[k] - 0.5)));
      const int to = std::min(width_, static_cast<int>(std::ceil(xs[k + 1] - 0.5)));
      for (int px = from; px < to; ++px) set(px, py, c);
    }
  }
}

void Pixmap::outline(Rgba c) {
  // The tests read this copy, otherwise a pixel just outlined would count as a neighbour and the
  // outline would spread.
  const Pixmap before = *this;
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      if (before.at(x, y).a != 0) continue;
      if (before.at(x - 1, y).a || before.at(x + 1, y).a || before.at(x, y - 1).a || before.at(x, y + 1).a)
        set(x, y, c);
    }
}

void Pixmap::paste(const Pixmap& src, int x, int y) {
  for (int py = 0; py < src.height(); ++py)
    for (int px = 0; px < src.width(); ++px) set(x + px, y + py, src.at(px, py));
}

}  // namespace engine::art
