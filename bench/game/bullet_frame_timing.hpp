#pragma once
// What the bullet-phase benchmarks share: a battle stepped frame by frame
// in runs, the quickest run counting (the machine is shared, and the time
// others take from it is not the frame's), in this thread's processor
// time, and the report of one frame's logic (the null renderer) and one
// frame drawn by the software renderer against the frame budget of 1/30 s:
// at most 3 % for the logic and 12 % drawn, a run over either reported as
// an error.
#include <benchmark/benchmark.h>

#include <ctime>
#include <functional>
#include <string>

#include "bench/frame_copy.hpp"

namespace bullet_bench {

inline constexpr double kFrameBudget = 1.0 / 30;
inline constexpr double kLogicShare = 0.03, kDrawnShare = 0.12;
inline constexpr int kRuns = 10, kRunFrames = 200;

using bench::threadSeconds;

struct Measured {
  double best = -1;  // seconds a frame in the quickest run; negative: the battle never reached its bullets
  double mean = 0;   // seconds a frame over all the runs
  double bullets = 0;
};

// `step` steps one frame; `bullets` counts what is on screen after it.
inline Measured measureRuns(const std::function<void()>& step, const std::function<double()>& bullets) {
  Measured m;
  double total = 0, count = 0;
  for (int run = 0; run < kRuns; ++run) {
    double seconds = 0;
    for (int f = 0; f < kRunFrames; ++f) {
      const double t0 = threadSeconds();
      step();
      seconds += threadSeconds() - t0;
      count += bullets();
    }
    total += seconds;
    if (m.best < 0 || seconds < m.best * kRunFrames) m.best = seconds / kRunFrames;
  }
  m.mean = total / (kRuns * kRunFrames);
  m.bullets = count / (kRuns * kRunFrames);
  return m;
}

// The two runs of one battle (the same seed and keys) against the budget.
inline void report(benchmark::State& state, const Measured& logic, const Measured& drawn) {
  if (logic.best < 0 || drawn.best < 0) {
    state.SkipWithError("the battle never reached its bullet phase");
    return;
  }
  state.SetIterationTime(logic.best + drawn.best);
  state.counters["logic_ms"] = logic.best * 1000;
  state.counters["drawn_ms"] = drawn.best * 1000;
  state.counters["logic_mean_ms"] = logic.mean * 1000;
  state.counters["drawn_mean_ms"] = drawn.mean * 1000;
  state.counters["logic_budget_used"] = logic.best / kFrameBudget;
  state.counters["drawn_budget_used"] = drawn.best / kFrameBudget;
  state.counters["bullets"] = logic.bullets;
  const double copy = bench::frameCopySeconds();
  bench::reportFrameCopies(state, "logic", logic.best, copy);
  bench::reportFrameCopies(state, "drawn", drawn.best, copy);
  if (logic.bullets != drawn.bullets) state.SkipWithError("the two runs of the battle went apart");
  if (logic.best / kFrameBudget > kLogicShare || drawn.best / kFrameBudget > kDrawnShare)
    state.SkipWithError(("over the frame budget (3 % for the logic, 12 % drawn, " +
                         bench::msAndCopies(kFrameBudget * kDrawnShare, copy) +
                         "): " + std::to_string(logic.best * 1000) + " ms and " + bench::msAndCopies(drawn.best, copy) +
                         " a frame")
                            .c_str());
}

}  // namespace bullet_bench
