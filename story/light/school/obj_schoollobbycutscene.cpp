#include "story/light/school/obj_schoollobbycutscene.hpp"

#include "dialogue/writer/obj_writer.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/audio/music_streams.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/camera/camera_view.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "story/scene/scene_steps.hpp"

namespace korvanith {
namespace {

constexpr double kArrival = 1;
constexpr double kArrivalBelowPlot = 2;
constexpr double kEveningPlot = 250;
constexpr double kFromTheNextRoom = 2;  // entrance 2: back through a B door
constexpr double kSunsetAlpha = 0.4, kSunsetDepth = 2000;
constexpr double kCameraJump = 40;

}  // namespace

void obj_schoollobbycutscene::onCreate() {
  engine::Game& g = game();
  GameState& s = global();
  con = 0;
  type = 0;
  if (engine::req(s.entrance, kFromTheNextRoom)) s.facing = 0;
  if (engine::rge(s.plot, kEveningPlot)) {
    obj_marker* light = scr_marker(0, 0, g.sprites().get("spr_schoollobby_sunset"));
    light->image_alpha = kSunsetAlpha;
    light->depth = kSunsetDepth;
    sunset = light->id;
    if (!snd_is_playing(s.currentsong[1])) {
      s.currentsong[0] = snd_init("mus_birdnoise.ogg");
      s.currentsong[1] = mus_loop_ext(s.currentsong[0], 0.6, 0.7);
    }
  }
  if (engine::rlt(s.plot, kArrivalBelowPlot)) {
    type = kArrival;
    s.interact = 1;
    obj_marker* pair = scr_marker(460, 360, g.sprites().get("spr_dorodo_handhold_u"));
    pair->depth = 10000;
    pair->setVspeed(-2);
    pair->image_speed = 0.2;
    dorodo = pair->id;
    con = 1;
    alarm[scene::kStepAlarm] = 2;
  }
}

// The morning arrival: each row waits its frames from the one before.
const scene::Scene& obj_schoollobbycutscene::arrival() {
  using namespace scene;
  using Self = obj_schoollobbycutscene;
  const Actor her = held(&Self::dorodo);
  const Actor him = held(&Self::dava);
  const Action noWriters =
      does<Self>([](Self& s) { s.game().world().with<obj_writer>([](obj_writer& w) { w.destroy(); }); });
  static const Scene kArrivalScene{{
      {2, {does(&Self::cameraUp)}, timer(3, 83)},
      {4, {halt(her)}, timer(5, 40)},
      {6, {show(her, "spr_dorodo_hug"), halt(her)}, timer(7, 20)},
      {8,
       {noWriters, does<Self>([](Self& s) {
          if (engine::Instance* d = s.game().world().find(s.dorodo)) d->image_index = 1;
        })},
       timer(9, 5)},
      {10,
       {does<Self>([](Self& s) {
         if (engine::Instance* d = s.game().world().find(s.dorodo)) d->image_index = 2;
       })},
       timer(11, 55)},
      {12, {noWriters, animate(her, -0.2)}, timer(13, 10)},
      {14, {show(her, "spr_dorodo_d"), halt(her), does(&Self::davaStepsOut)}, timer(15, 20)},
      {16,
       {show(her, "spr_dorodo_l"), pan(-3, 0, 118), show(him, "spr_daval"), animate(him, 0.25), motion(him, -3, 0)},
       timer(17, 30)},
      {18, {show(her, "spr_dorodo_r"), motion(her, 2, 0), animate(her, 0.2)}, timer(19, 78)},
      {20, {fadeOut(0.02)}, timer(21, 10)},
      {22, {halt(him), show(him, "spr_davau"), motion(him, 0, -0.5)}, timer(23, 40)},
      {24, {freeSongs()}, timer(25, 1)},
      {26, {fadeIntoNextRoom(), gotoRoom("room_rezoreclass")}, stay()},
  }};
  return kArrivalScene;
}

void obj_schoollobbycutscene::onStep() {
  if (engine::req(type, kArrival)) {
    // Held and hidden throughout: the player is made after the scene, and
    // Dava is the marker that Dorodo leads.
    global().interact = 1;
    if (auto* p = game().world().first<obj_mainchara>()) p->visible = false;
    playScene(arrival());
  }
}

void obj_schoollobbycutscene::cameraUp() {
  engine::Game& g = game();
  if (auto* p = g.world().first<obj_mainchara>()) p->cutscene = 1;
  engine::RoomState& room = g.room();
  room.viewFollowHeld = true;
  room.view.y -= kCameraJump;
  scr_pan(0, -1, 20);
}

void obj_schoollobbycutscene::davaStepsOut() {
  engine::Instance* her = game().world().find(dorodo);
  if (!her) return;
  obj_marker* him = scr_marker(her->x + 4, her->y + 21, game().sprites().get("spr_davau"));
  scr_depth(*him);
  dava = him->id;
}

void obj_schoollobbycutscene::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, con);
  ENGINE_FIELD(v, type);
  ENGINE_FIELD(v, dorodo);
  ENGINE_FIELD(v, dava);
  ENGINE_FIELD(v, sunset);
}

ENGINE_REGISTER_OBJECT(obj_schoollobbycutscene);

}  // namespace korvanith
