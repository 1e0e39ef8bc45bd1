#pragma once
// A battle for the frame benchmarks, stepped with the soul weaving round the
// box and the party kept unhurt, so that a bullet phase lasts as long as it
// is measured.
#include <filesystem>
#include <memory>

#include "app/boot.hpp"
#include "battle/battle_codes.hpp"
#include "battle/battle_state.hpp"
#include "battle/patterns/obj_dbulletcontroller.hpp"
#include "battle/soul/soul_objects.hpp"
#include "bench/game/drawn_setup.hpp"
#include "engine/core/log.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/input/input.hpp"
#include "engine/runner/runner.hpp"
#include "frame/state/game_state.hpp"
#include "tests/support/source_dir.hpp"

namespace bullet_bench {

inline constexpr int kConfirm = 'Z', kLeft = 37, kRight = 39, kUp = 38, kDown = 40;
inline constexpr int kWeave = 12;  // frames the soul holds each direction

struct WeavingBattle {
  std::unique_ptr<engine::Game> game;
  long frames = 0;

  void step() {
    engine::Input& input = *game->input();
    const long leg = (frames / kWeave) % 4;
    input.setKey(kRight, leg == 0);
    input.setKey(kDown, leg == 1);
    input.setKey(kLeft, leg == 2);
    input.setKey(kUp, leg == 3);
    korvanith::global().inv = 2;
    korvanith::battle().turntimer = 999;
    game->step();
    ++frames;
  }
};

inline constexpr const char* kBattleRoom = "room_battletest";

// The battle test room's game, headless and quiet, with its saves in
// `saveFolder` of the temporary area; not started yet, so that a benchmark
// can set its encounter first.
inline WeavingBattle battleRoomGame(const char* saveFolder, bool software) {
  engine::setLogQuiet(true);
  engine::RunOptions o;
  o.headless = true;
  o.dataDir = KORVANITH_DATA_DIR;
  o.saveDir = (std::filesystem::temp_directory_path() / saveFolder).string();
  o.room = kBattleRoom;
  return WeavingBattle{engine::makeGame(o, bench::drawnGameSetup(), software)};
}

// Starts the room's battle and has the party defend until the first bullet
// phase, for at most `mostFrames` frames; whether that phase came.
inline bool defendUntilTheFirstBulletPhase(WeavingBattle& b, int mostFrames) {
  using namespace korvanith;
  b.game->start(b.game->roomOrder().find(kBattleRoom));
  engine::World& world = b.game->world();
  bool pressed = false;
  for (int f = 0; f < mostFrames && !world.exists<obj_dbulletcontroller>(); ++f) {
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
  return world.exists<obj_dbulletcontroller>();
}

}  // namespace bullet_bench
