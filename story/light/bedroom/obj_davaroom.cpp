/*
 * Plays the bedroom as one table of numbered rows driven by `con`: the morning from 1, the night
 * ending from 50, the way down from 100. onCreate starts the morning only when plot is not above
 * 0; otherwise `con` stays 0, and the other two begin when it is written from outside. onStep runs
 * the table, whose rows call back into the private methods for the work that takes several
 * statements. Markers are kept as instance ids in fields, and the rows reach them through those
 * fields.
 */
#include "story/light/bedroom/obj_davaroom.hpp"

#include "dialogue/dialogue_scripts.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/audio/music_streams.hpp"
#include "frame/input/input_queries.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "frame/trophies/obj_event_manager.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/doors/fades.hpp"
#include "overworld/player/facing.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "party/inventory/dark_lists.hpp"
#include "party/world_switch.hpp"
#include "save/save_file/save_file.hpp"
#include "save/summary/scr_save.hpp"
#include "story/scene/beat.hpp"
#include "story/scene/scene_steps.hpp"

namespace korvanith {
namespace {

constexpr double kSilentUpToPlot = 10;  // the morning is quiet until the fall
constexpr double kWindowX = 140, kWindowY = 40;
constexpr double kDorodoX = 151, kDorodoY = 97;
constexpr double kOpen = 1;      // the window's and the bed's second frame
constexpr double kLyingFacing = kFacingLeft;  // Dava, lying, looks up at Dorodo
constexpr double kNightFacing = kFacingRight;
// The last bound is exclusive: onStep holds Dava for `con` from 50 up to, but not including, 150.
// That covers both branches and leaves the morning's numbers alone.
constexpr double kNightFirst = 50, kWayDownFirst = 100, kWayDownLast = 150;
constexpr double kCompletionSlots = 3;  // the completion copy of slot n is slot n + 3
constexpr double kKeyFromTheCall = 2;   // the key item of message 601's answer
constexpr double kTrophyWithoutIt = 1;
constexpr double kActivityEnd = 1;
constexpr double kWayDownFadeDepth = 10000;
constexpr double kWayDownPlot = 10;

// Dava's way out of bed: 40 pixels, slowly, or at once while cancel is held.
constexpr double kGetUpSpeed = 1, kGetUpFrames = 40, kHurriedSpeed = 4, kHurriedFrames = 10;
constexpr double kStandFrames = 20, kHurriedStandFrames = 5;

// The narrator of the way down speaks in the plain style, with no portrait.
const scene::Voice kPlainNarrator{0, 5, nullptr, false};

// Null when the room has no player, so each caller tests it before use.
obj_mainchara* thePlayer(engine::Game& g) { return g.world().first<obj_mainchara>(); }

}  // namespace

void obj_davaroom::onCreate() {
  engine::Game& g = game();
  GameState& s = global();
  if (engine::rle(s.plot, kSilentUpToPlot)) snd_free_all();
  con = 0;
  sprite_index = g.sprites().get("spr_davaroom_bed");
  image_speed = 0;
  obj_marker* window = scr_marker(kWindowX, kWindowY, g.sprites().get("spr_davaroom_window"));
  scr_depth(*window);
  wallwindow = window->id;
  // Past plot 0 the bed and the window just show their open frame. Returning here keeps `con` at
  // 0, so no row plays until one is chosen.
  if (engine::rgt(s.plot, 0)) {
    scr_depth(*this);
    image_index = kOpen;
    window->image_index = kOpen;
    return;
  }
  scr_windowcaption(scr_zq_get_lang_string("obj_davaroom_caption"));
  obj_marker* dorodo = scr_marker(kDorodoX, kDorodoY, g.sprites().get("spr_dorodo_wake"));
  dorodo->image_speed = 0.25;
  scr_depth(*dorodo);
  t = dorodo->id;
  scene::Context here{*this, con};
  // The first lines open here, outside the table; row 1 then waits for that box to close before
  // Dorodo moves.
  scene::beat({scene::lines(scene::voices::dorodo, 1, {"obj_davaroom_0", "obj_davaroom_1"})})(here);
  con = 1;
  s.interact = 1;
  s.facing = kLyingFacing;
}

// The morning, beat by beat (each odd step waits its frames on the even
// step after it), then the night ending and the way down.
const scene::Scene& obj_davaroom::bedroom() {
  using namespace scene;
  using Self = obj_davaroom;
  // The handle names the field, not an id: the table is built once and kept, while the id in `t`
  // is written anew by onCreate.
  const Actor dorodo = held(&Self::t);
  // Rows that end in stay() have already asked for the next room, so no row follows them. The
  // morning ends on 30, which has no row, so `con` rests there until something else writes it.
  static const Scene kBedroom{{
      {1,
       {},
       noBox(),
       {show(dorodo, "spr_dorodo_u"), halt(dorodo), animate(dorodo, 0.25), motion(dorodo, 0, -2)},
       timer(2, 20)},
      {3, {halt(dorodo)}, timer(4, 10)},
      {5,
       {show(dorodo, "spr_dorodo_windowopen"), animate(dorodo, 0.25), frame(held(&Self::wallwindow), kOpen),
        sound("snd_noise")},
       timer(6, 10)},
      {7, {animate(dorodo, 0)}, timer(8, 20)},
      {9, {show(dorodo, "spr_dorodo_d"), halt(dorodo), animate(dorodo, 0.25), motion(dorodo, 0, 2)}, timer(10, 20)},
      {11, {halt(dorodo)}, timer(12, 20)},
      {13, {show(dorodo, "spr_dorodo_rt")}, timer(14, 20)},
      {15, {animate(dorodo, 0.25), beat({lines(voices::dorodo, 0, {"obj_davaroom_15"})})}, to(20)},
      {20,
       {},
       noBox(),
       {show(dorodo, "spr_dorodo_d"), halt(dorodo), animate(dorodo, 0.25), motion(dorodo, 0, 3)},
       timer(21, 90)},
      {22, {sound("snd_noise"), frame(self(), kOpen)}, timer(23, 40)},
      {24, {does(&Self::getUp)}, timer(25, [](Context&) { return button2_h() ? kHurriedFrames : kGetUpFrames; })},
      {26,
       {does(&Self::standUp)},
       timer(27, [](Context&) { return button2_h() ? kHurriedStandFrames : kStandFrames; })},
      {28, {does(&Self::morningOver)}, to(30)},

      {kNightFirst, {}, noBox(), {does(&Self::completionCopy), fadeSong(0, 100), fadeOut(0.01)}, timer(51, 100)},
      {52, {freeSongs()}, timer(53, 150)},
      {54, {clearCaption(), gotoRoom("room_myroom_dark")}, stay()},

      {kWayDownFirst, {}, noBox(), {fadeSong(0, 50), fadeOut(0.02, 0x000000, kWayDownFadeDepth)}, timer(101, 50)},
      {102, {freeSongs()}, timer(103, 50)},
      {104, {clearCaption(), beat({lines(kPlainNarrator, 0, {"obj_davaroom_104"})})}, to(105)},
      {105, {}, noBox(), {does(&Self::downIntoTheDark)}, stay()},
  }};
  return kBedroom;
}

void obj_davaroom::onStep() {
  GameState& s = global();
  // Both bed branches keep Dava lying still, facing the wall.
  if (engine::rge(con, kNightFirst) && engine::rlt(con, kWayDownLast)) {
    // Repeated in each step of the branch, so another write to these two lasts no longer than
    // until the next step.
    s.interact = 1;
    s.facing = kNightFacing;
  }
  playScene(bedroom());
}

void obj_davaroom::getUp() {
  obj_mainchara* p = thePlayer(game());
  if (!p) return;
  p->fun = 1;
  p->sprite_index = game().sprites().get("spr_daval");
  p->image_speed = 0.25;
  // The speed must match the frames that row 24 waits: 1 x 40 and 4 x 10 both give 40 pixels. It
  // is chosen once, so letting go of cancel on the way does not slow the walk.
  p->setHspeed(button2_h() ? -kHurriedSpeed : -kGetUpSpeed);
}

void obj_davaroom::standUp() {
  global().facing = kLyingFacing;
  if (obj_mainchara* p = thePlayer(game())) {
    scr_halt(*p);
    p->fun = 0;
  }
}

void obj_davaroom::morningOver() {
  GameState& s = global();
  // Flag, facing and control are set ahead of the temporary save, so it is taken with the
  // morning's end already in place; only plot waits until after it.
  s.flag[flags::kAutoMash] = 1;
  s.facing = kFacingDown;
  if (obj_mainchara* p = thePlayer(game())) {
    p->sprite_index = game().sprites().get("spr_davad");
    scr_halt(*p);
    p->fun = 0;
  }
  scr_depth(*this);
  s.interact = 0;
  // The retry point is the morning itself: slot 9 keeps plot 0.
  scr_tempsave();
  // Raised only from below 1, so a higher plot is not lowered.
  if (engine::rlt(s.plot, 1)) s.plot = 1;
}

// Saves under slot n + 3 by pointing `filechoice` there for the one call: from 1 it writes 4.
// Without an event manager both triggers are skipped, but the copy is still written.
void obj_davaroom::completionCopy() {
  GameState& s = global();
  auto* trophies = game().world().first<obj_event_manager>();
  if (trophies && scr_keyitemcheck(kKeyFromTheCall, caller_) < 0.5)
    trophies->trigger_event(kEventTrophy, kTrophyWithoutIt);
  if (trophies) trophies->trigger_event(kEventActivity, kActivityEnd);
  _remfilechoice = s.filechoice;
  s.filechoice = _remfilechoice + kCompletionSlots;
  scr_save();
  // Without this, later saves would go to the completion slot instead of the player's own.
  s.filechoice = _remfilechoice;
}

void obj_davaroom::downIntoTheDark() {
  GameState& s = global();
  game().world().create<obj_persistentfadein>(0, 0);
  scr_windowcaption(scr_zq_get_lang_string("obj_davaroom_caption_dark"));
  // Plot and party are switched before the room change is asked for, so what room_dark1 creates
  // already finds plot 10.
  s.plot = kWayDownPlot;
  scr_become_dark();
  game().gotoRoom("room_dark1");
}

void obj_davaroom::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, con);
  ENGINE_FIELD(v, wallwindow);
  ENGINE_FIELD(v, t);
  ENGINE_FIELD(v, _remfilechoice);
}

ENGINE_REGISTER_OBJECT(obj_davaroom);

}  // namespace korvanith
