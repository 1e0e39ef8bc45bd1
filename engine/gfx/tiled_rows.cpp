/*
 * Lays a tile's rows across a range of picture columns, one row at a time and only when a row is
 * first asked for. A start marks the rows unbuilt and empties the span and texel stores, which all
 * rows share; building a row appends to both and records where its spans begin and end. The tile
 * and its runs are kept by pointer, so they must outlive the reading, and the tile width must not
 * be zero.
 */
#include "engine/gfx/tiled_rows.hpp"

#include <algorithm>
#include <cstring>

namespace engine {

void TiledRows::start(const uint8_t* texels, int pitch, const TexelRuns* runs, int w, int h, int left, int from,
                      int to) {
  tile_ = texels;
  pitch_ = pitch;
  runs_ = runs && runs->rows() > 0 ? runs : nullptr;
  w_ = w;
  h_ = h;
  left_ = left;
  from_ = from;
  to_ = to;
  begin_.assign(static_cast<size_t>(std::max(h, 0)), -1);
  end_.assign(static_cast<size_t>(std::max(h, 0)), -1);
  spans_.clear();
  texels_.clear();
}

void TiledRows::build(int v) {
  const size_t row = static_cast<size_t>(v);
  begin_[row] = static_cast<int>(spans_.size());
  const size_t firstSpan = spans_.size();
  const uint8_t* texels = tile_ + static_cast<long>(v) * pitch_;
  // The first tile that reaches `from_`, then each tile to `to_`.
  int origin = left_ + ((from_ - left_) / w_) * w_;
  // Division rounds toward zero, so a tile starting right of from_ needs one step back: left 5,
  // from 0, width 8 gives 5, then -3.
  if (origin > from_) origin -= w_;
  for (; origin < to_; origin += w_) {
    auto place = [&](int l, int r) {
      const int x0 = std::max(origin + l, from_), x1 = std::min(origin + r, to_);
      if (x0 >= x1) return;
      const int x = x0 - origin;
      const size_t at = texels_.size();
      texels_.resize(at + static_cast<size_t>(x1 - x0));
      std::memcpy(texels_.data() + at, texels + x * 4, static_cast<size_t>(x1 - x0) * 4);
      // Joined to the span before where it goes on from where that one ended
      // (its texels follow that span's).
      if (spans_.size() > firstSpan && spans_.back().x + spans_.back().n == x0)
        spans_.back().n += x1 - x0;
      else
        spans_.push_back(Span{x0, x1 - x0, static_cast<uint32_t>(at)});
    };
    if (runs_)
      runs_->within(v, 0, w_, place);
    else
      place(0, w_);
  }
  end_[row] = static_cast<int>(spans_.size());
}

}  // namespace engine
