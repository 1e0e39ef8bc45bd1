// One battle frame with three enemies and the whole display (the scrolling
// background, the panel and its text, the heroes, the enemies), headless
// with the software renderer, against the frame budget of 1/30 s: in the
// command menus, and averaged over whole turns (bars, bubbles, bullets),
// the party defending and kept unhurt, so that the turns go on.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "app/boot.hpp"
#include "battle/battle_codes.hpp"
#include "battle/battle_state.hpp"
#include "battle/obj_battlecontroller.hpp"
#include "battle/soul/soul_objects.hpp"
#include "battle/tables/encounter_table.hpp"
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
constexpr int kConfirm = 'Z';

std::unique_ptr<engine::Game> makeBattle() {
  engine::setLogQuiet(true);
  engine::RunOptions o;
  o.headless = true;
  o.dataDir = KORVANITH_DATA_DIR;
  o.saveDir = (std::filesystem::temp_directory_path() / "korvanith-battle-bench").string();
  o.room = "room_battletest";
  auto game = engine::makeGame(o, gameSetup(), true);
  // Encounter 1 with a third placeholder, in the trio's places.
  EncounterTable table = encounterTable();
  EncounterRow& row = table.rows[1];
  row.slots = {EncounterSlot{"obj_placeholderenemy", 1, {480, 20}},
               EncounterSlot{"obj_placeholderenemy", 1, {500, 120}},
               EncounterSlot{"obj_placeholderenemy", 1, {460, 220}}};
  setEncounterTable(table);
  game->start(game->roomOrder().find("room_battletest"));
  for (int i = 0; i < 20; ++i) game->step();  // the panel open, its line typed
  return game;
}

void reportBudget(benchmark::State& state, double seconds) {
  const double perFrame = seconds / static_cast<double>(state.iterations());
  state.counters["ms_per_frame"] = perFrame * 1000;
  state.counters["budget_used"] = perFrame / kFrameBudget;
}

void BM_BattleFrameInTheMenus(benchmark::State& state) {
  auto game = makeBattle();
  double seconds = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    game->step();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  reportBudget(state, seconds);
}
BENCHMARK(BM_BattleFrameInTheMenus)->Unit(benchmark::kMillisecond);

void BM_BattleFrameOverWholeTurns(benchmark::State& state) {
  auto game = makeBattle();
  double seconds = 0;
  bool pressed = false;
  double turns = 0;
  for (auto _ : state) {
    // Every member defends at once, so turn follows turn.
    GameState& g = global();
    const bool menus = engine::req(g.myfight, myfight::kMenus) && engine::req(g.mnfight, mnfight::kPartySide);
    if (menus && !pressed) {
      g.bmenucoord[bmenu::kButtons][static_cast<std::size_t>(battle().charturn)] = button::kDefend;
      turns += 1;
    }
    game->input()->setKey(kConfirm, menus && !pressed);
    // The party is kept unhurt, so that it lasts.
    g.inv = std::max(g.inv, 2.0);
    pressed = menus && !pressed;
    const auto t0 = std::chrono::steady_clock::now();
    game->step();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  reportBudget(state, seconds);
  state.counters["turns"] = turns;
}
BENCHMARK(BM_BattleFrameOverWholeTurns)->Unit(benchmark::kMillisecond)->Iterations(2000);

}  // namespace
