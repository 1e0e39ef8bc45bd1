// The heaviest attack pattern of the build, the block grid (26: with one
// enemy in battle, up to 14 blocks at once, each fading in and sped up by
// its friction; the rising diamonds of 73 reach as many, in smaller
// sprites), in a whole battle: the scrolling background, a placeholder
// enemy, the heroes, the panel, the darkened screen, the box, the soul
// weaving through the blocks and its graze box.
// One frame's logic (the null renderer) and one frame drawn by the software
// renderer, in the same run, against the frame budget of 1/30 s: the logic
// must stay under 3 % of it and the drawn frame under 12 %; a run over either
// is reported as an error. Run it on a quiet machine: the quickest of ten
// runs of 200 frames counts, in this thread's processor time. Both are also
// given as multiples of one memcpy of a 640 x 480 picture measured in the same
// run, which compare across machines.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/boot.hpp"
#include "battle/battle_codes.hpp"
#include "battle/battle_state.hpp"
#include "battle/patterns/obj_dbulletcontroller.hpp"
#include "battle/soul/soul_objects.hpp"
#include "battle/tables/encounter_table.hpp"
#include "bench/game/bullet_frame_timing.hpp"
#include "bench/game/drawn_setup.hpp"
#include "bench/game/weaving_battle.hpp"
#include "engine/core/log.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/input/input.hpp"
#include "engine/runner/runner.hpp"
#include "frame/state/game_state.hpp"
#include "tests/support/source_dir.hpp"

namespace {

using namespace korvanith;

constexpr double kHeaviestPattern = 26;

using PatternBattle = bullet_bench::WeavingBattle;
using bullet_bench::kConfirm;

// Encounter 1 with one placeholder (the grid comes fastest against one
// enemy), the party defending until the first bullet phase; its dispatcher
// is given the heaviest pattern, and the blocks are let fill the screen.
PatternBattle makePatternBattle(bool software) {
  engine::setLogQuiet(true);
  engine::RunOptions o;
  o.headless = true;
  o.dataDir = KORVANITH_DATA_DIR;
  o.saveDir = (std::filesystem::temp_directory_path() / "korvanith-pattern-bench").string();
  o.room = "room_battletest";
  PatternBattle b{engine::makeGame(o, bench::drawnGameSetup(), software)};
  EncounterTable table = encounterTable();
  table.rows[1].slots = {EncounterSlot{"obj_placeholderenemy", 1, {500, 120}}};
  setEncounterTable(table);
  b.game->start(b.game->roomOrder().find("room_battletest"));
  engine::World& world = b.game->world();
  bool pressed = false;
  for (int f = 0; f < 2000 && !world.exists<obj_dbulletcontroller>(); ++f) {
    const GameState& g = global();
    const bool menus = engine::req(g.myfight, myfight::kMenus) && engine::req(g.mnfight, mnfight::kPartySide);
    if (menus && !pressed)
      global().bmenucoord[bmenu::kButtons][static_cast<std::size_t>(battle().charturn)] = button::kDefend;
    b.game->input()->setKey(kConfirm, (menus || !world.exists<obj_heart>()) && !pressed);
    pressed = !pressed;
    global().inv = 2;
    b.game->step();
  }
  b.game->input()->setKey(kConfirm, false);
  world.with<obj_dbulletcontroller>([](obj_dbulletcontroller& d) { d.type = kHeaviestPattern; });
  for (int f = 0; f < 300; ++f) b.step();
  return b;
}

bullet_bench::Measured measure(bool software) {
  PatternBattle b = makePatternBattle(software);
  if (!b.game->world().exists<obj_dbulletcontroller>()) return {};
  return bullet_bench::measureRuns([&b] { b.step(); },
                                   [&b] { return static_cast<double>(b.game->world().count<obj_bulletparent>()); });
}

// The same battle (the same seed and keys) once with the null renderer and
// once drawn, one after the other: the game's globals are one per process,
// so two games cannot step side by side.
void BM_HeaviestPattern(benchmark::State& state) {
  for (auto _ : state) {
    const bullet_bench::Measured logic = measure(false), drawn = measure(true);
    bullet_bench::report(state, logic, drawn);
  }
}
BENCHMARK(BM_HeaviestPattern)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace
