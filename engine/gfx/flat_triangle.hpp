#pragma once
// Which pixels SDL's software renderer fills for a one-colour triangle, so
// that the renderer's hand path can fill them itself: the corners cut to
// whole pixels (towards zero), each pixel's centre tested against the edges
// in half pixels, and a centre lying on an edge kept only on a top or left
// edge, so that triangles sharing an edge never fill a pixel twice. A row's
// pixels inside are found at once from the three edges, not one by one.
#include <algorithm>
#include <cstdint>

#include "engine/gfx/raster.hpp"

namespace engine::flat_triangle {

// Corners farther out than this are left to SDL: its sums in int would
// overflow.
inline constexpr float kReach = 8192;

// The whole-pixel corner SDL makes of a position; false where it lies
// beyond kReach (or is not a number).
inline bool corner(float v, int& out) {
  if (!(v > -kReach && v < kReach)) return false;
  out = static_cast<int>(v);
  return true;
}

namespace detail {
inline int64_t floorDiv(int64_t n, int64_t d) {
  int64_t q = n / d;
  if ((n % d != 0) && ((n < 0) != (d < 0))) --q;
  return q;
}
inline int64_t ceilDiv(int64_t n, int64_t d) { return -floorDiv(-n, d); }
}  // namespace detail

// Calls span(y, l, r) for each row y of the triangle with whole-pixel
// corners (x[i], y[i]) whose pixels [l, r) inside `clip` are filled.
template <typename Span>
void spans(const int (&cx)[3], const int (&cy)[3], const raster::Bounds& clip, Span&& span) {
  // Half-pixel units, in which every pixel centre is a whole point.
  const int64_t X[3] = {2 * int64_t{cx[0]}, 2 * int64_t{cx[1]}, 2 * int64_t{cx[2]}};
  const int64_t Y[3] = {2 * int64_t{cy[0]}, 2 * int64_t{cy[1]}, 2 * int64_t{cy[2]}};
  const int64_t area = (X[1] - X[0]) * (Y[2] - Y[0]) - (Y[1] - Y[0]) * (X[2] - X[0]);
  if (area == 0) return;
  const bool clockwise = area > 0;
  const int64_t sign = clockwise ? 1 : -1;
  // Each edge as a * sx + b * sy + c >= 0 over the centre (sx, sy), its
  // tie already broken by the top-left rule.
  struct Edge {
    int64_t a, b, c;
  };
  Edge edges[3];
  const int from[3] = {1, 2, 0}, to[3] = {2, 0, 1};
  for (int e = 0; e < 3; ++e) {
    const int i = from[e], j = to[e];
    const int64_t dx = X[j] - X[i], dy = Y[j] - Y[i];
    const bool topLeft = clockwise ? ((dy == 0 && dx > 0) || dy < 0) : ((dy == 0 && dx < 0) || dy > 0);
    edges[e] = Edge{-dy * sign, dx * sign, sign * (dy * X[i] - dx * Y[i]) + (topLeft ? 0 : -1)};
  }
  const int left = std::max(std::min({cx[0], cx[1], cx[2]}), clip.l);
  const int right = std::min(std::max({cx[0], cx[1], cx[2]}), clip.r);
  const int top = std::max(std::min({cy[0], cy[1], cy[2]}), clip.t);
  const int bottom = std::min(std::max({cy[0], cy[1], cy[2]}), clip.b);
  for (int y = top; y < bottom; ++y) {
    const int64_t sy = 2 * int64_t{y} + 1;
    int64_t l = left, r = right - 1;  // inclusive while narrowed
    for (const Edge& e : edges) {
      // a (2x + 1) + k >= 0, that is 2a x >= -(k + a).
      const int64_t m = 2 * e.a, n = -(e.b * sy + e.c + e.a);
      if (m > 0)
        l = std::max(l, detail::ceilDiv(n, m));
      else if (m < 0)
        r = std::min(r, detail::floorDiv(n, m));
      else if (n > 0)
        r = l - 1;
    }
    if (l <= r) span(y, static_cast<int>(l), static_cast<int>(r) + 1);
  }
}

}  // namespace engine::flat_triangle
