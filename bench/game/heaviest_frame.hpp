#pragma once
// What the heaviest-frame benchmarks share: the same frames played in runs
// (the same seed and keys), each frame timed by this thread's processor
// time; a frame's time is the quickest of its runs, and the heaviest of
// those counts: its logic (the null renderer) must stay under 3 % of the
// frame budget of 1/30 s and its drawn frame (the software renderer) under
// 12 %, else the run is reported as an error. The drawn frame is also given
// as a multiple of one memcpy of a 640 x 480 picture measured in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "bench/frame_copy.hpp"

namespace heaviest_frame {

inline constexpr double kFrameBudget = 1.0 / 30;
inline constexpr double kLogicShare = 0.03, kDrawnShare = 0.12;

struct Heaviest {
  double seconds = -1;  // negative: a run timed nothing
  std::size_t frame = 0, frames = 0;
};

// Over `runs` runs of `timeARun` (each frame's seconds), each frame's
// quickest time; the heaviest of them.
inline Heaviest heaviestOf(int runs, const std::function<std::vector<double>()>& timeARun) {
  std::vector<double> best;
  for (int run = 0; run < runs; ++run) {
    const std::vector<double> frames = timeARun();
    if (frames.empty()) return {};
    if (best.empty()) best = frames;
    for (std::size_t f = 0; f < best.size() && f < frames.size(); ++f) best[f] = std::min(best[f], frames[f]);
  }
  Heaviest h;
  h.frames = best.size();
  for (std::size_t f = 0; f < best.size(); ++f)
    if (best[f] > h.seconds) {
      h.seconds = best[f];
      h.frame = f;
    }
  return h;
}

// The two runs (null and software renderer) against the budget; `failed`
// is the error where either timed nothing.
inline void report(benchmark::State& state, const Heaviest& logic, const Heaviest& drawn, const char* failed) {
  if (logic.seconds < 0 || drawn.seconds < 0) {
    state.SkipWithError(failed);
    return;
  }
  state.SetIterationTime(logic.seconds + drawn.seconds);
  state.counters["logic_ms"] = logic.seconds * 1000;
  state.counters["drawn_ms"] = drawn.seconds * 1000;
  state.counters["logic_frame"] = static_cast<double>(logic.frame);
  state.counters["drawn_frame"] = static_cast<double>(drawn.frame);
  state.counters["frames"] = static_cast<double>(drawn.frames);
  state.counters["logic_budget_used"] = logic.seconds / kFrameBudget;
  state.counters["drawn_budget_used"] = drawn.seconds / kFrameBudget;
  const double copy = bench::frameCopySeconds();
  bench::reportFrameCopies(state, "drawn", drawn.seconds, copy);
  if (logic.frames != drawn.frames) state.SkipWithError("the two runs went apart");
  if (logic.seconds / kFrameBudget > kLogicShare || drawn.seconds / kFrameBudget > kDrawnShare)
    state.SkipWithError(
        ("over the frame budget (3 % for the logic, 12 % drawn, " +
         bench::msAndCopies(kFrameBudget * kDrawnShare, copy) + "): " + std::to_string(logic.seconds * 1000) +
         " ms and " + bench::msAndCopies(drawn.seconds, copy) + " in its heaviest frame (" +
         std::to_string(logic.frame) + ", " + std::to_string(drawn.frame) + " of " + std::to_string(drawn.frames) + ")")
            .c_str());
}

}  // namespace heaviest_frame
