#pragma once
// Where the picture goes in a window: scaled by the largest whole factor that
// fits, centred. A window smaller than the picture gets it shrunk to fit,
// keeping its shape, so something is always visible.
#include <algorithm>

namespace engine {

struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
};

// The largest whole factor at which the picture fits in an area, at least 1.
inline int largestFittingScale(int areaW, int areaH, int picW, int picH) {
  if (picW <= 0 || picH <= 0) return 1;
  return std::max(1, std::min(areaW / picW, areaH / picH));
}

inline PixelRect letterbox(int outW, int outH, int picW, int picH) {
  if (outW <= 0 || outH <= 0 || picW <= 0 || picH <= 0) return {};
  PixelRect r;
  const int factor = std::min(outW / picW, outH / picH);
  if (factor >= 1) {
    r.w = picW * factor;
    r.h = picH * factor;
  } else {
    const double f = std::min(static_cast<double>(outW) / picW, static_cast<double>(outH) / picH);
    r.w = std::max(1, static_cast<int>(picW * f));
    r.h = std::max(1, static_cast<int>(picH * f));
  }
  r.x = (outW - r.w) / 2;
  r.y = (outH - r.h) / 2;
  return r;
}

}  // namespace engine
