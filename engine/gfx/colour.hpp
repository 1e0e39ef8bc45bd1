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

}  // namespace engine
