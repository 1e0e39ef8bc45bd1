#pragma once
// A battle for the frame benchmarks, stepped with the soul weaving round the
// box and the party kept unhurt, so that a bullet phase lasts as long as it
// is measured.
#include <memory>

#include "battle/battle_state.hpp"
#include "engine/game.hpp"
#include "engine/input/input.hpp"
#include "frame/state/game_state.hpp"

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

}  // namespace bullet_bench
