// One battle frame with three enemies and the whole display (the scrolling
// background, the panel and its text, the heroes, the enemies), headless
// with the software renderer, against the frame budget of 1/30 s: in the
// command menus (at most 60 copies of the picture, else an error), and
// averaged over whole turns (bars, bubbles, bullets), the party defending
// and kept unhurt, so that the turns go on.
//
// And the heaviest frame of the first boss's bike: its loop along the
// screen's edges, turned at every corner (its mask turns with it), firing a
// spade at the soul every 10 frames that speeds up as it flies. Every frame
// of the ride is timed, in runs of the same battle (the same seed and
// keys), by this thread's processor time; a frame's time is the quickest of
// its runs, and the heaviest of those counts: its logic (the null renderer)
// must stay under 3 % of the frame budget and its drawn frame (the
// software renderer) under 12 %, else the run is reported as an error.
// Drawn figures are also given as multiples of one memcpy of a 640 x 480
// picture, measured in the same run, which compare across machines.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <vector>

#include "app/boot.hpp"
#include "battle/battle_codes.hpp"
#include "battle/battle_state.hpp"
#include "battle/obj_battlecontroller.hpp"
#include "battle/soul/soul_objects.hpp"
#include "battle/tables/encounter_table.hpp"
#include "bench/frame_copy.hpp"
#include "bench/game/drawn_setup.hpp"
#include "bench/game/heaviest_frame.hpp"
#include "bosses/dadodi/dadodi_bosses.hpp"
#include "dialogue/writer/obj_writer.hpp"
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
using bench::threadSeconds;

bool anyTextUp(engine::Game& game) { return game.world().exists<obj_writer>(); }

std::unique_ptr<engine::Game> makeBattle() {
  engine::setLogQuiet(true);
  engine::RunOptions o;
  o.headless = true;
  o.dataDir = KORVANITH_DATA_DIR;
  o.saveDir = (std::filesystem::temp_directory_path() / "korvanith-battle-bench").string();
  o.room = "room_battletest";
  auto game = engine::makeGame(o, bench::drawnGameSetup(), true);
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

// A frame in the menus may cost at most this many copies of the picture.
constexpr double kMenusFrameCopies = 60;

// Frames are timed in this thread's processor time, as the copy is, so that
// what others take from a loaded machine counts in neither.
double reportBudget(benchmark::State& state, double seconds) {
  const double perFrame = seconds / static_cast<double>(state.iterations());
  state.counters["ms_per_frame"] = perFrame * 1000;
  state.counters["budget_used"] = perFrame / kFrameBudget;
  const double copies = perFrame / bench::frameCopySeconds();
  state.counters["frame_frame_copies"] = copies;
  return copies;
}

void BM_BattleFrameInTheMenus(benchmark::State& state) {
  auto game = makeBattle();
  double seconds = 0;
  for (auto _ : state) {
    const double t0 = threadSeconds();
    game->step();
    seconds += threadSeconds() - t0;
  }
  const double copies = reportBudget(state, seconds);
  state.counters["frame_copies_goal"] = kMenusFrameCopies;
  if (copies > kMenusFrameCopies)
    state.SkipWithError(("over its goal: " + std::to_string(copies) + " copies of the picture a frame in the menus, " +
                         std::to_string(kMenusFrameCopies) + " at most")
                            .c_str());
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
    const double t0 = threadSeconds();
    game->step();
    seconds += threadSeconds() - t0;
  }
  reportBudget(state, seconds);
  state.counters["turns"] = turns;
}
BENCHMARK(BM_BattleFrameOverWholeTurns)->Unit(benchmark::kMillisecond)->Iterations(2000);

// ---- the bike's heaviest frame

constexpr double kFirstBoss = 2;
constexpr int kRideRuns = 10;

// The first boss from the battle-test room, the party defending and kept
// unhurt, until his first ride is made; that ride is turned into the loop.
std::unique_ptr<engine::Game> makeBikeBattle(bool software) {
  engine::setLogQuiet(true);
  engine::RunOptions o;
  o.headless = true;
  o.dataDir = KORVANITH_DATA_DIR;
  o.saveDir = (std::filesystem::temp_directory_path() / "korvanith-bike-bench").string();
  o.room = "room_battletest";
  auto game = engine::makeGame(o, bench::drawnGameSetup(), software);
  setEncounterTable(encounterTable());
  global().encounterno = kFirstBoss;
  game->start(game->roomOrder().find("room_battletest"));
  bool pressed = false;
  for (int f = 0; f < 3000 && !game->world().exists<obj_dadodibike>(); ++f) {
    GameState& g = global();
    const bool menus = engine::req(g.myfight, myfight::kMenus) && engine::req(g.mnfight, mnfight::kPartySide);
    if (menus && !pressed) g.bmenucoord[bmenu::kButtons][static_cast<std::size_t>(battle().charturn)] = button::kDefend;
    game->input()->setKey(kConfirm, (menus || anyTextUp(*game)) && !pressed);
    pressed = !pressed;
    g.inv = 2;
    game->step();
  }
  game->input()->setKey(kConfirm, false);
  if (obj_dadodibike* bike = game->world().first<obj_dadodibike>()) {
    bike->racecon = 0;
    bike->lcon = 1;
  }
  return game;
}

// Each frame of the ride, in seconds of this thread; empty when no ride came.
std::vector<double> timeTheRide(bool software) {
  auto game = makeBikeBattle(software);
  std::vector<double> frames;
  while (game->world().exists<obj_dadodibike>() && frames.size() < 1000) {
    global().inv = 2;
    const double t0 = threadSeconds();
    game->step();
    frames.push_back(threadSeconds() - t0);
  }
  return frames;
}

void BM_BikeLoopHeaviestFrame(benchmark::State& state) {
  for (auto _ : state) {
    auto ride = [](bool software) {
      return heaviest_frame::heaviestOf(kRideRuns, [software] { return timeTheRide(software); });
    };
    heaviest_frame::report(state, ride(false), ride(true), "the first boss never rode");
  }
}
BENCHMARK(BM_BikeLoopHeaviestFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace
