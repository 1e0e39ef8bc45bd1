/*
 * Gives puzzle objects one-call access to the click, the player's confirm buffer and the shake,
 * all through the running game and with no instance passed in.
 */
#include "overworld/puzzles/puzzle_common.hpp"

#include "engine/game.hpp"
#include "frame/audio/sound_effects.hpp"
#include "overworld/camera/obj_shake.hpp"
#include "overworld/player/obj_mainchara.hpp"

namespace korvanith {

void lockPlayerConfirm(double frames) {
  engine::Game::current().world().with<obj_mainchara>([frames](obj_mainchara& p) { p.onebuffer = frames; });
}

void puzzleClick() { snd_play(kPuzzleClickSound); }

void puzzleShake() { engine::Game::current().world().create<obj_shake>(0, 0); }

}  // namespace korvanith
