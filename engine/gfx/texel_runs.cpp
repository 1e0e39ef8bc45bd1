/*
 * Scans each row's alpha bytes once and stores the runs of all rows in one list, with an index of
 * where each row begins.
 */
#include "engine/gfx/texel_runs.hpp"

#include <SDL.h>

namespace engine {

namespace {
// Clear gaps up to this wide stay inside their run.
constexpr int kKeptGap = 4;
}  // namespace

TexelRuns TexelRuns::of(const SDL_Surface* px) {
  TexelRuns out;
  if (!px || !px->pixels || px->format->format != SDL_PIXELFORMAT_RGBA32) return out;
  out.rowStart_.reserve(static_cast<size_t>(px->h) + 1);
  for (int y = 0; y < px->h; ++y) {
    out.rowStart_.push_back(static_cast<uint32_t>(out.runs_.size()));
    const auto* row = static_cast<const uint8_t*>(px->pixels) + static_cast<long>(y) * px->pitch;
    const size_t first = out.runs_.size();
    for (int x = 0; x < px->w; ++x) {
      if (row[x * 4 + 3] == 0) continue;
      int end = x + 1;
      while (end < px->w && row[end * 4 + 3] != 0) ++end;
      // The test against `first` keeps a run from joining one of the row above. After a run ending
      // at 3, a texel at 7 extends it (gap 4) and one at 8 starts anew.
      if (out.runs_.size() > first && x - out.runs_.back().r <= kKeptGap)
        out.runs_.back().r = end;
      else
        out.runs_.push_back(Run{x, end});
      x = end;
    }
  }
  // A closing entry, so the last row has an end too.
  out.rowStart_.push_back(static_cast<uint32_t>(out.runs_.size()));
  return out;
}

}  // namespace engine
