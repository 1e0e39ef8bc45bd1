// The whole chapter played headless with the trace on, against its goal of
// 10,000 times real time: the story test that kills every enemy fighting can
// kill (ChapterRunKilling), run from the game's test program in a process of
// its own, as CI runs it. Its processor time (user and system, the program's
// start and the test's own reading of the trace included) against the
// frames it played at 30 a second; the least of a few runs counts.
//
// A figure under its goal is an error. The machine may be shared: compare
// figures of one run.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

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

Run runOnce(const std::filesystem::path& program, const std::filesystem::path& report) {
  std::vector<std::string> words = {program.string(), std::string("--gtest_filter=") + kTest,
                                    "--gtest_output=xml:" + report.string()};
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, argv[0], &quiet, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&quiet);
  if (spawned != 0) return {};
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
  const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return {seconds(usage.ru_utime) + seconds(usage.ru_stime), framesIn(report)};
}

void BM_WholeChapterWithTheTrace(benchmark::State& state) {
  const std::filesystem::path program = testProgram();
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "korvanith-chapter-bench";
  std::filesystem::create_directories(folder);
  // Headless, silent, as the test suite runs.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("ALSOFT_DRIVERS", "null", 1);
  for (auto _ : state) {
    Run best;
    for (int run = 0; run < kRuns; ++run) {
      const Run r = runOnce(program, folder / "report.xml");
      if (r.seconds < 0 || r.frames <= 0) {
        state.SkipWithError(("could not run " + program.string() + " --gtest_filter=" + kTest).c_str());
        return;
      }
      if (best.seconds < 0 || r.seconds < best.seconds) best = r;
    }
    state.SetIterationTime(best.seconds);
    const double timesRealTime = best.frames / kRoomSpeed / best.seconds;
    state.counters["frames"] = best.frames;
    state.counters["processor_s"] = best.seconds;
    state.counters["frames_per_processor_s"] = best.frames / best.seconds;
    state.counters["us_per_frame"] = best.seconds / best.frames * 1e6;
    state.counters["times_real_time"] = timesRealTime;
    state.counters["goal_times_real_time"] = kGoalTimesRealTime;
    state.counters["goal_used"] = kGoalTimesRealTime / timesRealTime;
    if (timesRealTime < kGoalTimesRealTime)
      state.SkipWithError(("the chapter ran at " + std::to_string(timesRealTime) + " times real time, under its goal of " +
                           std::to_string(kGoalTimesRealTime))
                              .c_str());
  }
}
BENCHMARK(BM_WholeChapterWithTheTrace)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace
