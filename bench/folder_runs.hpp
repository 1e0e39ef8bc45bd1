#pragma once
// A build step's whole run into a folder of the temporary area, timed: with
// the argument 1 the folder is removed before each run (outside the timing),
// so every file is made; with 0 each run finds the last one's files.
#include <benchmark/benchmark.h>

#include <filesystem>

namespace bench_support {

template <class Run>
void runIntoAFolder(benchmark::State& state, const char* folderName, Run run) {
  const std::filesystem::path out = std::filesystem::temp_directory_path() / folderName;
  const bool fresh = state.range(0) == 1;
  for (auto _ : state) {
    if (fresh) {
      state.PauseTiming();
      std::filesystem::remove_all(out);
      state.ResumeTiming();
    }
    benchmark::DoNotOptimize(run(out).written);
  }
  std::filesystem::remove_all(out);
}

}  // namespace bench_support
