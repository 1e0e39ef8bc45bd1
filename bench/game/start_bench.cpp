// From nothing to the first picture: the game made as the executable makes
// it (its data checked, its boot, the software renderer) and its first frame drawn,
// from the title's start-up chain and straight into the battle-test room.
// Wall time, the quickest of a few runs. Textures are made as they are first
// drawn, so this is what one room's first picture costs, not the manifest's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "app/boot.hpp"
#include "engine/core/log.hpp"
#include "engine/game.hpp"
#include "engine/gfx/graphics.hpp"
#include "engine/runner/runner.hpp"
#include "tests/support/source_dir.hpp"

namespace {

constexpr int kRuns = 5;

void startToFirstFrame(benchmark::State& state, const std::string& room) {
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
    state.counters["first_frame_ms"] = best * 1000;
    state.counters["textures_made"] = textures;
  }
}

void BM_StartToFirstFrameOfTheTitle(benchmark::State& state) { startToFirstFrame(state, ""); }
BENCHMARK(BM_StartToFirstFrameOfTheTitle)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

void BM_StartToFirstFrameOfABattle(benchmark::State& state) { startToFirstFrame(state, "room_battletest"); }
BENCHMARK(BM_StartToFirstFrameOfABattle)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace
