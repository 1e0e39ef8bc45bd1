#include "engine/gfx/turned_copy.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

TurnedCopy::TurnedCopy(const SDL_Rect& src, int w, int h, double degrees, double cx, double cy, int flip)
    : src_(src),
      w_(w),
      h_(h),
      flip_(flip),
      cx_(cx),
      cy_(cy),
      incX_((static_cast<uint32_t>(src.w) << 16) / static_cast<uint32_t>(w)),
      incY_((static_cast<uint32_t>(src.h) << 16) / static_cast<uint32_t>(h)) {
  const double turn = degrees * (M_PI / 180.0);
  const double sn = std::sin(turn), cs = std::cos(turn);
  // The box of the turned centres of the corner pixels, in whole pixels.
  const double xs[4] = {0.5 - cx, w - 0.5 - cx, w - 0.5 - cx, 0.5 - cx};
  const double ys[4] = {0.5 - cy, 0.5 - cy, h - 0.5 - cy, h - 0.5 - cy};
  double l = 0, t = 0, r = 0, b = 0;
  for (int k = 0; k < 4; ++k) {
    const double x = xs[k] * cs - ys[k] * sn + cx, y = xs[k] * sn + ys[k] * cs + cy;
    l = k == 0 ? x : std::min(l, x);
    r = k == 0 ? x : std::max(r, x);
    t = k == 0 ? y : std::min(t, y);
    b = k == 0 ? y : std::max(b, y);
  }
  box_.x = static_cast<int>(std::floor(l));
  box_.y = static_cast<int>(std::floor(t));
  box_.w = static_cast<int>(std::ceil(r)) - box_.x;
  box_.h = static_cast<int>(std::ceil(b)) - box_.y;
  // The steps go back from the picture to the copy, so the sine is reversed.
  double sine = -sn, cosine = cs;
  // A quarter turn is exact: the copy's pixels are moved whole, in a box of
  // the copy's own size (its sides swapped) at the corner found above.
  const double quarters = degrees / 90;
  if (static_cast<int>(quarters) == quarters) {
    quarter_ = static_cast<int>(quarters) % 4;
    if (quarter_ < 0) quarter_ += 4;
    box_.w = quarter_ % 2 == 1 ? h : w;
    box_.h = quarter_ % 2 == 1 ? w : h;
    sine = cosine = 0;
  }
  isin_ = static_cast<int>(sine * 65536.0);
  icos_ = static_cast<int>(cosine * 65536.0);
  fixedCx_ = static_cast<int>(cx * 65536.0);
  fixedCy_ = static_cast<int>(cy * 65536.0);
}

}  // namespace engine
