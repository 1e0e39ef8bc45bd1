/*
 * Plays the scene that opens the chase: the player reaches Zared, two spades are thrown at her,
 * she bolts and he is set running. onCreate decides whether the scene is still due and places the
 * first marker; after that onStep plays the chase() table by `con` and then sees to the
 * after-images. The table calls throwSpades before launchSpades, which needs the ids in `b` and
 * the angles in `bdir` that the throw stored.
 */
#include "story/field/chase/obj_dadodichaseevent.hpp"

#include <algorithm>

#include "battle/display/effects.hpp"
#include "engine/core/geometry.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/audio/music_streams.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/camera/obj_panner.hpp"
#include "overworld/hazards/spademaker/obj_overworld_spademaker.hpp"
#include "overworld/player/facing.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "story/field/story_road.hpp"
#include "story/scene/beat.hpp"
#include "story/scene/scene_steps.hpp"

namespace korvanith {
namespace {

using Self = obj_dadodichaseevent;

constexpr double kHiddenTiles = 99999;
constexpr double kZaredX = 1200, kZaredY = 760, kZaredDepth = 500000;
constexpr double kCatchUpX = 1060;
constexpr double kDadodiX = 1150, kDadodiY = 370;
constexpr double kAfterimageAlpha = 0.6;

}  // namespace

void obj_dadodichaseevent::onCreate() {
  engine::Game& g = game();
  // The marks of the floor show only in the spade maker's dark, every visit.
  if (engine::TileLayer* layer = g.room().tileLayer(kHiddenTiles)) layer->alpha = 0;
  // From this plot on the object goes at once, but the layer above has been hidden by then.
  if (engine::rge(global().plot, story::kChaseOver)) {
    destroy();
    return;
  }
  con = 1;
  obj_marker* z = scr_dark_marker(kZaredX, kZaredY, g.sprites().get("spr_zaredu_dark"));
  z->depth = kZaredDepth;
  zared = z->id;
}

// The chase, step by step: caught up (1), Zared talks (3), Dadodi throws
// (8 to 10), she leaps clear (12 to 15.2), talks and runs (16, 17).
const scene::Scene& obj_dadodichaseevent::chase() {
  using namespace scene;
  const Actor z = held(&Self::zared), d = held(&Self::dadodi);
  // Built once and shared by later instances, so the rows reach the object through member pointers
  // and not through a captured `this`. timer(2, 30) parks `con` at 2 and row 3 follows; in the
  // same way 14.1 leads to 15.1 and 14.2 to 15.2. The short list at the end runs each frame while
  // `con` is parked at 9 or 11.
  static const Scene kChase{
      {
          {1,
           {},
           until(caughtUp),
           {setFlag(flags::kMenuDisabled, 1), ownCamera(true), holdPlayer(), pan(4, 0, 20)},
           timer(2, 30)},
          {3,
           {face(player(), kFacingRight), show(z, "spr_zaredl_dark"),
            beat({lines(voices::zared, 0, {"obj_dadodichaseevent_3_0", "obj_dadodichaseevent_3_1"})}, Box{0})},
           noBox(),
           {makeMarker(&Self::dadodi, kDadodiX, kDadodiY, "spr_dadodi_throw"), face(player(), kFacingUp),
            show(z, "spr_zaredu_dark"), pan(0, -8, 40)},
           timer(5, 40)},
          {6, {}, timer(7, 30)},
          {8, {does(&Self::throwSpades)}, timer(9, 40)},
          {10, {does(&Self::launchSpades), pan(0, 31, 10)}, timer(11, 10)},
          {12, {show(z, "spr_zared_shock"), motion(z, 16, 0)}, timer(13, 5)},
          {14, {motion(z, 0, 0)}, timer(14.1, 30)},
          {15.1, {show(z, "spr_zaredl_annoyed"), panTo(player(), 5)}, timer(14.2, 4)},
          {15.2,
           {does<Self>([](Self& s) { s.game().world().with<obj_panner>([](obj_panner& p) { p.destroy(); }); }),
            ownCamera(false)},
           timer(15, 10)},
          {16,
           {does<Self>([](Self& s) { s.aftercon = 0; }),
            beat({lines(voices::zared, 9, {"obj_dadodichaseevent_16_0"})})},
           noBox(),
           to(17)},
          {17, {does(&Self::setOff)}, stay()},
      },
      {{9, {does(&Self::fadeSpadesIn)}}, {11, {does(&Self::holdViewInRoom)}}},
  };
  return kChase;
}

bool obj_dadodichaseevent::caughtUp(scene::Context& c) {
  const obj_mainchara* p = c.self.game().world().first<obj_mainchara>();
  return p && p->x >= kCatchUpX && engine::req(global().interact, 0);
}

void obj_dadodichaseevent::throwSpades() {
  engine::Game& g = game();
  engine::Instance* d = g.world().find(dadodi);
  engine::Instance* z = g.world().find(zared);
  // Without both markers nothing is thrown and `b` keeps kNoone, which the later steps pass over.
  if (!d || !z) return;
  d->image_index = 1;
  snd_play("snd_wing");
  const double from[2][2] = {{d->x + 120, d->y - 20}, {d->x - 160, d->y - 20}};
  for (std::size_t i = 0; i < 2; ++i) {
    obj_marker* spade = scr_marker(from[i][0], from[i][1], g.sprites().get("spr_spadebullet"));
    spade->image_alpha = 0;
    // The aim is from the spade's start to a point inside Zared's picture. With Dadodi at 1150,
    // 370 and Zared at 1200, 760 the spades start at 1270, 350 and 990, 350, and both point at
    // 1220, 790.
    bdir[i] = engine::pointDirection(spade->x, spade->y, z->x + 20, z->y + 30);
    spade->setDirection(bdir[i]);
    spade->image_angle = bdir[i];
    // A negative speed draws the spade back from its target while it still points there. Friction
    // of 0.12 uses up the 4 pixels a frame in about 34 frames, inside the 40 of the wait.
    spade->setSpeed(-4);
    spade->friction = 0.12;
    b[i] = spade->id;
  }
}

// Runs through the 40 frames of step 9; at 0.04 a frame the spades are solid after 25.
void obj_dadodichaseevent::fadeSpadesIn() {
  for (engine::InstanceId spadeId : b)
    if (engine::Instance* spade = game().world().find(spadeId)) spade->image_alpha += 0.04;
}

void obj_dadodichaseevent::launchSpades() {
  if (engine::Instance* d = game().world().find(dadodi)) d->image_index = 0;
  snd_play("snd_bike_launch");
  aftercon = 1;
  for (std::size_t i = 0; i < 2; ++i)
    if (engine::Instance* spade = game().world().find(b[i])) {
      // The stored angle is used again so that the shot follows the aim of the throw, whatever
      // backing away has done to the spade's motion.
      spade->motionSet(bdir[i], 22);
      spade->friction = -1;  // a pixel a frame faster every frame
    }
}

void obj_dadodichaseevent::holdViewInRoom() {
  engine::RoomState& room = game().room();
  // Step 10 pans down 31 pixels a frame for 10 frames, 310 in all; this stops the view's lower
  // edge, 480 below its top, at the room's floor.
  room.view.y = std::min(room.view.y, room.height - 480);
}

void obj_dadodichaseevent::setOff() {
  engine::Game& g = game();
  GameState& gs = global();
  if (engine::Instance* z = g.world().find(zared)) {
    z->sprite_index = g.sprites().get("spr_zaredr_annoyed");
    z->image_speed = 0.334;
    z->setHspeed(14);
  }
  gs.interact = 0;
  if (obj_mainchara* p = g.world().first<obj_mainchara>()) {
    p->cutscene = 0;
    p->autorun = 1;
  }
  scene::loopSongNow("creepychase.ogg");
  g.world().create<obj_overworld_spademaker>(0, 0);
}

// The thrown spades trail after-images while they fly; once one has left
// the room it is let go, and the runtime removes it as a stray.
void obj_dadodichaseevent::trailSpades() {
  const engine::RoomState& room = game().room();
  // Taken by reference, so that letting go below clears the slot in `b` itself.
  for (engine::InstanceId& spadeId : b) {
    engine::Instance* spade = game().world().find(spadeId);
    if (!spade) continue;
    if (spade->x < -spade->spriteWidth() || spade->y < -spade->spriteHeight() || spade->x > room.width ||
        spade->y > room.height) {
      spadeId = engine::kNoone;
      continue;
    }
    if (engine::truthy(aftercon)) makeAfterimage(*spade)->image_alpha = kAfterimageAlpha;
  }
}

void obj_dadodichaseevent::onStep() {
  playScene(chase());
  trailSpades();
}

void obj_dadodichaseevent::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, con);
  ENGINE_FIELD(v, aftercon);
  ENGINE_FIELD(v, zared);
  ENGINE_FIELD(v, dadodi);
  ENGINE_FIELD(v, b);
  ENGINE_FIELD(v, bdir);
}

ENGINE_REGISTER_OBJECT(obj_dadodichaseevent);

}  // namespace korvanith
