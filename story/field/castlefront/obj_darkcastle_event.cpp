/*
 * Plays the castle front scene from one step table that is built once and shared. onCreate sets
 * the two walkers moving and arms the step alarm; from then on onStep plays the table and turns
 * the instance held in r while rflip is 1. The table joins the steps of arrival() and
 * firstBattle(), and adds picture changes tied to pages of two talks. Its steps find their actors
 * through id fields such as s, so those must be filled first.
 */
#include "story/field/castlefront/obj_darkcastle_event.hpp"

#include <cmath>

#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/audio/music_streams.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/doors/fades.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "story/field/story_road.hpp"
#include "story/scene/beat.hpp"
#include "story/scene/scene_steps.hpp"

namespace korvanith {
namespace {

using Self = obj_darkcastle_event;

constexpr double kMarkerDepth = 6000;

}  // namespace

void obj_darkcastle_event::onCreate() {
  // Once plot has reached this point the object leaves before it touches the music, the player or
  // the markers.
  if (engine::rge(global().plot, story::kAtTheLegend)) {
    destroy();
    return;
  }
  snd_free_all();
  con = 1;
  global().interact = 1;
  walkUp();
  alarm[scene::kStepAlarm] = 60;
}

// Dava and Zared walk up from the road as markers; the player waits hidden.
void obj_darkcastle_event::walkUp() {
  engine::Game& g = game();
  obj_mainchara* p = g.world().first<obj_mainchara>();
  // With no player in the room, the markers line up on this object's own y.
  const double py = p ? p->y : y;
  if (p) p->visible = false;
  obj_marker* dava = scr_dark_marker(460, py + 60, g.sprites().get("spr_davau_dark"));
  obj_marker* zared = scr_dark_marker(520, py + 100, g.sprites().get("spr_zaredu_dark"));
  // Over the 60 steps of the alarm Dava rises 120 and Zared 180, so Zared, who starts 40 lower,
  // ends 20 higher.
  dava->setVspeed(-2);
  zared->setVspeed(-3);
  for (obj_marker* m : {dava, zared}) {
    m->image_speed = 0.1;
    m->depth = kMarkerDepth;
  }
  k = dava->id;
  s = zared->id;
}

const scene::Scene& obj_darkcastle_event::scene() {
  static const scene::Scene kScene = [] {
    scene::Scene all{arrival()};
    // firstBattle() returns its list by value, so its steps can be moved rather than copied.
    for (scene::Step& st : firstBattle()) all.steps.push_back(std::move(st));
    using namespace scene;
    const Actor zared = held(&Self::s);
    all.during = {
        // While the skipped legend's talk runs, Zared turns as it goes on.
        {30, {atPage(17, show(zared, "spr_zaredr_dark")), atPage(18, show(zared, "spr_zaredd_dark"))}},
        {38,
         {atPage(0, show(zared, "spr_zaredu_dark")), atPage(9, show(zared, "spr_zaredr_dark")),
          atPage(13, show(zared, "spr_zaredu_dark")), atPage(15, show(zared, "spr_zaredl_dark")),
          atPage(18, show(zared, "spr_zaredd_dark"))}},
    };
    return all;
  }();
  return kScene;
}

void obj_darkcastle_event::onStep() {
  playScene(scene());
  spin();
}

bool obj_darkcastle_event::legendSkipped(scene::Context&) {
  return engine::req(global().flag[flags::kLegendSkipped], 1);
}

void obj_darkcastle_event::keepCorner() {
  const engine::ViewSpec& view = game().room().view;
  xx = view.x;
  yy = view.y;
}

// The room keeps everything, pending alarms too, while the legend plays.
// The black fade belongs to this visit: it goes with the room's end.
void obj_darkcastle_event::leaveForTheLegend() {
  engine::Game& g = game();
  g.world().with<obj_fadeout>([](obj_fadeout& f) { f.destroy(); });
  g.world().create<obj_persistentfadein>(0, 0);
  g.gotoRoom("room_legend");
  // From here on, a newly created obj_darkcastle_event removes itself, as onCreate tests this same
  // value.
  global().plot = story::kAtTheLegend;
}

// The knocked-off stranger turns as he flies.
void obj_darkcastle_event::spin() {
  if (!engine::req(rflip, 1)) return;
  // Two degrees a step make a full turn in 180 steps.
  if (engine::Instance* hooded = game().world().find(r)) hooded->image_angle += 2;
}

void obj_darkcastle_event::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, con);
  ENGINE_FIELD(v, rflip);
  ENGINE_FIELD(v, k);
  ENGINE_FIELD(v, s);
  ENGINE_FIELD(v, r);
  ENGINE_FIELD(v, l);
  ENGINE_FIELD(v, r2);
  ENGINE_FIELD(v, r3);
  ENGINE_FIELD(v, xx);
  ENGINE_FIELD(v, yy);
  ENGINE_FIELD(v, siner);
  ENGINE_FIELD(v, maxamt);
}

ENGINE_REGISTER_OBJECT(obj_darkcastle_event);

}  // namespace korvanith
