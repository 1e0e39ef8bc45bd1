/*
 * Plays the drive as one scene table spanning the yard, two streets and the school, with `con`
 * naming the row. The first rows make the controller persistent; each town room is then awaited by
 * name and dressed by its own method, which points `car` at a new marker so that one handle serves
 * them all. The narration runs beside the table: an alarm starts it, onEndStep pins it to the view
 * and onDraw paints its backdrop. getIn must come before getOut, which reuses the offsets it
 * measures.
 */
#include "story/light/carride/obj_carcutscene.hpp"

#include <algorithm>
#include <string>

#include "dialogue/writer/obj_writer.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/gfx/colour.hpp"
#include "engine/gfx/graphics.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/audio/music_streams.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/camera/camera_view.hpp"
#include "overworld/doors/fades.hpp"
#include "overworld/player/facing.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "story/light/light_scenes.hpp"
#include "story/scene/beat.hpp"
#include "story/scene/scene_steps.hpp"

namespace korvanith {
namespace {

constexpr double kLastRidePlot = 1;
constexpr double kNarrationAlarm = 5;
constexpr double kNarrationDelay = 20;
// The text is opened with a top of 40, but once `dhaver` is set onEndStep keeps it 20 below the
// view's top.
constexpr double kNarrationLeft = 40, kNarrationTop = 40, kNarrationHeldTop = 20;
constexpr double kBackdropAlpha = 0.15;
constexpr double kFadeHeight = 400;
constexpr double kWaveDown = 100, kMewladadWaves = 550;
constexpr double kNorthStreet = 1, kSouthStreet = 2;

// The narrator of the ride types in the story style, with no portrait.
const scene::Voice kStoryteller{0, 8, nullptr, false};

engine::Instance* live(engine::Game& g, engine::InstanceId id) { return g.world().find(id); }

obj_marker* marker(engine::Game& g, double x, double y, const char* sprite) {
  obj_marker* m = scr_marker(x, y, g.sprites().get(sprite));
  scr_depth(*m);
  return m;
}

bool inRoom(const char* name) { return engine::Game::current().roomName() == name; }

// The view stays where the scene puts it.
void holdView(engine::Game& g, double left, double top) {
  engine::RoomState& room = g.room();
  room.viewFollowHeld = true;
  room.view.x = left;
  room.view.y = top;
}

// The town rooms are acted out by markers, so their build methods hide the player here. Without a
// player nothing happens.
void hidePlayer(engine::Game& g) {
  if (auto* p = g.world().first<obj_mainchara>()) {
    p->visible = false;
    p->cutscene = 1;
  }
}

// A zero argument keeps the value the fade was created with, so fadeBlack(g, 0, 0, 0) changes none
// of the three. Depth is tested with != because it may be negative.
void fadeBlack(engine::Game& g, double speed, double depth, double height) {
  auto* fade = g.world().create<obj_fadeout>(0, 0);
  if (speed > 0) fade->fadespeed = speed;
  if (depth != 0) fade->depth = depth;
  if (height > 0) fade->height = height;
}

}  // namespace

void obj_carcutscene::onCreate() {
  engine::Game& g = game();
  GameState& s = global();
  // Plots 0 and 1 pass. From 2 on the controller goes before the signs are removed, so they stay
  // in the yard.
  if (engine::rgt(s.plot, kLastRidePlot)) {
    destroy();
    return;
  }
  s.facing = kFacingDown;
  removeAllOf("obj_npc_sign");
  s.currentsong[0] = snd_init("mus_introcar.ogg");
  con = 1;
  // No row is numbered 1: `con` rests there for 30 frames, and the alarm then brings row 2.
  alarm[scene::kStepAlarm] = 30;
  s.interact = 1;
  obj_marker* dorodo = scr_marker(195, 240, g.sprites().get("spr_dorodo_u"));
  // A greater depth lies further back, so Dorodo stands in front of the car at 500000 until row 9
  // brings the car forward to 6000.
  dorodo->depth = 400000;
  t = dorodo->id;
  obj_marker* yardCar = scr_marker(131, 240, g.sprites().get("spr_dorcar_u"));
  yardCar->depth = 500000;
  c = yardCar->id;
}

// A timer rests `con` on its number and the next row is one higher, fractions included: 2.1 leads
// to 3.1. Each town room's first row waits with `until`, since the change asked for by the row
// before may not have happened yet. The second list holds a step for the parked number 73, so it
// belongs to the wait during the last fade.
const scene::Scene& obj_carcutscene::ride() {
  using namespace scene;
  using Self = obj_carcutscene;
  // `t` holds the yard marker first and, from getOut on, the one made at the school; the handle
  // follows the field.
  const Actor dorodo = held(&Self::t);
  const Actor yardCar = held(&Self::c);
  const Actor townCar = held(&Self::car);
  const Actor dava = held(&Self::k);
  static const Scene kRide{
      {
          // the yard
          {2,
           {persistSelf(true), ownCamera(true), does<Self>([](Self& s) {
              holdView(s.game(), s.game().room().view.x, s.game().room().view.y);
              if (auto* p = s.game().world().first<obj_mainchara>()) p->fun = 1;
            }),
            show(dorodo, "spr_dorodo_u"), beat({lines(voices::dorodo, 2, {"obj_carcutscene_2"})}, Box{0})},
           noBox(),
           {does<Self>([](Self& s) {
              mus_play(global().currentsong[0]);
              // Counted from the start of the music, so the text appears when Dava is already
              // walking.
              s.alarm[kNarrationAlarm] = kNarrationDelay;
            }),
            halt(dorodo), pan(0, 1, 60), show(player(), "spr_daval"), animate(player(), 0.25), motion(player(), -1, 0)},
           timer(2.1, 40)},
          {3.1,
           {show(dorodo, "spr_dorodo_l"), halt(player()), show(player(), "spr_davad"), motion(player(), 0, 1),
            animate(player(), 0.2)},
           timer(4, 60)},
          {5, {show(dorodo, "spr_dorodo_l"), halt(player()), show(player(), "spr_davar")}, timer(8, 40)},
          {9,
           {scene::depth(yardCar, 6000), motion(dorodo, -1, 0), animate(dorodo, 0.2), show(player(), "spr_davar"),
            motion(player(), 1, 0), animate(player(), 0.2)},
           timer(10, 32)},
          {11, {does(&Self::getIn)}, timer(12, 30)},
          {13, {show(yardCar, "spr_dorcar_l"), animate(yardCar, 0.25), motion(yardCar, 1, 0)}, timer(14, 80)},
          {15, {halt(yardCar)}, timer(16, 30)},
          {17, {motion(yardCar, -1, 0), animate(yardCar, 0.25)}, timer(18, 80)},
          {19,
           {pan(0, 0.5, 100), show(yardCar, "spr_dorcar_d"), motion(yardCar, 0, 2),
            does<Self>([](Self& s) { fadeBlack(s.game(), 0.01, 4000, kFadeHeight); })},
           timer(20, 190)},
          {21,
           {does<Self>([](Self& s) {
             // Made by hand because fadeBlack sets no colour. A depth of -200 puts the white in
             // front of row 19's black fade at 4000.
             auto* fade = s.game().world().create<obj_fadeout>(0, 0);
             fade->fadespeed = 0.025;
             fade->depth = -200;
             fade->height = kFadeHeight;
             fade->image_blend = engine::kWhite;
           })},
           timer(22, 45)},
          {23,
           {removeWriters(), does<Self>([](Self& s) { s.dhaver = 0; }), fadeIntoNextRoom(engine::kWhite),
            gotoRoom("room_town_north")},
           to(30)},

          // the north street
          {30,
           {},
           until([](Context&) { return inRoom("room_town_north"); }),
           {does(&Self::buildNorth)},
           timer(31, 140.0 / 3)},
          {32, {show(townCar, "spr_dorcar_r"), motion(townCar, 3, 0)}, timer(33, 240.0 / 3)},
          {34,
           {show(townCar, "spr_dorcar_d"), motion(townCar, 0, 3), does<Self>([](Self& s) {
              // Ends the waving check before the street is left; buildSouth switches it on again
              // for its own people.
              s.carcon = 0;
              fadeBlack(s.game(), 0, 0, 0);
            })},
           timer(35, 30)},
          {36, {fadeIntoNextRoom(), gotoRoom("room_town_south")}, to(40)},

          // the south street
          {40,
           {},
           until([](Context&) { return inRoom("room_town_south"); }),
           {does(&Self::buildSouth)},
           timer(41, 140.0 / 3)},
          {42, {show(townCar, "spr_dorcar_r"), motion(townCar, 3, 0)}, timer(43, 260.0 / 3)},
          {44,
           {does<Self>([](Self& s) {
             s.carcon = 0;
             fadeBlack(s.game(), 0, 0, 0);
           })},
           timer(45, 30)},
          {46, {fadeIntoNextRoom(), gotoRoom("room_town_school")}, to(50)},

          // the school's front
          {50,
           {},
           until([](Context&) { return inRoom("room_town_school"); }),
           {does(&Self::arriveAtSchool)},
           timer(51, 240.0 / 2)},
          {52, {show(townCar, "spr_dorcar_u"), motion(townCar, 0, -2)}, timer(53, 30)},
          {54, {scene::halt(townCar)}, timer(55, 30)},
          {56, {halt(townCar)}, timer(57, 15)},
          {58, {does(&Self::getOut)}, timer(59, 30)},
          {60,
           {scene::depth(townCar, 600000), halt(dava), show(dava, "spr_davad"), scene::depth(dorodo, 10000),
            show(dorodo, "spr_dorodo_d"), animate(dorodo, 0.25), motion(dorodo, 0, 2)},
           timer(61, 15)},
          {62, {show(dorodo, "spr_dorodo_r"), motion(dorodo, 2, 0)}, timer(63, 51)},
          {64, {show(dava, "spr_davar"), show(dorodo, "spr_dorodo_u"), motion(dorodo, 0, -2)}, timer(65, 22)},
          {66, {show(dorodo, "spr_dorodo_l"), halt(dorodo)}, timer(67, 30)},
          {68, {scene::visible(dava, false), show(dorodo, "spr_dorodo_handhold_r")}, timer(69, 30)},
          {70, {motion(dorodo, 1, 0), animate(dorodo, 0.1)}, timer(71, 44)},
          {72,
           {pan(0, -0.5, 100000), motion(dorodo, 0, -0.25), show(dorodo, "spr_dorodo_handhold_u"),
            does<Self>([](Self& s) { fadeBlack(s.game(), 0.03, 0, 0); }), persistSelf(false)},
           timer(73, 40)},
          {74,
           {does<Self>([](Self& s) {
              // Row 72 has already ended the controller's persistence, so it stays behind with
              // this room. An alpha above 1 is still fully opaque, so the cover holds until it has
              // fallen below 1.
              auto* fade = s.game().world().create<obj_persistentfadein>(0, 0);
              fade->image_alpha = 1.2;
            }),
            gotoRoom("room_schoollobby")},
           stay()},
      },
      {{73, {does<Self>([](Self& s) { s.game().world().with<obj_fadeout>([](obj_fadeout& f) { f.y = 0; }); })}}},
  };
  return kRide;
}

void obj_carcutscene::onStep() {
  // The player is held for the whole ride.
  if (engine::rgt(con, 0)) global().interact = 1;
  playScene(ride());
  // Comes after the table, so that a street built in this very step is checked against its new car
  // and a `carcon` just cleared is obeyed at once.
  waves();
}

void obj_carcutscene::onAlarm(int index) {
  // The base class must see the alarm too, since the rows' timers run on kStepAlarm.
  SceneObject::onAlarm(index);
  if (index == kNarrationAlarm) startNarration();
}

void obj_carcutscene::startNarration() {
  scene::Context here{*this, con};
  scene::narrate({scene::lines(kStoryteller, 0,
                               {"obj_carcutscene_narration_0", "obj_carcutscene_narration_1",
                                "obj_carcutscene_narration_2", "obj_carcutscene_narration_3"})},
                 kNarrationLeft, kNarrationTop, 0)(here);
  // Takes the first writer in the world, so it relies on row 2 having waited for its own box to
  // close. onEndStep and onDraw find the text again through `myd`.
  if (auto* w = game().world().first<obj_writer>()) {
    w->persistent = true;
    myd = w->id;
  }
  dhaver = 1;
}

// The narration stands still on the screen while the camera pans.
void obj_carcutscene::onEndStep() {
  if (!engine::truthy(dhaver)) return;
  if (auto* w = game().world().find<obj_writer>(myd)) {
    // The writer's place is in room coordinates, so the view's corner is added afresh each time:
    // with the view at y 60 the text stands at y 80.
    w->writingx = game().room().view.x + kNarrationLeft;
    w->writingy = game().room().view.y + kNarrationHeldTop;
  }
}

void obj_carcutscene::getIn() {
  engine::Game& g = game();
  engine::Instance* yardCar = live(g, c);
  engine::Instance* dorodo = live(g, t);
  obj_mainchara* p = g.world().first<obj_mainchara>();
  if (!yardCar || !dorodo || !p) return;
  // Stored as car minus passenger, to be subtracted from the car's place at the school. Dorodo has
  // walked 32 frames left from x 195, to about 163, so `ctx` is about 131 - 163 = -32. If someone
  // is missing, the return above leaves the offsets at 0 and getOut places both at the car.
  ckx = yardCar->x - p->x;
  cky = yardCar->y - p->y;
  ctx = yardCar->x - dorodo->x;
  cty = yardCar->y - dorodo->y;
  dorodo->visible = false;
  p->visible = false;
}

void obj_carcutscene::buildNorth() {
  engine::Game& g = game();
  GameState& s = global();
  // At 3 pixels a frame the car drops for 140 / 3 frames to about y 140, then drives right for 80
  // frames, from x 390 to about 630. A new speed here needs new timers in rows 30 and 32.
  obj_marker* townCar = marker(g, 390, 0, "spr_dorcar_d");
  townCar->image_speed = 0.25;
  townCar->setVspeed(3);
  car = townCar->id;
  hidePlayer(g);
  holdView(g, 180, g.room().view.y);
  scr_pan(2.5, 0, 900);
  s.interact = 1;
  carcon = kNorthStreet;
  // The room's own characters go first and the markers below take their place; two of them are
  // changed later by waves through the ids kept here.
  removeAllOf("obj_npc_room");
  zovov = marker(g, 486, 68, "spr_npc_zovov")->id;
  mewladad = marker(g, 574, 64, "spr_npc_mewladad")->id;
  dovide = marker(g, 744, 174, "spr_npc_dovide")->id;
  obj_marker* v = marker(g, 800, 114, "spr_npc_vavuvov");
  v->image_speed = 0.2;
  vavuvov = v->id;
}

void obj_carcutscene::buildSouth() {
  engine::Game& g = game();
  GameState& s = global();
  obj_marker* townCar = marker(g, 810, 0, "spr_dorcar_d");
  townCar->image_speed = 0.25;
  townCar->setVspeed(3);
  car = townCar->id;
  removeAllOf("obj_npc_room");
  removeAllOf("obj_npc_facing");
  hidePlayer(g);
  holdView(g, 660, g.room().view.y);
  scr_pan(2, 0, 300);
  s.interact = 1;
  carcon = kSouthStreet;
  qc = marker(g, 764, 85, "spr_npc_qc")->id;
  reduve = marker(g, 905, 80, "spr_reduve_d")->id;
  bear = marker(g, 710, 82, "spr_npc_bear")->id;
}

// Starts the bystanders' waving once the car has passed a mark. Outside the two streets either no
// car is found or `carcon` is 0, so nothing happens.
void obj_carcutscene::waves() {
  engine::Game& g = game();
  engine::Instance* townCar = live(g, car);
  if (!townCar) return;
  auto wave = [&](engine::InstanceId who_id, const char* sprite) {
    engine::Instance* who = live(g, who_id);
    // The sprite doubles as the sign that this wave has begun, so later frames return here and
    // leave the animation running.
    if (!who || who->sprite_index == g.sprites().get(sprite)) return;
    who->sprite_index = g.sprites().get(sprite);
    who->image_speed = 0.2;
  };
  if (engine::req(carcon, kNorthStreet)) {
    if (townCar->y >= kWaveDown) wave(zovov, "spr_npc_zovov_wave");
    // From x 390 at 3 pixels a frame the car reaches 550 in about the 54th frame of the 80 it
    // drives to the right.
    if (townCar->x >= kMewladadWaves) wave(mewladad, "spr_npc_mewladad_wave");
  } else if (engine::req(carcon, kSouthStreet) && townCar->y >= kWaveDown) {
    wave(qc, "spr_npc_qc_wave");
    wave(reduve, "spr_reduve_d_wave");
  }
}

void obj_carcutscene::arriveAtSchool() {
  engine::Game& g = game();
  GameState& s = global();
  // At 2 pixels a frame, 120 frames end near x 240; row 52 then climbs 2 x 30 = 60 pixels, from y
  // 220 to about 160, where the car stops.
  obj_marker* townCar = marker(g, 0, 220, "spr_dorcar_r");
  townCar->image_speed = 0.25;
  townCar->setHspeed(2);
  car = townCar->id;
  hidePlayer(g);
  holdView(g, 0, g.room().height - g.room().view.h);
  s.interact = 1;
  scr_pan(1, 0, 100);
}

void obj_carcutscene::getOut() {
  engine::Game& g = game();
  engine::Instance* townCar = live(g, car);
  if (!townCar) return;
  scr_pan(1, -0.334, 100);
  // At 500 the car covers the two at 50000 as they step out; row 60 sends it back to 600000,
  // behind both.
  townCar->depth = 500;
  // Dava leaves by Dorodo's side of the car and Dorodo by his.
  obj_marker* dava = scr_marker(townCar->x - ctx + 10, townCar->y - cty, g.sprites().get("spr_davar"));
  obj_marker* dorodo = scr_marker(townCar->x - ckx, townCar->y - cky, g.sprites().get("spr_dorodo_l"));
  for (obj_marker* m : {dava, dorodo}) {
    m->depth = 50000;
    m->visible = true;
    m->image_speed = 0.2;
  }
  dava->setHspeed(1);
  dorodo->setHspeed(-1);
  // The rows from 60 on steer the two through these fields, so both must be filled here.
  k = dava->id;
  t = dorodo->id;
}

void obj_carcutscene::onDraw() {
  if (game().world().find<obj_writer>(myd)) drawBackdrop();
}

// A dark panel behind the narration with a soft edge: one more rectangle
// each frame, up to six, each a pixel larger, all fitted to the page shown.
void obj_carcutscene::drawBackdrop() {
  auto* w = game().world().find<obj_writer>(myd);
  engine::Graphics* gfx = game().graphics();
  if (!w) return;
  // The controller draws the panel itself, so it takes a depth 1000 behind the writer's to keep
  // the text on top.
  depth = w->depth + 1000;
  const std::string page = w->mystringUtf8();
  double longest = 0, run = 0, breaks = 0;
  for (char ch : page) {
    // Either mark ends a line: "AB&CDE" gives a longest line of 3 and one break.
    if (ch == '&' || ch == '\n') {
      longest = std::max(longest, run);
      run = 0;
      breaks += 1;
    } else if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) {
      // Counts letters, not bytes: UTF-8 continuation bytes are passed over, so a letter of two
      // bytes adds 1.
      run += 1;
    }
  }
  // The last line has no break after it, so it is compared here.
  longest = std::max(longest, run);
  prevalpha[0] = 1;
  prevwx[0] = w->writingx;
  prevwy[0] = w->writingy;
  prevstringmax[0] = longest;
  prevhspace[0] = w->hspace;
  prevlinecount[0] = breaks;
  prevvspace[0] = w->vspace;
  // Runs from old to new, so each slot takes what its neighbour held in the frame before. The
  // other way round, slot 0 would pass through all six at once and the panel would not build up.
  for (std::size_t i = 6; i >= 1; --i) {
    prevalpha[i] = prevalpha[i - 1];
    prevwx[i] = prevwx[i - 1];
    prevwy[i] = prevwy[i - 1];
    prevstringmax[i] = prevstringmax[i - 1];
    prevhspace[i] = prevhspace[i - 1];
    prevlinecount[i] = prevlinecount[i - 1];
    prevvspace[i] = prevvspace[i - 1];
    // A slot draws only once the mark from slot 0 has reached it: in the first frame i = 1 alone,
    // in the sixth all six. Without graphics the history still moves on.
    if (!engine::truthy(prevalpha[i]) || !gfx) continue;
    const double grow = static_cast<double>(i);
    gfx->setColour(0x000000);
    gfx->setAlpha(kBackdropAlpha);
    // Place and size come from slot 0; the older slots decide only whether to draw. With left 40,
    // a longest line of 20 and an advance of 8, i = 1 spans x 29 to 211. Where all six overlap,
    // about 0.38 of the picture shows through; the outermost ring has a single layer.
    gfx->drawRectangle(prevwx[0] - 10 - grow, prevwy[0] - 10 - grow,
                       prevwx[0] + prevstringmax[0] * prevhspace[0] + 10 + grow,
                       prevwy[0] + (prevlinecount[0] + 1) * prevvspace[0] + 15 + grow, false);
  }
  // Put back so that what is drawn next is not faint.
  if (gfx) gfx->setAlpha(1);
}

void obj_carcutscene::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, con);
  ENGINE_FIELD(v, carcon);
  ENGINE_FIELD(v, k);
  ENGINE_FIELD(v, t);
  ENGINE_FIELD(v, c);
  ENGINE_FIELD(v, car);
  ENGINE_FIELD(v, ckx);
  ENGINE_FIELD(v, cky);
  ENGINE_FIELD(v, ctx);
  ENGINE_FIELD(v, cty);
  ENGINE_FIELD(v, zovov);
  ENGINE_FIELD(v, mewladad);
  ENGINE_FIELD(v, dovide);
  ENGINE_FIELD(v, vavuvov);
  ENGINE_FIELD(v, qc);
  ENGINE_FIELD(v, reduve);
  ENGINE_FIELD(v, bear);
  ENGINE_FIELD(v, myd);
  ENGINE_FIELD(v, dhaver);
}

ENGINE_REGISTER_OBJECT(obj_carcutscene);

}  // namespace korvanith
