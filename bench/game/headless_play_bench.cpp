// Headless scripted play, as the tests and the command line's runs play:
// the null renderer, whole stretches of play stepped as fast as they go,
// reported as multiples of real time (frames at 30 a second over the
// processor time they took). A battle: the party defends turn after turn and
// is kept unhurt, the soul weaving in the box. A field route: the player walks
// the first field from its south-west corner to its east door and back, the
// room's chase enemy taken out so that the walk stays in the field. And the
// command line's own run from a room, start included, in a process of its
// own: the rooms that cost the most a frame (the forest maze, the dancers,
// the battle test) for 30,000 frames each.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/boot.hpp"
#include "battle/battle_codes.hpp"
#include "battle/battle_state.hpp"
#include "battle/soul/soul_objects.hpp"
#include "bench/frame_copy.hpp"
#include "bench/game/quiet_run.hpp"
#include "engine/core/log.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/input/input.hpp"
#include "engine/runner/runner.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/encounters/obj_chaseenemy.hpp"
#include "tests/support/source_dir.hpp"

namespace {

using namespace korvanith;

constexpr double kRoomSpeed = 30;
constexpr int kConfirm = 'Z', kLeft = 37, kRight = 39, kUp = 38, kDown = 40;
constexpr int kWeave = 12;  // frames the soul holds each direction
constexpr int kLeg = 240;   // frames the walker holds each direction
constexpr long kPlayFrames = 6000;
constexpr int kRuns = 5;

std::unique_ptr<engine::Game> makeHeadless(const std::string& room, const char* saveName) {
  engine::setLogQuiet(true);
  engine::RunOptions o;
  o.headless = true;
  o.dataDir = KORVANITH_DATA_DIR;
  o.saveDir = (std::filesystem::temp_directory_path() / saveName).string();
  o.room = room;
  auto game = engine::makeGame(o, gameSetup(), false);
  game->start(game->roomOrder().find(room));
  return game;
}

// One frame of the battle's script: defend in the menus, weave in the box.
void battleFrame(engine::Game& game, long frame, bool& pressed) {
  engine::Input& input = *game.input();
  GameState& g = global();
  const bool menus = engine::req(g.myfight, myfight::kMenus) && engine::req(g.mnfight, mnfight::kPartySide);
  const bool soul = game.world().exists<obj_heart>();
  if (menus && !pressed) g.bmenucoord[bmenu::kButtons][static_cast<std::size_t>(battle().charturn)] = button::kDefend;
  input.setKey(kConfirm, menus && !pressed);
  pressed = menus && !pressed;
  const long leg = (frame / kWeave) % 4;
  input.setKey(kRight, soul && leg == 0);
  input.setKey(kDown, soul && leg == 1);
  input.setKey(kLeft, soul && leg == 2);
  input.setKey(kUp, soul && leg == 3);
  g.inv = std::max(g.inv, 2.0);
  game.step();
}

// One frame of the field route: east along the meadow, then back west.
void fieldFrame(engine::Game& game, long frame) {
  engine::Input& input = *game.input();
  const long leg = (frame / kLeg) % 4;
  input.setKey(kRight, leg == 0 || leg == 1);
  input.setKey(kUp, leg == 1);
  input.setKey(kLeft, leg == 2 || leg == 3);
  input.setKey(kDown, leg == 3);
  game.step();
}

void reportRealTime(benchmark::State& state, double bestSeconds) {
  state.SetIterationTime(bestSeconds);
  state.counters["times_real_time"] = static_cast<double>(kPlayFrames) / kRoomSpeed / bestSeconds;
  state.counters["us_per_frame"] = bestSeconds / static_cast<double>(kPlayFrames) * 1e6;
}

void BM_HeadlessBattlePlay(benchmark::State& state) {
  for (auto _ : state) {
    double best = -1;
    for (int run = 0; run < kRuns; ++run) {
      auto game = makeHeadless("room_battletest", "korvanith-play-bench");
      bool pressed = false;
      const double t0 = bench::threadSeconds();
      for (long f = 0; f < kPlayFrames; ++f) battleFrame(*game, f, pressed);
      const double seconds = bench::threadSeconds() - t0;
      if (best < 0 || seconds < best) best = seconds;
    }
    reportRealTime(state, best);
  }
}
BENCHMARK(BM_HeadlessBattlePlay)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

void BM_HeadlessFieldRoute(benchmark::State& state) {
  for (auto _ : state) {
    double best = -1;
    for (int run = 0; run < kRuns; ++run) {
      auto game = makeHeadless("room_field1", "korvanith-route-bench");
      game->world().with<obj_chaseenemy>([](obj_chaseenemy& e) { e.destroy(); });
      const double t0 = bench::threadSeconds();
      for (long f = 0; f < kPlayFrames; ++f) fieldFrame(*game, f);
      const double seconds = bench::threadSeconds() - t0;
      if (best < 0 || seconds < best) best = seconds;
      if (game->roomName() != "room_field1")
        state.SkipWithError(("the route left the field for " + game->roomName()).c_str());
    }
    reportRealTime(state, best);
  }
}
BENCHMARK(BM_HeadlessFieldRoute)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

// The game's program beside this benchmark's folder (build/bench/..).
std::filesystem::path gameProgram() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : self.parent_path().parent_path() / "korvanith";
}

constexpr long kRoomRunFrames = 30000;
constexpr int kRoomRuns = 3;
const char* const kCostlyRooms[] = {"room_forest_maze1", "room_forest_dancers1", "room_battletest"};

// `korvanith --headless --room R --frames 30000`, its processor time with
// the start; the least of a few runs counts.
void BM_HeadlessRunFromRoom(benchmark::State& state) {
  const std::string room = kCostlyRooms[state.range(0)];
  state.SetLabel(room);
  const std::filesystem::path saves = std::filesystem::temp_directory_path() / "korvanith-room-run-bench";
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("ALSOFT_DRIVERS", "null", 1);
  for (auto _ : state) {
    double best = -1;
    for (int run = 0; run < kRoomRuns; ++run) {
      std::filesystem::create_directories(saves);
      const double seconds =
          bench::processorSecondsOfQuietRun({gameProgram().string(), "--headless", "--room", room, "--frames",
                                             std::to_string(kRoomRunFrames), "--save-dir", saves.string()});
      std::filesystem::remove_all(saves);
      if (seconds < 0) {
        state.SkipWithError(("could not run " + gameProgram().string() + " --room " + room).c_str());
        return;
      }
      if (best < 0 || seconds < best) best = seconds;
    }
    state.SetIterationTime(best);
    state.counters["times_real_time"] = static_cast<double>(kRoomRunFrames) / kRoomSpeed / best;
    state.counters["processor_s"] = best;
  }
}
BENCHMARK(BM_HeadlessRunFromRoom)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace
