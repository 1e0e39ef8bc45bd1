// The field rooms with the most tiles, each walked for a while (east, then
// south, then west), one frame's logic (the null renderer) and one frame drawn
// by the software renderer against the frame budget of 1/30 s; the heaviest
// room counts, and a drawn frame over 12 % of the budget is an error. The quickest of a few runs counts, in this
// thread's processor time; the drawn frame is also given as a multiple of one memcpy of a 640 x 480 picture measured in
// the same run.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/boot.hpp"
#include "bench/frame_copy.hpp"
#include "bench/game/drawn_setup.hpp"
#include "engine/core/log.hpp"
#include "engine/game.hpp"
#include "engine/input/input.hpp"
#include "engine/runner/runner.hpp"
#include "overworld/encounters/obj_chaseenemy.hpp"
#include "tests/support/source_dir.hpp"

namespace {

using namespace korvanith;

constexpr double kFrameBudget = 1.0 / 30;
constexpr double kDrawnShare = 0.12;
constexpr int kLeft = 37, kRight = 39, kDown = 40;
constexpr int kLeg = 60;  // frames the walker holds each direction
constexpr int kRuns = 5, kRunFrames = 180;
// Each area's most dressed room, and the two small rooms under a doubling
// view with the most characters.
const std::vector<std::string> kRooms = {
    "room_field1",      "room_field_maze",         "room_field3",      "room_town_south",
    "room_schoollobby", "room_castle_town",        "room_town_north",  "room_cc_throneroom",
    "room_dark_chase1", "room_forest_castlefront", "room_rezoreclass", "room_flowershop_1f"};

// Seconds a frame in the quickest run of walking the room.
double walk(const std::string& room, bool software) {
  engine::setLogQuiet(true);
  engine::RunOptions o;
  o.headless = true;
  o.dataDir = KORVANITH_DATA_DIR;
  o.saveDir = (std::filesystem::temp_directory_path() / "korvanith-field-bench").string();
  o.room = room;
  auto game = engine::makeGame(o, bench::drawnGameSetup(), software);
  game->start(game->roomOrder().find(room));
  game->world().with<obj_chaseenemy>([](obj_chaseenemy& e) { e.destroy(); });
  for (int f = 0; f < 10; ++f) game->step();
  double best = -1;
  long frame = 0;
  for (int run = 0; run < kRuns; ++run) {
    double seconds = 0;
    for (int f = 0; f < kRunFrames; ++f, ++frame) {
      const long leg = (frame / kLeg) % 3;
      game->input()->setKey(kRight, leg == 0);
      game->input()->setKey(kDown, leg == 1);
      game->input()->setKey(kLeft, leg == 2);
      const double t0 = bench::threadSeconds();
      game->step();
      seconds += bench::threadSeconds() - t0;
    }
    if (best < 0 || seconds < best) best = seconds;
  }
  return best / kRunFrames;
}

void BM_HeaviestFieldRoom(benchmark::State& state) {
  for (auto _ : state) {
    double logic = 0, drawn = 0;
    std::string heaviest;
    const double copy = bench::frameCopySeconds();
    for (const std::string& room : kRooms) {
      const double l = walk(room, false), d = walk(room, true);
      // Each room's drawn frame, so that a room under the goal shows how far.
      bench::reportFrameCopies(state, room.c_str(), d, copy);
      logic = std::max(logic, l);
      if (d > drawn) {
        drawn = d;
        heaviest = room;
      }
    }
    state.SetIterationTime(logic + drawn);
    state.SetLabel(heaviest);
    state.counters["logic_ms"] = logic * 1000;
    state.counters["drawn_ms"] = drawn * 1000;
    state.counters["logic_budget_used"] = logic / kFrameBudget;
    state.counters["drawn_budget_used"] = drawn / kFrameBudget;
    bench::reportFrameCopies(state, "drawn", drawn, copy);
    if (drawn / kFrameBudget > kDrawnShare)
      state.SkipWithError(("over the frame budget (12 % drawn, " +
                           bench::msAndCopies(kFrameBudget * kDrawnShare, copy) +
                           "): " + bench::msAndCopies(drawn, copy) + " a frame in " + heaviest)
                              .c_str());
  }
}
BENCHMARK(BM_HeaviestFieldRoom)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace
