/*
 * Ends a lost fight by silencing the sounds and picking the next room from the current one. The
 * losable fight takes a short path that only sets story state; the others store a picture of the
 * view and free the sounds first.
 */
#include "battle/damage/game_over.hpp"

#include "battle/battle_trace.hpp"
#include "engine/game.hpp"
#include "engine/gfx/graphics.hpp"
#include "frame/audio/music_streams.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"

namespace korvanith {
namespace {

constexpr const char* kLosableFight = "room_forest_fightzared";
constexpr const char* kAfterTheLosableFight = "room_forest_savepoint3";
constexpr const char* kGameOverRoom = "room_gameover";
constexpr const char* kPictureName = "screenshot";  // one picture, replaced at each game over

}  // namespace

void scr_gameover() {
  engine::Game& game = engine::Game::current();
  GameState& g = global();
  // Stopping comes before playing, or it would cut off the hurt sound too.
  snd_stop_all();
  snd_play("snd_hurt");
  if (game.roomName() == kLosableFight) {
    g.entrance = 0;
    g.tempflag[tempflags::kLostTheForestDuo] = 1;
    traceGameOver(kAfterTheLosableFight);
    game.gotoRoom(kAfterTheLosableFight);
    return;
  }
  // The picture is asked for before the room change, while the view is still the battle's. Without
  // graphics `screenshot` keeps its earlier value.
  if (engine::Graphics* gfx = game.graphics()) {
    const auto& view = game.room().view;
    g.screenshot = gfx->spriteFromPicture(0, 0, view.portW, view.portH, kPictureName);
  }
  snd_free_all();
  traceGameOver(kGameOverRoom);
  game.gotoRoom(kGameOverRoom);
}

}  // namespace korvanith
