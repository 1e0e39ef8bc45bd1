/*
 * Runs the slide under two counters. The intro() table plays by `con` until startSliding swaps the
 * running marker for the real player and sets `cameracon` to 1; onStep then drives descend(),
 * which sets it to 2, and after that scroll() until the room is left. In the descent the view and
 * the player move down together; in the scrolling the view stands still and the slope layer and
 * the plants move up instead, at the pace speed() gives.
 */
#include "story/field/chase/obj_dadodislideevent.hpp"

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/gfx/colour.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/audio/music_streams.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/doors/fades.hpp"
#include "overworld/effects/effects_dust.hpp"
#include "overworld/hazards/spademaker/obj_overworld_spademaker.hpp"
#include "overworld/hazards/spades/obj_overworld_spade.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "overworld/walls.hpp"
#include "story/field/chase/obj_wobblything_slide.hpp"
#include "story/scene/beat.hpp"
#include "story/scene/scene_steps.hpp"

namespace korvanith {
namespace {

using Self = obj_dadodislideevent;

constexpr int kDustAlarm = 1;
constexpr double kDustFrames = 4;
constexpr double kSlopeLayer = 1000000;
constexpr double kScreen = 480;
constexpr double kDescentEnd = 880;
constexpr double kBandTop = 40, kBandBottom = 440, kWallWidth = 40;
constexpr double kPlants[4][2] = {{70, 2280}, {550, 1560}, {70, 1800}, {550, 2040}};
constexpr double kSongFade = 120;

}  // namespace

void obj_dadodislideevent::onCreate() {
  GameState& g = global();
  seiz = engine::truthy(g.flag[flags::kStillBoxCorners]) ? 1 : 0;
  // Held from the first frame; descend() lets go once the player may steer.
  g.interact = 1;
  con = 1;
}

// Before the slide: Dava runs in (1), Zared talks and jumps (3), Dava steps
// down after her (6) and the slide begins (8).
const scene::Scene& obj_dadodislideevent::intro() {
  using namespace scene;
  const Actor dava = held(&Self::k), z = held(&Self::s);
  static const Scene kIntro{{
      {1,
       {does<Self>([](Self& e) {
         // Dava's marker runs 12 pixels a frame for 22 frames, to about x 264, short of Zared at
         // 340. Without a player the object's own y serves for both.
         engine::Game& g = e.game();
         obj_mainchara* p = g.world().first<obj_mainchara>();
         const double py = p ? p->y : e.y;
         if (p) p->visible = false;
         obj_marker* m = scr_dark_marker(0, py, g.sprites().get("spr_davar_dark"));
         m->setHspeed(12);
         m->image_speed = 0.334;
         e.k = m->id;
         e.s = scr_dark_marker(340, py - 10, g.sprites().get("spr_zaredl_dark"))->id;
       })},
       timer(2, 22)},
      {3,
       {holdPlayer(), halt(dava), show(z, "spr_zaredl_annoyed"),
        beat({lines(voices::zared, 9, {"obj_dadodislideevent_3_0"})})},
       noBox(),
       {sound("snd_slide"), show(z, "spr_zaredd_annoyed"), animate(z, 0.334), motion(z, 0, 20),
        show(dava, "spr_davad_dark")},
       timer(5, 30)},
      {6, {motion(dava, 0, 4), animate(dava, 0.2)}, timer(7, 10)},
      {8, {does(&Self::startSliding)}, stay()},
  }};
  return kIntro;
}

void obj_dadodislideevent::startSliding() {
  engine::Game& g = game();
  snd_play("snd_slide");
  engine::Instance* m = g.world().find(k);
  if (obj_mainchara* p = g.world().first<obj_mainchara>()) {
    if (m) {
      // The player takes over where the marker stands, so the marker has to live until this is
      // done.
      p->x = m->x;
      p->y = m->y;
    }
    p->visible = true;
    p->cutscene = 1;
    p->fun = 1;
    p->sprite_index = g.sprites().get("spr_davad_slide");
    p->autorun = 2;
    p->setVspeed(speed());
  }
  alarm[kDustAlarm] = 1;
  slidesfx = snd_loop("snd_slide_loop");
  if (m) m->destroy();
  k = engine::kNoone;
  cameracon = 1;
}

void obj_dadodislideevent::descend() {
  engine::Game& g = game();
  engine::RoomState& room = g.room();
  // From a view at the top this takes 44 frames at 20 pixels, or 88 at 10; the player falls at the
  // same speed and keeps his place on the screen.
  if (room.view.y < kDescentEnd) {
    room.view.y += speed();
    return;
  }
  GameState& gs = global();
  if (obj_mainchara* p = g.world().first<obj_mainchara>()) p->setVspeed(0);
  gs.interact = 0;
  g.world().create<obj_overworld_spademaker>(0, 0);
  for (double at : {kBandTop, kBandBottom}) {
    auto* wall = g.world().create<obj_soliddark>(0, room.view.y + at);
    wall->image_xscale = kWallWidth;
    (at == kBandTop ? block1 : block2) = wall->id;
  }
  for (std::size_t i = 0; i < 4; ++i) {
    auto* plant = g.world().create<obj_wobblything_slide>(kPlants[i][0], kPlants[i][1]);
    // Replaces the plant's own speed, which would outrun the slope when the slide runs at half
    // pace.
    plant->setVspeed(-speed());
    w[i] = plant->id;
  }
  cameracon = 2;
  shifted = 0;
}

void obj_dadodislideevent::scroll() {
  engine::Game& g = game();
  GameState& gs = global();
  slidetimer += 1;
  if (engine::TileLayer* layer = g.room().tileLayer(kSlopeLayer)) {
    layer->yoffset -= speed();
    shifted -= speed();
    // At 20 pixels a frame the shift reaches -480 after 24 frames, and both values go back by one
    // screen, so the offset doesn't grow. The layer's picture has to repeat every 480 pixels for
    // the jump not to show.
    if (shifted <= -kScreen) {
      layer->yoffset += kScreen;
      shifted += kScreen;
    }
  }
  // Every spade hit (the party's invulnerability counting down through 1)
  // puts the end of the slide 10 frames later.
  if (engine::req(gs.inv, 1) && slidetimer <= kFadeAt) slidetimer -= 10;
  // Tested after the hit's subtraction: a hit at exactly 390 takes the timer to 380 and puts the
  // fade off. From 391 on hits no longer count, so 390 isn't reached a second time and a single
  // fade is made.
  if (engine::req(slidetimer, kFadeAt)) {
    snd_volume(gs.currentsong[1], 0, kSongFade);
    snd_volume(slidesfx, 0, kSongFade);
    // Turns off the maker's alarm; the spades already out are made inactive and pulled upwards.
    g.world().with<obj_overworld_spademaker>([](obj_overworld_spademaker& m) { m.alarm[0] = -1; });
    g.world().with<obj_overworld_spade>([](obj_overworld_spade& spade) {
      spade.gravity = -0.4;
      spade.active = 0;
    });
    auto* fade = g.world().create<obj_fadeout>(0, 0);
    fade->fadespeed = 0.01;
    fade->image_blend = engine::kWhite;
  }
  // This is 150 frames after the fade began, so the sounds' own fade of 120 has ended before they
  // are stopped.
  if (engine::req(slidetimer, kEndAt)) {
    snd_stop(slidesfx);
    snd_free(gs.currentsong[0]);
    // Held across the change of room; obj_darklanding lets go.
    gs.interact = 1;
    g.gotoNextRoom();
  }
}

void obj_dadodislideevent::onStep() {
  playScene(intro());
  if (engine::req(cameracon, 1))
    descend();
  else if (engine::req(cameracon, 2))
    scroll();
}

void obj_dadodislideevent::onAlarm(int index) {
  // The base class comes first, as the scene's timers run on an alarm of their own.
  scene::SceneObject::onAlarm(index);
  if (index != kDustAlarm) return;
  engine::Game& g = game();
  if (obj_mainchara* p = g.world().first<obj_mainchara>()) {
    auto* dust = g.world().create<obj_slidedust>(p->x + 20, p->y + 30);
    dust->setVspeed(-6);
    dust->setHspeed(g.random().randomRange(-1, 1));
  }
  alarm[kDustAlarm] = kDustFrames;
}

void obj_dadodislideevent::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, con);
  ENGINE_FIELD(v, cameracon);
  ENGINE_FIELD(v, seiz);
  ENGINE_FIELD(v, slidetimer);
  ENGINE_FIELD(v, shifted);
  ENGINE_FIELD(v, slidesfx);
  ENGINE_FIELD(v, k);
  ENGINE_FIELD(v, s);
  ENGINE_FIELD(v, block1);
  ENGINE_FIELD(v, block2);
  ENGINE_FIELD(v, w);
}

ENGINE_REGISTER_OBJECT(obj_dadodislideevent);

}  // namespace korvanith
