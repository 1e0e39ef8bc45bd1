// The heaviest frame of two whole fights, each played by its test's input
// script from the battle-test room: the King's (every attack he makes,
// outlasted until he leaves) and the checkers' (every attack, until the
// party bows out of it), in runs of the same fight, against the frame
// budget (bench/game/heaviest_frame.hpp).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/boot.hpp"
#include "bench/frame_copy.hpp"
#include "bench/game/drawn_setup.hpp"
#include "bench/game/heaviest_frame.hpp"
#include "engine/core/log.hpp"
#include "engine/game.hpp"
#include "engine/input/input_script.hpp"
#include "engine/runner/runner.hpp"
#include "engine/state/globals.hpp"
#include "tests/support/source_dir.hpp"

namespace {

using heaviest_frame::Heaviest;
using heaviest_frame::heaviestOf;
using heaviest_frame::report;
constexpr int kRuns = 3;

struct Fight {
  const char* input;  // the test's script, from the source folder
  std::vector<std::string> sets;
};

const Fight kKing{"tests/data/bosses/king_leaves.input",
                  {"encounterno=40", "itemdf[1][0]=4", "itemdf[2][0]=4", "itemdf[3][0]=4"}};
const Fight kCheckers{"tests/data/bosses/checkers_bows.input", {"encounterno=27"}};

bool setAll(const Fight& fight) {
  std::string error;
  for (const std::string& s : fight.sets)
    if (!engine::setGlobalByName(s, error)) return false;
  return true;
}

// Each frame of the fight, in seconds of this thread; empty when the script
// or a global could not be read.
std::vector<double> timeTheFight(const Fight& fight, bool software) {
  engine::setLogQuiet(true);
  std::string error;
  const auto script = engine::InputScript::load(std::filesystem::path(KORVANITH_DATA_DIR) / fight.input, error);
  if (!script || !setAll(fight)) return {};
  engine::RunOptions o;
  o.headless = true;
  o.dataDir = KORVANITH_DATA_DIR;
  o.saveDir = (std::filesystem::temp_directory_path() / "korvanith-fight-bench").string();
  o.room = "room_battletest";
  auto game = engine::makeGame(o, bench::drawnGameSetup(), software);
  const engine::InputScript* keys = &*script;
  game->setBeforeFrame([keys](engine::Game& g) { keys->apply(static_cast<long>(g.frame()), *g.input()); });
  // As the executable does: the globals before the room is made and again
  // once its creation has run.
  if (!setAll(fight)) return {};
  game->start(game->roomOrder().find(o.room));
  if (!setAll(fight)) return {};
  std::vector<double> frames;
  const long last = script->lastFrame() + 2;
  while (!game->ended() && static_cast<long>(game->frame()) < last) {
    const double t0 = bench::threadSeconds();
    game->step();
    frames.push_back(bench::threadSeconds() - t0);
  }
  return frames;
}

Heaviest heaviestFrame(const Fight& fight, bool software) {
  return heaviestOf(kRuns, [&] { return timeTheFight(fight, software); });
}

constexpr const char* kUnread = "the fight's script or globals could not be read";

void BM_KingHeaviestFrame(benchmark::State& state) {
  for (auto _ : state) report(state, heaviestFrame(kKing, false), heaviestFrame(kKing, true), kUnread);
}
BENCHMARK(BM_KingHeaviestFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

void BM_CheckersHeaviestFrame(benchmark::State& state) {
  for (auto _ : state) report(state, heaviestFrame(kCheckers, false), heaviestFrame(kCheckers, true), kUnread);
}
BENCHMARK(BM_CheckersHeaviestFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace
