// The heaviest frame of two whole fights, each played by its test's input
// script from the battle-test room: the King's (every attack he makes,
// outlasted until he leaves) and the checkers' (every attack, until the
// party bows out of it). Every frame of the fight is timed, in runs of the
// same fight (the same seed and keys), by this thread's processor time; a
// frame's time is the quickest of its runs, and the heaviest of those
// counts: its logic (the null renderer) must stay under 3 % of the frame
// budget of 1/30 s and its drawn frame (the software renderer) under 12 %,
// else the run is reported as an error. The drawn frame is also given as a
// multiple of one memcpy of a 640 x 480 picture measured in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/boot.hpp"
#include "bench/frame_copy.hpp"
#include "bench/game/drawn_setup.hpp"
#include "engine/core/log.hpp"
#include "engine/game.hpp"
#include "engine/input/input_script.hpp"
#include "engine/runner/runner.hpp"
#include "engine/state/globals.hpp"
#include "tests/support/source_dir.hpp"

namespace {

constexpr double kFrameBudget = 1.0 / 30;
constexpr double kLogicShare = 0.03, kDrawnShare = 0.12;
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

struct Heaviest {
  double seconds = -1;
  std::size_t frame = 0, frames = 0;
};

// Over the runs, each frame's quickest time; the heaviest of them.
Heaviest heaviestFrame(const Fight& fight, bool software) {
  std::vector<double> best;
  for (int run = 0; run < kRuns; ++run) {
    const std::vector<double> frames = timeTheFight(fight, software);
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

void report(benchmark::State& state, const Heaviest& logic, const Heaviest& drawn) {
  if (logic.seconds < 0 || drawn.seconds < 0) {
    state.SkipWithError("the fight's script or globals could not be read");
    return;
  }
  state.SetIterationTime(logic.seconds + drawn.seconds);
  state.counters["logic_ms"] = logic.seconds * 1000;
  state.counters["drawn_ms"] = drawn.seconds * 1000;
  state.counters["drawn_frame"] = static_cast<double>(drawn.frame);
  state.counters["fight_frames"] = static_cast<double>(drawn.frames);
  state.counters["logic_budget_used"] = logic.seconds / kFrameBudget;
  state.counters["drawn_budget_used"] = drawn.seconds / kFrameBudget;
  const double copy = bench::frameCopySeconds();
  bench::reportFrameCopies(state, "drawn", drawn.seconds, copy);
  if (logic.frames != drawn.frames) state.SkipWithError("the two fights went apart");
  if (logic.seconds / kFrameBudget > kLogicShare || drawn.seconds / kFrameBudget > kDrawnShare)
    state.SkipWithError(
        ("over the frame budget (3 % for the logic, 12 % drawn, " +
         bench::msAndCopies(kFrameBudget * kDrawnShare, copy) + "): " + std::to_string(logic.seconds * 1000) +
         " ms and " + bench::msAndCopies(drawn.seconds, copy) + " in its heaviest frame (" +
         std::to_string(logic.frame) + ", " + std::to_string(drawn.frame) + " of " + std::to_string(drawn.frames) + ")")
            .c_str());
}

void BM_KingHeaviestFrame(benchmark::State& state) {
  for (auto _ : state) report(state, heaviestFrame(kKing, false), heaviestFrame(kKing, true));
}
BENCHMARK(BM_KingHeaviestFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

void BM_CheckersHeaviestFrame(benchmark::State& state) {
  for (auto _ : state) report(state, heaviestFrame(kCheckers, false), heaviestFrame(kCheckers, true));
}
BENCHMARK(BM_CheckersHeaviestFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace
