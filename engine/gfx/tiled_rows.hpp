#pragma once
// The rows of a tiled layer as they lie across the part of the picture it
// covers, for the software renderer's blends by hand. A battle's backdrop is
// a grid of thin lines tiled over the whole screen: blended tile by tile, a
// row of it is dozens of runs a few texels long, each costing more to start
// than to blend. Laid across the picture, the runs that meet at a tile's edge
// join, and each row of texels is gathered once for every picture row that
// shows it.
#include <cstdint>
#include <vector>

#include "engine/gfx/texel_runs.hpp"

namespace engine {

class TiledRows {
 public:
  struct Span {
    int x, n;     // picture column and width
    uint32_t at;  // its first texel in texels()
  };

  // A w x h tile of RGBA32 texels (rows `pitch` bytes apart, their runs in
  // `runs`, or null for whole rows) repeated every w columns from column
  // `left`, across the picture's columns [from, to).
  void start(const uint8_t* texels, int pitch, const TexelRuns* runs, int w, int h, int left, int from, int to);

  // Calls f(span, texels) for each span of the tile's row v (0 <= v < h),
  // with the texels (four bytes each) that span shows.
  template <typename F>
  void each(int v, F&& f) {
    if (v < 0 || v >= h_) return;
    if (begin_[static_cast<size_t>(v)] < 0) build(v);
    for (int i = begin_[static_cast<size_t>(v)]; i < end_[static_cast<size_t>(v)]; ++i) {
      const Span& s = spans_[static_cast<size_t>(i)];
      f(s, reinterpret_cast<const uint8_t*>(texels_.data() + s.at));
    }
  }

 private:
  void build(int v);

  const uint8_t* tile_ = nullptr;
  int pitch_ = 0, w_ = 0, h_ = 0, left_ = 0, from_ = 0, to_ = 0;
  const TexelRuns* runs_ = nullptr;
  std::vector<int> begin_, end_;  // row v's spans are spans_[begin_[v]] to spans_[end_[v]]; -1 before it is built
  std::vector<Span> spans_;
  std::vector<uint32_t> texels_;
};

}  // namespace engine
