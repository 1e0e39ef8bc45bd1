// The whole chapter played headless with the trace on, against its goal of
// 10,000 times real time: the story test that kills every enemy fighting can
// kill (ChapterRunKilling), run from the game's test program in a process of
// its own, as CI runs it. Its processor time (user and system, the program's
// start and the test's own reading of the trace included) against the
// frames it played at 30 a second; the least of a few runs counts. Beside
// it, the same run with the trace comparing every global at every frame's
// end (the figure before the marks), and a check that both traces are the
// same bytes.
//
// A figure under its goal is an error. The machine may be shared: compare
// figures of one run.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "bench/game/quiet_run.hpp"

namespace {

constexpr int kRuns = 3;
constexpr double kRoomSpeed = 30;
constexpr double kGoalTimesRealTime = 10000;
constexpr const char* kTest = "ChapterRunKilling.*";

// The game's test program beside this benchmark's folder (build/bench/..).
std::filesystem::path testProgram() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : self.parent_path().parent_path() / "tests" / "game_tests";
}

struct Run {
  double seconds = -1;  // processor time; negative when it could not run or failed
  double frames = 0;
};

// The frames the test recorded in its report (<property name="frames" value="N"/>).
double framesIn(const std::filesystem::path& report) {
  std::ifstream in(report);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string key = "name=\"frames\" value=\"";
  const std::size_t at = text.find(key);
  return at == std::string::npos ? 0 : std::atof(text.c_str() + at + key.size());
}

// One run of the test program; `watchAll` has its trace compare every
// global at every frame's end, as it did before the marks; the trace is
// kept in `trace`.
Run runOnce(const std::filesystem::path& program, const std::filesystem::path& report,
            const std::filesystem::path& trace, bool watchAll) {
  std::vector<std::string> words = {program.string(), std::string("--gtest_filter=") + kTest,
                                    "--gtest_output=xml:" + report.string()};
  setenv("KORVANITH_KILL_RUN_TRACE", trace.c_str(), 1);
  if (watchAll)
    setenv("KORVANITH_TRACE_WATCH_ALL", "1", 1);
  else
    unsetenv("KORVANITH_TRACE_WATCH_ALL");
  const double seconds = bench::processorSecondsOfQuietRun(std::move(words));
  unsetenv("KORVANITH_TRACE_WATCH_ALL");
  unsetenv("KORVANITH_KILL_RUN_TRACE");
  if (seconds < 0) return {};
  return {seconds, framesIn(report)};
}

std::string contents(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The chapter's figures with the marks (the game as it runs) and with every
// global compared at every frame (as the trace did before), in one run, the
// two ways taking turns; the least of each counts. The two traces must be
// the same bytes.
void BM_WholeChapterWithTheTrace(benchmark::State& state) {
  const std::filesystem::path program = testProgram();
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "korvanith-chapter-bench";
  std::filesystem::create_directories(folder);
  // Headless, silent, as the test suite runs.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("ALSOFT_DRIVERS", "null", 1);
  for (auto _ : state) {
    Run best[2];
    for (int run = 0; run < kRuns; ++run)
      for (int all = 0; all < 2; ++all) {
        const Run r = runOnce(program, folder / "report.xml", folder / ("trace" + std::to_string(all)), all == 1);
        if (r.seconds < 0 || r.frames <= 0) {
          std::filesystem::remove_all(folder);
          state.SkipWithError(("could not run " + program.string() + " --gtest_filter=" + kTest).c_str());
          return;
        }
        if (best[all].seconds < 0 || r.seconds < best[all].seconds) best[all] = r;
      }
    const bool sameTrace = contents(folder / "trace0") == contents(folder / "trace1");
    std::filesystem::remove_all(folder);
    const Run& now = best[0];
    const Run& before = best[1];
    state.SetIterationTime(now.seconds);
    const double timesRealTime = now.frames / kRoomSpeed / now.seconds;
    state.counters["frames"] = now.frames;
    state.counters["processor_s"] = now.seconds;
    state.counters["frames_per_processor_s"] = now.frames / now.seconds;
    state.counters["times_real_time"] = timesRealTime;
    state.counters["every_global_processor_s"] = before.seconds;
    state.counters["every_global_frames_per_processor_s"] = before.frames / before.seconds;
    state.counters["every_global_times_real_time"] = before.frames / kRoomSpeed / before.seconds;
    state.counters["goal_times_real_time"] = kGoalTimesRealTime;
    state.counters["goal_used"] = kGoalTimesRealTime / timesRealTime;
    if (!sameTrace)
      state.SkipWithError("the trace with the marks differs from the trace comparing every global");
    else if (timesRealTime < kGoalTimesRealTime)
      // A skipped benchmark shows no counters: the message carries the figures.
      state.SkipWithError(
          ("the chapter ran at " + std::to_string(timesRealTime) + " times real time (" +
           std::to_string(now.frames / now.seconds) + " frames a processor-second, " + std::to_string(now.seconds) +
           " s for " + std::to_string(now.frames) +
           " frames; comparing every global: " + std::to_string(before.frames / kRoomSpeed / before.seconds) +
           " times, " + std::to_string(before.seconds) + " s), under its goal of " + std::to_string(kGoalTimesRealTime))
              .c_str());
  }
}
BENCHMARK(BM_WholeChapterWithTheTrace)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace
