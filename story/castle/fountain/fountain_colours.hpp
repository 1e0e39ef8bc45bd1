#pragma once
// The fountain's hues: a colour from hue, saturation and value, each on a
// scale of 0 to 255 (a hue of 255 comes round to red again), as the
// fountain and its room cycle through them. Values outside the scale are
// clamped.
#include <cstdint>

#include "engine/gfx/colour.hpp"

namespace korvanith {

inline uint32_t colourOfHsv(double h, double s, double v) {
  auto unit = [](double x) { return x < 0 ? 0.0 : (x > 255 ? 1.0 : x / 255); };
  const double sat = unit(s), val = unit(v) * 255;
  const double sector = unit(h) * 6;
  const int i = static_cast<int>(sector) % 6;
  const double f = sector - static_cast<int>(sector);
  const double p = val * (1 - sat), q = val * (1 - sat * f), t = val * (1 - sat * (1 - f));
  auto px = [](double x) { return static_cast<int>(x + 0.5); };
  switch (i) {
    case 0:
      return engine::colourOf(px(val), px(t), px(p));
    case 1:
      return engine::colourOf(px(q), px(val), px(p));
    case 2:
      return engine::colourOf(px(p), px(val), px(t));
    case 3:
      return engine::colourOf(px(p), px(q), px(val));
    case 4:
      return engine::colourOf(px(t), px(p), px(val));
    default:
      return engine::colourOf(px(val), px(p), px(q));
  }
}

// `from` taken towards `to` by the fraction `t`, each channel moving at
// least one step while it differs, so that a merge repeated every frame
// arrives at `to` instead of stopping a few steps short of it.
inline uint32_t mergeTowards(uint32_t from, uint32_t to, double t) {
  const engine::Rgb a = engine::rgbOf(from), b = engine::rgbOf(to);
  auto step = [t](int p, int q) {
    if (p == q) return p;
    const int moved = static_cast<int>(p + (q - p) * t);
    if (moved != p) return moved;
    return q > p ? p + 1 : p - 1;
  };
  return engine::colourOf(step(a.r, b.r), step(a.g, b.g), step(a.b, b.b));
}

}  // namespace korvanith
