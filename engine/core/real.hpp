#pragma once
// Comparisons of reals. The game's timelines add fractions step by step and
// expect, for example, 0.1 added ten times to reach 1, so every comparison of
// two reals allows this tolerance.
#include <cmath>

namespace engine {

inline constexpr double kEpsilon = 1e-5;

inline bool req(double a, double b) { return std::fabs(a - b) < kEpsilon; }
inline bool rne(double a, double b) { return !req(a, b); }
inline bool rlt(double a, double b) { return a < b && !req(a, b); }
inline bool rgt(double a, double b) { return a > b && !req(a, b); }
inline bool rle(double a, double b) { return a < b || req(a, b); }
inline bool rge(double a, double b) { return a > b || req(a, b); }
// A real read as a boolean: true when above one half, as the game's tests of
// flags and fields assume.
inline bool truthy(double a) { return a > 0.5; }

inline double sign(double a) { return a > 0 ? 1.0 : (a < 0 ? -1.0 : 0.0); }
inline double clamp(double v, double lo, double hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline double lerp(double a, double b, double t) { return a + (b - a) * t; }
// Rounds half to even, the rounding of the game's arithmetic.
inline double round(double a) { return std::nearbyint(a); }
inline double frac(double a) { return a - std::trunc(a); }

}  // namespace engine
