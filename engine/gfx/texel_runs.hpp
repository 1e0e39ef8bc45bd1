#pragma once
// The runs of texels of a picture that are not clear, row by row. A clear
// texel leaves the target as it was under every blend the software renderer
// does by hand, so those blends walk the runs only: a frame or a tile is
// mostly clear (a box's border, a letter, a bullet in its square).
#include <algorithm>
#include <cstdint>
#include <vector>

struct SDL_Surface;

namespace engine {

class TexelRuns {
 public:
  // The runs of an RGBA32 picture; clear gaps narrower than a few texels are
  // kept inside a run, since a run costs more to start than they do to blend.
  static TexelRuns of(const SDL_Surface* rgba32);

  // Calls f(l, r) for each part [l, r) of row y's runs within [from, to).
  template <typename F>
  void within(int y, int from, int to, F&& f) const {
    if (y < 0 || y + 1 >= static_cast<int>(rowStart_.size())) return;
    for (uint32_t i = rowStart_[static_cast<size_t>(y)]; i < rowStart_[static_cast<size_t>(y) + 1]; ++i) {
      const int l = std::max(runs_[i].l, from), r = std::min(runs_[i].r, to);
      if (l < r) f(l, r);
    }
  }
  int rows() const { return rowStart_.empty() ? 0 : static_cast<int>(rowStart_.size()) - 1; }

 private:
  struct Run {
    int l, r;
  };
  std::vector<uint32_t> rowStart_;  // row y's runs are runs_[rowStart_[y]] to runs_[rowStart_[y + 1]]
  std::vector<Run> runs_;
};

}  // namespace engine
