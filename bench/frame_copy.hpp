#pragma once
// A yardstick for drawing figures that compares across machines: the time of
// one memcpy of a whole 640 x 480 picture (four bytes a pixel), measured in
// the same run as the figure it divides. The quickest of many copies counts,
// in this thread's processor time, as the drawing figures are taken.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace bench {

inline double threadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Seconds for one copy of a 640 x 480 RGBA picture into another buffer.
inline double frameCopySeconds() {
  constexpr std::size_t kBytes = 640 * 480 * 4;
  constexpr int kRounds = 20, kCopiesPerRound = 20;
  std::vector<unsigned char> from(kBytes, 1), to(kBytes, 0);
  double best = -1;
  for (int round = 0; round < kRounds; ++round) {
    const double t0 = threadSeconds();
    for (int i = 0; i < kCopiesPerRound; ++i) {
      from[static_cast<std::size_t>(i)] = static_cast<unsigned char>(round + i);
      std::memcpy(to.data(), from.data(), kBytes);
      benchmark::DoNotOptimize(to.data());
      benchmark::ClobberMemory();
    }
    const double each = (threadSeconds() - t0) / kCopiesPerRound;
    if (best < 0 || each < best) best = each;
  }
  return std::max(best, 1e-9);
}

// Adds `name`_frame_copies: the figure in seconds as a multiple of one copy.
inline void reportFrameCopies(benchmark::State& state, const char* name, double seconds, double copySeconds) {
  state.counters[std::string(name) + "_frame_copies"] = seconds / copySeconds;
}

// The same figure for a message, since a run reported as an error shows no
// counters: "2.1 ms (48 copies of the picture)".
inline std::string msAndCopies(double seconds, double copySeconds) {
  const int copies = static_cast<int>(seconds / copySeconds + 0.5);
  return std::to_string(seconds * 1000) + " ms (" + std::to_string(copies) + " copies of the picture)";
}

}  // namespace bench
