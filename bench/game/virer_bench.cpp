// The heaviest frame of the chapter's heaviest fight: the Virer's battle
// (encounter 25, with the carousel backdrop turning behind it) in a bullet
// phase where every one of its patterns but the finale runs at once (the
// finale takes the box away), so that every kind of its bullets is on
// screen together: bombs of every suit and their bursts, spade rings,
// portals, both carousels, the scythe cross with its blade, dark clubs
// and rising diamonds, while the soul weaves round the box.
// One frame's logic (the null renderer) and one frame drawn by the
// software renderer, against the frame budget (bench/game/bullet_frame_timing.hpp).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "app/boot.hpp"
#include "battle/battle_codes.hpp"
#include "battle/battle_state.hpp"
#include "battle/patterns/obj_dbulletcontroller.hpp"
#include "battle/soul/soul_objects.hpp"
#include "bench/game/bullet_frame_timing.hpp"
#include "bench/game/drawn_setup.hpp"
#include "bench/game/weaving_battle.hpp"
#include "bosses/virer/virer_boss.hpp"
#include "engine/core/log.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/input/input.hpp"
#include "engine/runner/runner.hpp"
#include "frame/state/game_state.hpp"
#include "tests/support/source_dir.hpp"

namespace {

using namespace korvanith;

// Every pattern the Virer asks for, but its finale.
constexpr double kEveryPattern[] = {46, 48, 49, 50, 61, 62, 65, 68, 70, 71, 72, 73, 74, 76};
constexpr int kFillUp = 300;  // frames for the screen to fill before measuring

using VirerBattle = bullet_bench::WeavingBattle;
using bullet_bench::kConfirm;

// The party defends until the Virer's first bullet phase; then every
// pattern runs beside its first attack.
VirerBattle makeVirerBattle(bool software, bool reducedFlashing) {
  engine::setLogQuiet(true);
  engine::RunOptions o;
  o.headless = true;
  o.dataDir = KORVANITH_DATA_DIR;
  o.saveDir = (std::filesystem::temp_directory_path() / "korvanith-virer-bench").string();
  o.room = "room_battletest";
  VirerBattle b{engine::makeGame(o, bench::drawnGameSetup(), software)};
  global().encounterno = virer::kEncounter;
  global().flag[virer::kReducedFlashing] = reducedFlashing ? 1 : 0;
  b.game->start(b.game->roomOrder().find("room_battletest"));
  engine::World& world = b.game->world();
  bool pressed = false;
  for (int f = 0; f < 4000 && !world.exists<obj_dbulletcontroller>(); ++f) {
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
  if (!world.exists<obj_dbulletcontroller>()) return b;
  const obj_dbulletcontroller* first = world.first<obj_dbulletcontroller>();
  const double x = first->x, y = first->y, damage = first->damage;
  for (double type : kEveryPattern) {
    auto* d = world.create<obj_dbulletcontroller>(x, y);
    d->type = type;
    d->damage = damage;
    d->target = 3;
    d->virer = 1;
  }
  for (int f = 0; f < kFillUp; ++f) b.step();
  return b;
}

bullet_bench::Measured measure(bool software, bool reducedFlashing) {
  VirerBattle b = makeVirerBattle(software, reducedFlashing);
  if (!b.game->world().exists<obj_dbulletcontroller>()) return {};
  return bullet_bench::measureRuns([&b] { b.step(); },
                                   [&b] { return static_cast<double>(b.game->world().count<obj_bulletparent>()); });
}

// The same battle once with the null renderer and once drawn, one after
// the other: the game's globals are one per process. The argument is the
// reduced-flashing setting: 1 leaves the carousel's strips out.
void BM_VirerHeaviestFrame(benchmark::State& state) {
  const bool reduced = state.range(0) == 1;
  for (auto _ : state) {
    const bullet_bench::Measured logic = measure(false, reduced), drawn = measure(true, reduced);
    bullet_bench::report(state, logic, drawn);
  }
}
BENCHMARK(BM_VirerHeaviestFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace
