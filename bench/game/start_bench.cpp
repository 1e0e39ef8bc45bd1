// From nothing to the first picture, against the start's goals.
//
// In this process: the game made as the executable makes it (its data
// checked, its boot, the software renderer) and its first frame drawn, from
// the title's start-up chain (goal: 50 ms) and straight into the battle-test
// room. Wall time, the quickest of a few runs. Textures are made as they are
// first drawn, so this is what one room's first picture costs, not the
// manifest's.
//
// As a player starts it: the executable itself, `--headless --frames 1`, in
// a process of its own (goal: 60 ms of processor time, user and system, the
// loading of its libraries included), the least of a few runs.
//
// A figure over its goal is an error. The machine may be shared: compare
// figures of one run.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "app/boot.hpp"
#include "engine/core/log.hpp"
#include "engine/game.hpp"
#include "engine/gfx/graphics.hpp"
#include "engine/runner/runner.hpp"
#include "tests/support/source_dir.hpp"

extern char** environ;

namespace {

constexpr int kRuns = 5;
constexpr double kTitleGoalMs = 50;
constexpr double kProcessGoalMs = 60;

// The figure, its goal and the share of the goal it uses; an error past it.
void reportAgainstGoal(benchmark::State& state, const char* name, double ms, double goalMs) {
  state.counters[name] = ms;
  state.counters["goal_ms"] = goalMs;
  state.counters["goal_used"] = ms / goalMs;
  if (ms > goalMs)
    state.SkipWithError(
        (std::string(name) + " " + std::to_string(ms) + " is over its goal of " + std::to_string(goalMs) + " ms")
            .c_str());
}

void startToFirstFrame(benchmark::State& state, const std::string& room, double goalMs) {
  for (auto _ : state) {
    double best = -1;
    int textures = 0;
    for (int run = 0; run < kRuns; ++run) {
      engine::setLogQuiet(true);
      const auto t0 = std::chrono::steady_clock::now();
      engine::RunOptions o;
      o.headless = true;
      o.dataDir = KORVANITH_DATA_DIR;
      o.saveDir = (std::filesystem::temp_directory_path() / "korvanith-start-bench").string();
      o.room = room;
      // The executable checks the data before it makes the game.
      const engine::GameSetup setup = korvanith::gameSetup();
      if (setup.checkData && !setup.checkData(o.dataDir).empty()) state.SkipWithError("the data has faults");
      auto game = engine::makeGame(o, setup, true);
      game->start(room.empty() ? 0 : game->roomOrder().find(room));
      game->step();
      const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      if (best < 0 || seconds < best) best = seconds;
      textures = game->graphics()->madeTextures();
    }
    state.SetIterationTime(best);
    state.counters["textures_made"] = textures;
    if (goalMs > 0)
      reportAgainstGoal(state, "first_frame_ms", best * 1000, goalMs);
    else
      state.counters["first_frame_ms"] = best * 1000;
  }
}

void BM_StartToFirstFrameOfTheTitle(benchmark::State& state) { startToFirstFrame(state, "", kTitleGoalMs); }
BENCHMARK(BM_StartToFirstFrameOfTheTitle)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

void BM_StartToFirstFrameOfABattle(benchmark::State& state) { startToFirstFrame(state, "room_battletest", 0); }
BENCHMARK(BM_StartToFirstFrameOfABattle)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

// The executable beside this benchmark's folder (build/bench/.. ).
std::filesystem::path executable() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : self.parent_path().parent_path() / "korvanith";
}

// The processor time of one run of the executable, in seconds; negative when
// it could not run or failed.
double processorTimeOfOneRun(const std::filesystem::path& program, const std::filesystem::path& saveDir) {
  std::vector<std::string> words = {program.string(), "--headless", "--frames", "1", "--save-dir", saveDir.string()};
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
  if (spawned != 0) return -1;
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void BM_HeadlessOneFrameProcessorTime(benchmark::State& state) {
  const std::filesystem::path program = executable();
  const std::filesystem::path saveDir = std::filesystem::temp_directory_path() / "korvanith-process-bench";
  for (auto _ : state) {
    double best = -1;
    for (int run = 0; run < 2 * kRuns; ++run) {
      const double seconds = processorTimeOfOneRun(program, saveDir);
      if (seconds < 0) {
        state.SkipWithError(("could not run " + program.string()).c_str());
        return;
      }
      if (best < 0 || seconds < best) best = seconds;
    }
    state.SetIterationTime(best);
    reportAgainstGoal(state, "processor_ms", best * 1000, kProcessGoalMs);
  }
}
BENCHMARK(BM_HeadlessOneFrameProcessorTime)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace
