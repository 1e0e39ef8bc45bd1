// The heaviest turn of the regular enemies built so far: three diamond
// enemies, each attacking with its own dispatcher (diamond makers or rising
// diamonds, at the pace of three), in a whole battle: the scrolling
// background, the three enemies with their bubbles, the heroes, the panel,
// the darkened screen, the box, the soul weaving through the diamonds.
// The party defends turn after turn and is kept unhurt, and the automatic
// Zared misses, so the turns go on;
// frames of every phase count, the bullet phases most. One frame's logic
// (the null renderer) and one frame drawn by the software renderer, in the
// same run, against the frame budget of 1/30 s; a drawn frame over the
// budget is an error. The quickest of ten runs counts, in this thread's
// processor time, and the slowest single frame is reported beside it; the
// drawn frame also as a multiple of one memcpy of a 640 x 480 picture.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <string>

#include "app/boot.hpp"
#include "battle/battle_codes.hpp"
#include "battle/battle_state.hpp"
#include "battle/soul/soul_objects.hpp"
#include "battle/tables/encounter_table.hpp"
#include "bench/frame_copy.hpp"
#include "bench/game/drawn_setup.hpp"
#include "engine/core/log.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/input/input.hpp"
#include "engine/runner/runner.hpp"
#include "frame/state/game_state.hpp"
#include "tests/support/source_dir.hpp"

namespace {

using namespace korvanith;

constexpr double kFrameBudget = 1.0 / 30;
constexpr int kConfirm = 'Z', kLeft = 37, kRight = 39, kUp = 38, kDown = 40;
constexpr int kWeave = 12;      // frames the soul holds each direction
constexpr double kBattle = 90;  // an encounter number of no row, so the shipped ones stay as they are
constexpr int kRuns = 10, kRunFrames = 300;

struct EnemyBattle {
  std::unique_ptr<engine::Game> game;
  long frames = 0;
  bool pressed = false;

  // Defend in the menus, weave in the box, stay unhurt.
  void step() {
    engine::Input& input = *game->input();
    GameState& g = global();
    const bool menus = engine::req(g.myfight, myfight::kMenus) && engine::req(g.mnfight, mnfight::kPartySide);
    const bool soul = game->world().exists<obj_heart>();
    if (menus && !pressed) g.bmenucoord[bmenu::kButtons][static_cast<std::size_t>(battle().charturn)] = button::kDefend;
    input.setKey(kConfirm, menus && !pressed);
    pressed = menus && !pressed;
    const long leg = (frames / kWeave) % 4;
    input.setKey(kRight, soul && leg == 0);
    input.setKey(kDown, soul && leg == 1);
    input.setKey(kLeft, soul && leg == 2);
    input.setKey(kUp, soul && leg == 3);
    g.inv = std::max(g.inv, 2.0);
    // The automatic Zared misses them all, as after the act with Ziriru.
    for (double& miss : battle().automiss) miss = 1;
    game->step();
    ++frames;
  }
};

EnemyBattle makeEnemyBattle(bool software) {
  engine::setLogQuiet(true);
  engine::RunOptions o;
  o.headless = true;
  o.dataDir = KORVANITH_DATA_DIR;
  o.saveDir = (std::filesystem::temp_directory_path() / "korvanith-enemy-bench").string();
  o.room = "room_battletest";
  EnemyBattle b{engine::makeGame(o, bench::drawnGameSetup(), software)};
  EncounterTable table = encounterTable();
  EncounterRow row;
  row.number = kBattle;
  row.slots = {EncounterSlot{"obj_diamondenemy", 5, {480, 20}}, EncounterSlot{"obj_diamondenemy", 5, {500, 120}},
               EncounterSlot{"obj_diamondenemy", 5, {460, 220}}};
  table.rows[static_cast<int>(kBattle)] = row;
  setEncounterTable(table);
  global().encounterno = kBattle;
  b.game->start(b.game->roomOrder().find("room_battletest"));
  for (int f = 0; f < 60; ++f) b.step();
  return b;
}

double threadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Measured {
  double best = -1;    // seconds a frame in the quickest run
  double slowest = 0;  // the slowest single frame of all the runs
  double bullets = 0;  // bullets a frame, on average
  double enemies = 0;
};

Measured measure(bool software) {
  EnemyBattle b = makeEnemyBattle(software);
  Measured m;
  double count = 0;
  for (int run = 0; run < kRuns; ++run) {
    double seconds = 0;
    for (int f = 0; f < kRunFrames; ++f) {
      const double t0 = threadSeconds();
      b.step();
      const double took = threadSeconds() - t0;
      seconds += took;
      m.slowest = std::max(m.slowest, took);
      count += b.game->world().count<obj_bulletparent>();
    }
    if (m.best < 0 || seconds < m.best * kRunFrames) m.best = seconds / kRunFrames;
  }
  m.bullets = count / (kRuns * kRunFrames);
  m.enemies = global().monster[0] + global().monster[1] + global().monster[2];
  return m;
}

void BM_ThreeDiamondsOverWholeTurns(benchmark::State& state) {
  for (auto _ : state) {
    const Measured logic = measure(false), drawn = measure(true);
    state.SetIterationTime(logic.best + drawn.best);
    state.counters["logic_ms"] = logic.best * 1000;
    state.counters["drawn_ms"] = drawn.best * 1000;
    state.counters["logic_slowest_ms"] = logic.slowest * 1000;
    state.counters["drawn_slowest_ms"] = drawn.slowest * 1000;
    state.counters["drawn_budget_used"] = drawn.best / kFrameBudget;
    state.counters["bullets"] = logic.bullets;
    bench::reportFrameCopies(state, "drawn", drawn.best, bench::frameCopySeconds());
    if (logic.enemies != 3) state.SkipWithError("the three diamonds did not all stay in the battle");
    if (logic.bullets != drawn.bullets) state.SkipWithError("the two runs of the battle went apart");
    if (drawn.best > kFrameBudget)
      state.SkipWithError(("over the frame budget: " + std::to_string(drawn.best * 1000) + " ms a frame").c_str());
  }
}
BENCHMARK(BM_ThreeDiamondsOverWholeTurns)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace
