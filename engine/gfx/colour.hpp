#pragma once
// Colours of the game are 24-bit integers with blue in the high byte
// (0xBBGGRR). Alpha is kept as the game set it and clamped only here, where a
// value reaches the renderer.
#include <cstdint>

namespace engine {

inline constexpr uint32_t kWhite = 0xFFFFFF;
inline constexpr uint32_t kBlack = 0x000000;

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
};

inline Rgb rgbOf(uint32_t c) {
  return {static_cast<uint8_t>(c & 0xFF), static_cast<uint8_t>((c >> 8) & 0xFF),
          static_cast<uint8_t>((c >> 16) & 0xFF)};
}

inline uint32_t colourOf(int r, int g, int b) {
  auto c = [](int v) { return static_cast<uint32_t>(v < 0 ? 0 : (v > 255 ? 255 : v)); };
  return c(r) | (c(g) << 8) | (c(b) << 16);
}

// Alpha 0..1 as a byte; NaN counts as invisible.
inline uint8_t alphaByte(double a) {
  if (!(a > 0.0)) return 0;
  if (a >= 1.0) return 255;
  return static_cast<uint8_t>(a * 255.0 + 0.5);
}

// Linear mix of two colours, t in 0..1.
inline uint32_t mixColour(uint32_t a, uint32_t b, double t) {
  const Rgb x = rgbOf(a), y = rgbOf(b);
  auto m = [t](uint8_t p, uint8_t q) { return static_cast<int>(p + (q - p) * t + 0.5); };
  return colourOf(m(x.r, y.r), m(x.g, y.g), m(x.b, y.b));
}

// A colour from hue, saturation and value, each on a scale of 0 to 255 (hue
// 255 comes round to red again), as artists pick colours on a wheel.
inline uint32_t hsvColour(double hue, double saturation, double value) {
  auto unit = [](double v) { return v < 0 ? 0.0 : (v > 255 ? 1.0 : v / 255); };
  const double s = unit(saturation), v = unit(value);
  double h = hue / 255 * 6;
  h -= 6 * static_cast<double>(static_cast<long long>(h / 6));
  if (h < 0) h += 6;
  const int sector = static_cast<int>(h) % 6;
  const double f = h - static_cast<int>(h);
  const double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  double r = v, g = t, b = p;
  switch (sector) {
    case 1:
      r = q, g = v, b = p;
      break;
    case 2:
      r = p, g = v, b = t;
      break;
    case 3:
      r = p, g = q, b = v;
      break;
    case 4:
      r = t, g = p, b = v;
      break;
    case 5:
      r = v, g = p, b = q;
      break;
    default:
      break;
  }
  auto byte = [](double c) { return static_cast<int>(c * 255 + 0.5); };
  return colourOf(byte(r), byte(g), byte(b));
}

}  // namespace engine
