/*
 * Plays a short phone scene from a table of rows picked by con, which onStep hands to the scene
 * player every step. timer(1, 40) puts con at 1 and the step alarm then adds 1, so row 2 runs
 * after 40 frames and row 4 another 200 frames later. The one fact carried between those rows is
 * sndplay.
 */
#include "story/light/night/obj_darkphone_event.hpp"

#include "dialogue/dialogue_scripts.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/state/game_state.hpp"
#include "story/scene/beat.hpp"
#include "story/scene/scene_steps.hpp"

namespace korvanith {
namespace {

using Self = obj_darkphone_event;
constexpr double kMenuActionWaits = 6;  // the dark-world menu frees the player once no box is left

}  // namespace

void obj_darkphone_event::onCreate() {
  con = 0;
  global().interact = 1;
}

const scene::Scene& obj_darkphone_event::ring() {
  using namespace scene;
  static const Scene kRing{{
                               {0, {}, timer(1, 40)},
                               {2,
                                {does<Self>([](Self& p) {
                                   GameState& g = global();
                                   // A song that is already silent is left alone and sndplay stays
                                   // 0, so row 4 resumes only what was paused here.
                                   if (snd_is_playing(g.currentsong[1])) {
                                     snd_pause(g.currentsong[1]);
                                     p.sndplay = 1;
                                   }
                                 }),
                                 sound("snd_phone_ring")},
                                timer(3, 200)},
                               {4,
                                {closeBoxNow(), does<Self>([](Self& p) {
                                   snd_stop("snd_phone_ring");
                                   GameState& g = global();
                                   if (engine::truthy(p.sndplay)) snd_resume(g.currentsong[1]);
                                   fillBeat({lines(voices::kept, 0, {"obj_darkphone_event_4_0"})});
                                   d_make();
                                   g.interact = kMenuActionWaits;
                                   // The line opened above is still on screen when this object
                                   // goes, so the player cannot be freed from here; the value left
                                   // in interact sees to that.
                                   p.destroy();
                                 })},
                                stay()},
                           },
                           {{1, {holdPlayer()}}}};
  return kRing;
}

void obj_darkphone_event::onStep() { playScene(ring()); }

void obj_darkphone_event::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, con);
  ENGINE_FIELD(v, sndplay);
}

ENGINE_REGISTER_OBJECT(obj_darkphone_event);

}  // namespace korvanith
