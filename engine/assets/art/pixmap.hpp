#pragma once
// A small RGBA picture in memory with the few drawing operations the
// placeholder art needs. Everything is integer arithmetic, so the same entry
// always gives the same bytes.
#include <cstdint>
#include <vector>

namespace engine::art {

struct Rgba {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Rgba&) const = default;
};

inline constexpr Rgba kClear{0, 0, 0, 0};

// Opaque colour from 0xRRGGBB.
constexpr Rgba rgb(uint32_t hex) {
  return {static_cast<uint8_t>(hex >> 16), static_cast<uint8_t>(hex >> 8), static_cast<uint8_t>(hex), 255};
}
// Each channel scaled by percent / 100 (above 100 brightens), clamped.
Rgba shade(Rgba c, int percent);
// a mixed towards b by percent / 100.
Rgba mix(Rgba a, Rgba b, int percent);
// Squared distance of two colours in RGB.
int distance2(Rgba a, Rgba b);

struct Point {
  int x = 0, y = 0;
};

class Pixmap {
 public:
  Pixmap() = default;
  Pixmap(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& bytes() const { return bytes_; }  // RGBA rows, top first

  Rgba at(int x, int y) const;  // clear outside
  void set(int x, int y, Rgba c);  // dropped outside
  void fill(Rgba c);
  void fillRect(int x, int y, int w, int h, Rgba c);
  void strokeRect(int x, int y, int w, int h, Rgba c);
  // The ellipse inside the box (x, y, w, h).
  void fillEllipse(int x, int y, int w, int h, Rgba c);
  void strokeEllipse(int x, int y, int w, int h, Rgba c);
  void line(int x0, int y0, int x1, int y1, Rgba c);
  // Pixel centres inside the polygon (even-odd rule).
  void fillPolygon(const std::vector<Point>& points, Rgba c);
  // Every clear pixel next to an opaque one (4 neighbours) gets `c`.
  void outline(Rgba c);
  // Copies `src` with its top left at (x, y), replacing what lies beneath.
  void paste(const Pixmap& src, int x, int y);

 private:
  bool inside(double px, double py, int x, int y, int w, int h) const;
  int width_ = 0, height_ = 0;
  std::vector<uint8_t> bytes_;
};

}  // namespace engine::art
