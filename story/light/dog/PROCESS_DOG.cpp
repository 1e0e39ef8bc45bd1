/*
 * Shows a sleeping dog in the middle of the room with its looping song, then waits for confirm to
 * fade out and restart the game. onCreate sets up the picture, song and caption; onStep runs two
 * counters in turn, `buffer` for the time when presses are ignored and restart_timer once a press
 * is taken.
 */
#include "story/light/dog/PROCESS_DOG.hpp"

#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/audio/music_streams.hpp"
#include "frame/input/input_queries.hpp"
#include "frame/language/localization.hpp"
#include "frame/startup/startup_scripts.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/doors/fades.hpp"
#include "save/files/room_ids.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(PROCESS_DOG);

namespace {

constexpr double kDeafFrames = 60;  // presses before this are ignored
constexpr double kFade = 0.02;
constexpr double kRestartAt = 200;
constexpr double kAnimation = 0.05;
constexpr double kLowestPitch = 0.9, kPitchRange = 0.1;

}  // namespace

void PROCESS_DOG::onCreate() {
  global().currentroom = scr_get_id_by_room_index(game().roomIndex());
  visible = true;
  sprite_index = game().sprites().find("spr_dog_sleep");
  image_xscale = 2;
  image_yscale = 2;
  image_speed = kAnimation;
  x = game().room().width / 2;
  y = game().room().height / 2;
  SONG_THAT_EMERGES_FROM_A_SLEEPING_DOG = snd_init("dogcheck.ogg");
  global().currentsong[0] = SONG_THAT_EMERGES_FROM_A_SLEEPING_DOG;
  // The pitch is drawn afresh at creation, between 0.9 and 1.0.
  global().currentsong[1] =
      mus_loop_ext(SONG_THAT_EMERGES_FROM_A_SLEEPING_DOG, 1, kLowestPitch + game().random().random(kPitchRange));
  // Set directly: the dog's caption shows even once the fixed caption holds.
  game().display().setCaption(scr_zq_get_lang_string("PROCESS_DOG_caption"));
}

void PROCESS_DOG::onStep() {
  buffer += 1;
  if (buffer < kDeafFrames) return;
  if (button1_p() && !start_timer) {
    game().world().create<obj_fadeout>(0, 0)->fadespeed = kFade;
    start_timer = true;
  }
  if (!start_timer) return;
  // Runs on the press's own step and on each one after it, so restart_timer is 1 at the press and
  // the equality test below is met just once, at 200.
  snd_free_all();
  restart_timer += 1;
  if (restart_timer == kRestartAt) game_restart_true();
}

void PROCESS_DOG::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, buffer);
  ENGINE_FIELD(v, restart_timer);
}

}  // namespace korvanith
