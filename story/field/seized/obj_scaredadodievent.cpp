/*
 * Plays a scene that runs once: the player crosses a line, markers stand in for the party through
 * the talk, the grab and the escape, and a battle is launched. onStep hands a fixed table of steps
 * to playScene each frame, and `con` tells which row is current. The rows call the private
 * methods, which share the marker ids in `s`, `r`, `k` and `cc`: standIn and puzzletsArrive fill
 * them, and later steps look them up again before each use, so a marker that is gone is passed
 * over. startBattle raises `plot`, and that is what makes onCreate remove the object on a later
 * visit.
 */
#include "story/field/seized/obj_scaredadodievent.hpp"

#include <cmath>

#include "battle/tables/encounter_table.hpp"
#include "dialogue/box/face_prefix.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/audio/music_streams.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/camera/camera_view.hpp"
#include "overworld/doors/obj_move_to_point.hpp"
#include "overworld/effects/obj_excblcon.hpp"
#include "overworld/followers/caterpillar_globals.hpp"
#include "overworld/followers/obj_caterpillarchara.hpp"
#include "overworld/player/dark_world_scale.hpp"
#include "overworld/player/facing.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "story/field/story_road.hpp"
#include "story/scene/beat.hpp"
#include "story/scene/scene_steps.hpp"

namespace korvanith {
namespace {

using Self = obj_scaredadodievent;

// The distances count left from the player: with the player at x 700 Zared stops at 580 and Ziriru
// at 640. kCloseUp is the length of that walk in frames and has to stay under the 30 frames step 1
// waits, or both would still be moving when step 3 begins.
constexpr double kZaredBehind = 120, kZiriruBehind = 60, kCloseUp = 15;
// The view moves 2 px a frame for 60 frames, 120 px in all, and so keeps pace with Zared, who sets
// off at 2 in the same step.
constexpr double kPanSpeed = 2, kPanFrames = 60;
constexpr double kPastThePlayer = 60;
constexpr double kSideStep = 6, kSideOffset = 20;
// Used twice, as the wait of step 13 and as the divisor in toDadodisLine; the two must agree or
// Zared stops short of the line or beyond it.
constexpr double kGrabFrames = 30;
// The step has to land exactly on kBumpFrame, since the bump is tested for equality: 0.25 goes
// 0.75, 1, 1.25, while 0.3 would go from 0.9 to 1.2 and leave the bump silent.
constexpr double kGrabStep = 0.25, kGrabbed = 3, kLaughing = 7, kBumpFrame = 1;
constexpr double kFreeLift = 14;
constexpr double kPuzzletsFrom = 700, kPuzzletsAbove = 20, kPuzzletsDepth = 50000, kPuzzletsFrames = 30;
constexpr double kPuzzletsBeside = 60;
constexpr double kPuzzletsBack = 4;
// Shorter than the 30 frames step 34 waits, so the markers have arrived before step 36 swaps them
// for the real party.
constexpr double kRegroupFrames = 20;
// Both the time of the puzzlets' move and the wait of step 37, so they are hidden only after they
// reach their places.
constexpr double kToThePlaces = 25;
// Dadodi's encounter is only set up, for its enemy places; the one that is fought is
// kPuzzletsEncounter.
constexpr double kDadodisEncounter = 8, kPuzzletsEncounter = 22;
constexpr double kFieldSongGain = 0.7;
const scene::Box kTop{0};
const scene::Box kTopUnskippable{0, 0, 0};

obj_mainchara* thePlayer(engine::Game& g) { return g.world().first<obj_mainchara>(); }
// Slot 0 is played by Ziriru's marker and slot 1 by Zared's. Callers test the result, since a slot
// may have no live follower.
obj_caterpillarchara* followerAt(engine::Game& g, std::size_t i) {
  return g.world().find<obj_caterpillarchara>(caterpillarGlobals().cinstance[i]);
}

}  // namespace

// At `plot` 45 or above the scene has already run, so the object goes before it takes a sprite or
// a step. Below that it waits in step 1.
void obj_scaredadodievent::onCreate() {
  if (engine::rge(global().plot, story::kDadodiSeized)) {
    destroy();
    return;
  }
  sprite_index = game().sprites().get("spr_dadodi_dt");
  image_xscale = image_yscale = kDarkWorldScale;
  image_speed = 0;
  con = 1;
  tx = 680;
}

// The scene, step by step: the line crossed (1), Dadodi's song and talk (3
// to 6), Zared walking past the others (7 to 12), the grab and the laugh (13
// to 23), Dadodi breaking free (27 to 31.1), the puzzlets and his run (32,
// 33), the party together again (34, 36) and the battle (37, 39).
const scene::Scene& obj_scaredadodievent::seized() {
  using namespace scene;
  // `held` takes the member and not its value: the table is static and built once, before standIn
  // has made a marker, so an id read here would still be kNoone. For the same reason the lambdas
  // reach the object through their Context. In the rows, timer(n, frames) parks `con` at n and
  // then moves it on by one: timer(2, 30) leads to step 3 and timer(16.1, 30) to 17.1. Step 17.1
  // has its fraction because 17 itself is the parking value before 18.
  const Actor zared = held(&Self::s), ziriru = held(&Self::r), dava = held(&Self::k);
  static const Scene kSeized{{
      {1, {}, until(playerAtTheLine), {does(&Self::standIn)}, timer(2, 30)},
      {3, {[](Context&) { global().currentsong[0] = snd_init("dadodi.ogg"); }}, timer(4, 15)},
      {5,
       {[](Context&) { global().currentsong[1] = mus_loop(global().currentsong[0]); },
        beat({lines(voices::dadodi, 3,
                    {"obj_scaredadodievent_5_0", "obj_scaredadodievent_5_1", "obj_scaredadodievent_5_2",
                     "obj_scaredadodievent_5_3", "obj_scaredadodievent_5_4", "obj_scaredadodievent_5_5"})},
             kTop)},
       noBox(),
       to(6)},
      {6,
       {[](Context&) { snd_free_all(); },
        beat({lines(voices::zared, 0,
                    {"obj_scaredadodievent_6_0", "obj_scaredadodievent_6_1", "obj_scaredadodievent_6_2"}),
              lines(voices::dadodi, 6, {"obj_scaredadodievent_6_4", "obj_scaredadodievent_6_5"}),
              lines(voices::zared, 1, {"obj_scaredadodievent_6_7"}),
              lines(voices::dadodi, 7, {"obj_scaredadodievent_6_9"}),
              lines(voices::zared, 2, {"obj_scaredadodievent_6_11"})},
             kTop)},
       noBox(),
       to(7)},
      {7,
       {ownCamera(true), pan(kPanSpeed, 0, kPanFrames),
        [](Context&) { global().currentsong[0] = snd_init("s_nova.ogg"); }, scene::depth(zared, 100),
        motion(zared, 2, 0), animate(zared, 0.2)},
       to(8)},
      {8,
       {},
       until(zaredPast).each(does(&Self::walkPast)),
       {halt(zared), [](Context&) { global().currentsong[1] = mus_loop(global().currentsong[0]); }},
       to(9)},
      {9,
       {face(player(), kFacingRight), show(ziriru, "spr_zirirur"), show(dava, "spr_davar_dark"),
        beat({lines(voices::zared, 2, {"obj_scaredadodievent_9_0"}),
              lines(voices::dadodi, 4, {"obj_scaredadodievent_9_2"}),
              lines(voices::zared, 0,
                    {"obj_scaredadodievent_9_4", "obj_scaredadodievent_9_5", "obj_scaredadodievent_9_6"})},
             kTop)},
       noBox(),
       to(10)},
      {10, {motion(zared, 1, 0), animate(zared, 0.1)}, timer(11, 20)},
      {12,
       {halt(zared), beat({lines(voices::zared, 2, {"obj_scaredadodievent_12_0"}),
                           lines(voices::dadodi, 5, {"obj_scaredadodievent_12_2"}),
                           lines(voices::zared, 1, {"obj_scaredadodievent_12_4"})},
                          kTop)},
       noBox(),
       to(13)},
      {13, {does(&Self::toDadodisLine)}, timer(15, kGrabFrames)},
      {16,
       {halt(zared), scene::visible(self(), false), motion(self(), 0, 0), show(zared, "spr_zared_grabdadodi")},
       timer(16.1, 30)},
      {17.1, {}, until([](Context& c) { return c.as<Self>().advanceGrab(kGrabbed); }), timer(17, 30)},
      {18, {beat({lines(voices::zared, 3, {"obj_scaredadodievent_18_0"})}, kTop)}, noBox(), to(19)},
      {19, {}, until([](Context& c) { return c.as<Self>().advanceGrab(kLaughing); }), timer(20, 30)},
      {21,
       {beat({lines(voices::zared, 3, {"obj_scaredadodievent_21_0", "obj_scaredadodievent_21_1"})})},
       noBox(),
       to(22)},
      {22,
       {show(zared, "spr_zared_laughdadodi"), animate(zared, 0.25),
        beat({lines(voices::kept, 0, {"obj_scaredadodievent_22_0"})}, kTopUnskippable)},
       noBox(),
       to(23)},
      {23, {}, timer(26, 30)},
      {27,
       {[](Context&) { snd_stop_all(); }, show(zared, "spr_zared_finedadodi"),
        beat({lines(voices::dadodi, 3, {"obj_scaredadodievent_27_0", "obj_scaredadodievent_27_1"}),
              lines(voices::zared, 10, {"obj_scaredadodievent_27_3"}),
              lines(voices::dadodi, 3, {"obj_scaredadodievent_27_5", "obj_scaredadodievent_27_6"}),
              lines(voices::zared, 7, {"obj_scaredadodievent_27_8"}),
              lines(voices::dadodi, 2, {"obj_scaredadodievent_27_10"})},
             kTop),
        encounterSetup(kDadodisEncounter)},
       noBox(),
       to(28)},
      {28, {does(&Self::breakFree)}, timer(29, 5)},
      {30, {motion(self(), 0, 0)}, timer(30.1, 10)},
      {31.1, {does(&Self::puzzletsArrive)}, timer(31, kPuzzletsFrames)},
      {32,
       {[](Context& c) { c.as<Self>().puzzletsAt(0, -1); },
        beat({lines(voices::dadodi, 3, {"obj_scaredadodievent_32_0", "obj_scaredadodievent_32_1"})}, kTop)},
       noBox(),
       to(33)},
      {33,
       {motion(self(), 16, 0), beat({lines(voices::dadodi, 3, {"obj_scaredadodievent_33_0"})}, kTop)},
       noBox(),
       to(34)},
      {34, {does(&Self::backToTheParty)}, timer(35, 30)},
      {36,
       {[](Context& c) { c.as<Self>().puzzletsAt(0, 0); },
        [](Context& c) {
          // Undoes what standIn hid. The markers already stand on the same places, so the real
          // party can appear and the markers go within one step without a visible jump.
          engine::Game& g = c.self.game();
          if (obj_mainchara* p = thePlayer(g)) p->visible = true;
          for (std::size_t i = 0; i < 2; ++i)
            if (obj_caterpillarchara* f = followerAt(g, i)) f->visible = true;
        },
        scene::destroy(zared), scene::destroy(ziriru), scene::destroy(dava),
        beat({lines(voices::zared, 0, {"obj_scaredadodievent_36_0"})})},
       noBox(),
       to(37)},
      {37, {does(&Self::startBattle)}, timer(38, kToThePlaces)},
      {39, {does(&Self::puzzletsHidden)}, timer(40, 15)},
  }};
  return kSeized;
}

// `interact` must be 0, so the scene can't start while something else holds the player; crossing
// the line in that state starts it as soon as the hold ends.
bool obj_scaredadodievent::playerAtTheLine(scene::Context& c) {
  const obj_mainchara* p = thePlayer(c.self.game());
  return p && p->x >= c.as<Self>().tx && engine::req(global().interact, 0);
}

// Also true when Zared's marker or the player is missing, so that step 8 can't wait forever.
bool obj_scaredadodievent::zaredPast(scene::Context& c) {
  engine::Game& g = c.self.game();
  const engine::Instance* zared = g.world().find(c.as<Self>().s);
  const obj_mainchara* p = thePlayer(g);
  return !zared || !p || zared->x > p->x + kPastThePlayer;
}

// The party stood in by markers that close up behind Dava, their feet on
// his line; Dadodi sees them.
void obj_scaredadodievent::standIn() {
  // Step 1 runs this right after playerAtTheLine has found the player. Should there be none, it
  // stops before any marker is made and the three ids stay kNoone.
  engine::Game& g = game();
  GameState& gs = global();
  gs.interact = 1;
  gs.facing = kFacingRight;
  obj_mainchara* p = thePlayer(g);
  if (!p) return;
  p->sprite_index = p->spriteFor(kFacingRight);
  obj_caterpillarchara* first = followerAt(g, 0);
  obj_caterpillarchara* second = followerAt(g, 1);
  for (obj_caterpillarchara* f : {first, second})
    if (f) f->visible = false;
  // A marker begins where its follower stands, or on the player when that slot is empty, so all
  // three markers exist even with a smaller party.
  const auto at = [&](obj_caterpillarchara* f, const char* sprite) {
    const double fx = f ? f->x : p->x, fy = f ? f->y : p->y;
    return scr_dark_marker(fx, fy, g.sprites().get(sprite));
  };
  obj_marker* zared = at(second, "spr_zaredr_dark");
  obj_marker* ziriru = at(first, "spr_zirirur");
  obj_marker* dava = scr_dark_marker(p->x, p->y, g.sprites().get("spr_davar_dark"));
  s = zared->id;
  r = ziriru->id;
  k = dava->id;
  p->visible = false;
  // The sprites differ in height, so the feet are lined up and not the tops: with the feet at 280,
  // a marker 90 high goes to y 190 and one 80 high to y 200.
  const double feet = p->y + p->spriteHeight();
  for (obj_marker* m : {zared, ziriru, dava}) scr_depth(*m);
  scr_move_to_point_over_time(*zared, p->x - kZaredBehind, feet - zared->spriteHeight(), kCloseUp);
  scr_move_to_point_over_time(*ziriru, p->x - kZiriruBehind, feet - ziriru->spriteHeight(), kCloseUp);
  g.world().create<obj_excblcon>(x + 20, y - 10);
  sprite_index = g.sprites().get("spr_dadodi_lt");
  snd_free_all();
}

// Each of the others steps up out of her way as she passes him.
void obj_scaredadodievent::walkPast() {
  engine::Game& g = game();
  const engine::Instance* zared = g.world().find(s);
  const obj_mainchara* p = thePlayer(g);
  if (!zared || !p) return;
  // The window is 12 px wide, centred 20 px to the left of him, and runs once a frame while step 8
  // waits. At 2 px a frame Zared is inside it for 6 or 7 frames, for instance at distances 26, 24,
  // 22, 20, 18, 16 and 14, and each of them lifts him by 1 px. Another walking speed would change
  // how far he steps aside.
  if (engine::Instance* ziriru = g.world().find(r);
      ziriru && std::abs(zared->x - (ziriru->x - kSideOffset)) <= kSideStep) {
    ziriru->sprite_index = g.sprites().get("spr_zirirud");
    ziriru->y -= 1;
  }
  // Dava's marker was made at the player's x and moves only upwards, so the hidden player serves
  // as its measure.
  if (engine::Instance* dava = g.world().find(k); dava && std::abs(zared->x - (p->x - kSideOffset)) <= kSideStep) {
    dava->sprite_index = g.sprites().get("spr_davad_dark");
    dava->y -= 1;
  }
}

// Her feet reach Dadodi's line in the 30 frames of the step.
void obj_scaredadodievent::toDadodisLine() {
  if (engine::Instance* zared = game().world().find(s)) {
    zared->setHspeed(2);
    // The difference between the two feet lines, spread over the wait. With Dadodi at y 200 and 80
    // high (feet 280) and Zared at y 150 and 100 high (feet 250), it is 30 / 30 = 1 px a frame.
    zared->setVspeed((y - zared->y + spriteHeight() - zared->spriteHeight()) / kGrabFrames);
    zared->image_speed = 0.2;
  }
  setHspeed(1);
}

// Zared's grab, a quarter frame each frame, with the bump as Dadodi is
// caught; true once the grab has reached `upTo`.
bool obj_scaredadodievent::advanceGrab(double upTo) {
  // Without a marker the grab counts as finished, so steps 17.1 and 19 go on. Counted from 0,
  // kGrabbed comes after 12 calls; the index is kept between the two steps, so kLaughing takes 16
  // more and the bump is not heard again.
  engine::Instance* zared = game().world().find(s);
  if (!zared) return true;
  zared->image_index += kGrabStep;
  if (engine::req(zared->image_index, kBumpFrame)) snd_play("snd_bounce_bump");
  return zared->image_index >= upTo;
}

void obj_scaredadodievent::breakFree() {
  engine::Game& g = game();
  if (engine::Instance* zared = g.world().find(s)) {
    g.world().create<obj_excblcon>(zared->x + 20, zared->y - 10);
    zared->sprite_index = g.sprites().get("spr_zaredr_dark");
    scr_halt(*zared);
  }
  // Step 16 hid Dadodi inside Zared's grab sprite; he comes out of it here. Step 30 stops him
  // after the 5 frames of step 28, which is about 40 px to the right and 10 px down.
  visible = true;
  y -= kFreeLift;
  snd_play("snd_bounce_bump");
  setHspeed(8);
  setVspeed(2);
}

// From off the right of the screen all three come to one point beside the
// first enemy place of Dadodi's encounter.
void obj_scaredadodievent::puzzletsArrive() {
  engine::Game& g = game();
  const double viewX = g.room().view.x;
  for (engine::InstanceId& piece : cc) {
    obj_marker* m = scr_dark_marker(viewX + kPuzzletsFrom, y - kPuzzletsAbove, g.sprites().get("spr_dareduru_enemy"));
    m->depth = kPuzzletsDepth;
    // monstermakex[0] comes from the encounterSetup of step 27, which therefore has to run first.
    // The move keeps the marker's own y, so they slide in level, and step 32 stops them.
    scr_move_to_point_over_time(*m, global().monstermakex[0] + kPuzzletsBeside, m->y, kPuzzletsFrames);
    piece = m->id;
  }
}

// The puzzlets moving at `hspeed`; at `depthNow` when it is not negative.
void obj_scaredadodievent::puzzletsAt(double hspeed, double depthNow) {
  for (engine::InstanceId piece : cc)
    if (engine::Instance* m = game().world().find(piece)) {
      // The vertical speed is cleared as well, so nothing is left over from an earlier move.
      // Callers pass -1 to leave the depth alone; 0 is a real depth and is set.
      m->setHspeed(hspeed);
      m->setVspeed(0);
      if (depthNow >= 0) m->depth = depthNow;
    }
}

void obj_scaredadodievent::backToTheParty() {
  engine::Game& g = game();
  obj_mainchara* p = thePlayer(g);
  if (!p) return;
  scr_pan_to_obj(*p, kRegroupFrames);
  // The puzzlets drift left at 4 px a frame until step 36 stops them, about 120 px over the 30
  // frames of step 34.
  puzzletsAt(-kPuzzletsBack, -1);
  const auto regroup = [&](engine::InstanceId marker, const engine::Instance* place) {
    if (engine::Instance* m = g.world().find(marker); m && place)
      scr_move_to_point_over_time(*m, place->x, place->y, kRegroupFrames);
  };
  regroup(k, p);
  obj_caterpillarchara* first = followerAt(g, 0);
  obj_caterpillarchara* second = followerAt(g, 1);
  // An empty slot sends its marker to the player's place, matching standIn. The cast gives both
  // branches of the choice one pointer type.
  regroup(s, second ? static_cast<engine::Instance*>(second) : p);
  regroup(r, first ? static_cast<engine::Instance*>(first) : p);
}

// The field song waits, paused, for the end of the battle; the puzzlets go
// to the places where the real enemies appear.
void obj_scaredadodievent::startBattle() {
  engine::Game& g = game();
  GameState& gs = global();
  scene::loopSongNow("meadow_of_wishes.ogg", kFieldSongGain, 1);
  snd_pause(gs.currentsong[1]);
  scene::Context c{*this, con};
  // These are scene actions called by hand, so they need a Context of their own. The setup comes
  // before the loop below because the loop reads the places in monstermakex and monstermakey.
  scene::encounterSetup(kPuzzletsEncounter)(c);
  scene::battle({kPuzzletsEncounter, 0, true, "battle.ogg"})(c);
  for (std::size_t i = 0; i < cc.size(); ++i)
    if (engine::Instance* m = g.world().find(cc[i]))
      scr_move_to_point_over_time(*m, gs.monstermakex[i], gs.monstermakey[i], kToThePlaces);
  // Raised but never lowered, so a later value of `plot` survives.
  if (engine::rlt(gs.plot, story::kDadodiSeized)) gs.plot = story::kDadodiSeized;
}

void obj_scaredadodievent::puzzletsHidden() {
  for (engine::InstanceId piece : cc)
    if (engine::Instance* m = game().world().find(piece)) m->visible = false;
}

void obj_scaredadodievent::onStep() { playScene(seized()); }

// The marker ids go along with `con`, because a scene resumed in the middle needs them to find its
// actors.
void obj_scaredadodievent::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, con);
  ENGINE_FIELD(v, tx);
  ENGINE_FIELD(v, s);
  ENGINE_FIELD(v, r);
  ENGINE_FIELD(v, k);
  ENGINE_FIELD(v, cc);
}

ENGINE_REGISTER_OBJECT(obj_scaredadodievent);

}  // namespace korvanith
