#pragma once
// Which texel each pixel of a turned copy shows, as SDL's software renderer
// picks it: the part of the frame stretched to the copy's whole size by
// nearest texels, then turned around its centre point by 16.16 fixed-point
// steps from each row's first pixel centre (a turn by a multiple of 90
// degrees exactly), over the box of the turned pixel centres. The software
// renderer's turned copies (a battle's box as it spins in, a spinning bullet)
// are blended by hand from it. tests/engine/gfx/hand_blend_test.cpp compares
// the pictures with SDL's own, byte for byte.
#include <SDL_rect.h>
#include <SDL_render.h>

#include <cstdint>

namespace engine {

class TurnedCopy {
 public:
  // The part `src` of a frame copied at w x h pixels (w, h > 0), turned by
  // `degrees` clockwise around (cx, cy) of the copy's box, mirrored by
  // `flip` (SDL_FLIP_HORIZONTAL, SDL_FLIP_VERTICAL) before the turn.
  TurnedCopy(const SDL_Rect& src, int w, int h, double degrees, double cx, double cy, int flip);

  // The box of the turned copy, from its unturned corner.
  const SDL_Rect& box() const { return box_; }

  // Calls f(x, u, v) for each column x in [from, to) of the box's row y
  // that shows a texel, (u, v) in the frame.
  template <typename F>
  void row(int y, int from, int to, F&& f) const {
    if (quarter_ >= 0) {
      for (int x = from; x < to; ++x) {
        int sx = x, sy = y;
        if (quarter_ == 1) {
          sx = y;
          sy = h_ - 1 - x;
        } else if (quarter_ == 2) {
          sx = w_ - 1 - x;
          sy = h_ - 1 - y;
        } else if (quarter_ == 3) {
          sx = w_ - 1 - y;
          sy = x;
        }
        texel(sx, sy, x, f);
      }
      return;
    }
    const double px = box_.x + 0.5 - cx_, py = box_.y + y + 0.5 - cy_;
    int sdx = static_cast<int>((icos_ * px - isin_ * py) + fixedCx_ - kHalf);
    int sdy = static_cast<int>((isin_ * px + icos_ * py) + fixedCy_ - kHalf);
    sdx += icos_ * from;
    sdy += isin_ * from;
    for (int x = from; x < to; ++x, sdx += icos_, sdy += isin_) texel(sdx >> 16, sdy >> 16, x, f);
  }

 private:
  static constexpr int kHalf = 1 << 15;

  // Pixel (sx, sy) of the stretched copy, mirrored, as a texel of the frame.
  template <typename F>
  void texel(int sx, int sy, int x, F&& f) const {
    if (flip_ & SDL_FLIP_HORIZONTAL) sx = w_ - 1 - sx;
    if (flip_ & SDL_FLIP_VERTICAL) sy = h_ - 1 - sy;
    if (sx < 0 || sx >= w_ || sy < 0 || sy >= h_) return;
    const uint32_t u = (incX_ / 2 + static_cast<uint32_t>(sx) * incX_) >> 16;
    const uint32_t v = (incY_ / 2 + static_cast<uint32_t>(sy) * incY_) >> 16;
    f(x, src_.x + static_cast<int>(u), src_.y + static_cast<int>(v));
  }

  SDL_Rect src_, box_{0, 0, 0, 0};
  int w_, h_, flip_;
  double cx_, cy_;
  int quarter_ = -1;  // 0 to 3 for a turn by that many quarters, else -1
  int isin_ = 0, icos_ = 0, fixedCx_ = 0, fixedCy_ = 0;
  uint32_t incX_, incY_;  // 16.16 texels a stretched pixel
};

}  // namespace engine
