/*
 * Plays the scene in which Durer presents the Checkers, the party fights them and Durer comes back
 * to speak. The scene is a table of numbered steps; con holds the current number, and onStep hands
 * the table to playScene on each step. The methods named in the table create hidden markers as
 * actors, show them, move them and start the battle, passing them on by instance id in members
 * such as durer, checker and darkfade. Once the plot has passed this fight, the object only places
 * a standing character and removes itself.
 */
#include "story/castle/checkers/obj_durer_checker_event.hpp"

#include <algorithm>

#include "battle/obj_battlecontroller.hpp"
#include "battle/tables/encounter_table.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/gfx/colour.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/audio/music_streams.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/doors/obj_move_to_point.hpp"
#include "overworld/followers/caterpillar_globals.hpp"
#include "overworld/followers/obj_caterpillarchara.hpp"
#include "overworld/player/facing.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "rooms/characters/room_characters.hpp"
#include "story/castle/durer/obj_durer_appear.hpp"
#include "story/field/story_road.hpp"
#include "story/scene/beat.hpp"
#include "story/scene/scene_steps.hpp"

namespace korvanith {
namespace {

using Self = obj_durer_checker_event;

constexpr double kCheckersEncounter = 27;
constexpr double kKeepsTheScene = 3;
constexpr double kOverlayAt = -10, kOverlayWidth = 700, kOverlayHeight = 400, kDarkDepth = 800000;
// At 0.02 a call the dark takes about 30 calls to reach 0.6; at 0.05 it clears in about 12.
constexpr double kDarkenRate = 0.02, kDarkest = 0.6, kLightenRate = 0.05;
constexpr double kDurerDx = 420, kDurerDy = 160, kCheckersDx = 380, kCheckersDy = 120;
constexpr double kDurerStrolls = 7, kDurerLeaves = 10, kDurerWalksBack = -12, kDurerDashes = 24;
// Durer comes back from 660 to 420 at 12 pixels a step, a walk of 20 steps.
constexpr double kDurerReturnsFrom = 660;
constexpr double kCheckersImpactFrame = 4, kToTheBattlePlace = 20;
const scene::Box kBottom{1};
const scene::Voice kVoiceOnly{0, 42, nullptr, false};  // a voice from the dark, no box

// Returns null once the instance is gone, so each caller tests the result. This is why the scene
// keeps ids and not pointers.
engine::Instance* first(engine::Game& g, engine::InstanceId which) { return g.world().find(which); }

}  // namespace

void obj_durer_checker_event::onCreate() {
  // The plot value is raised to kCheckersFought in end(), so a later visit to the room takes this
  // branch and the scene does not play twice.
  if (engine::rge(global().plot, story::kCheckersFought)) {
    checkernpc = game().world().create<obj_npc_room_animated>(x, y)->id;
    destroy();
    return;
  }
  // Step 1 waits for the player to walk past; until then the object stands unseen at its trigger
  // position.
  con = 1;
  visible = false;
}

// The fight, step by step: the trigger (1), the dark and the voice (2 to 5),
// Durer's appearance and talk (6 to 18), the Checkers' (20 to 27), the
// battle (28 to 32), Durer's return and his speech (36 to 43), the end (44).
const scene::Scene& obj_durer_checker_event::scene() {
  using namespace scene;
  // The actors are named by member pointer, not by id: the table is static and built once, before
  // the markers exist, and the ids change with each run of the scene.
  const Actor durerMarker = held(&Self::durer), checkers = held(&Self::checker);
  static const Scene kFight{
      {
          {1, {}, until(playerPassed), {does(&Self::stopParty)}, to(2)},
          {2,
           {does<Self>([](Self& e) {
             // A white sprite tinted black and stretched by 700 and 400 serves as the dark. It
             // starts 10 pixels up and left of the origin and fully transparent; darken() then
             // raises its alpha.
             obj_marker* o = scr_marker(kOverlayAt, kOverlayAt, e.game().sprites().get("spr_pixel_white"));
             o->image_xscale = kOverlayWidth;
             o->image_yscale = kOverlayHeight;
             o->image_blend = 0x000000;
             o->image_alpha = 0;
             o->depth = kDarkDepth;
             // The id is kept so that darken() and the clearing at 16 can find the overlay again.
             e.darkfade = o->id;
             e.fade = 0;
           })},
           to(3)},
          {3,
           {},
           until([](Context& c) { return engine::rge(c.as<Self>().fade, kDarkest); }).each(does(&Self::darken)),
           timer(4, 11)},
          {5, {narrate({lines(kVoiceOnly, 0, {"obj_durer_checker_event_5_0"})}, 120, 50)}, noWriter(), to(6)},
          {6, {sound("snd_durer_appear"), does(&Self::durerAppears)}, timer(14, 60)},
          {15, {scene::visible(durerMarker, true), scene::destroy(held(&Self::appear))}, timer(16, 21)},
          {17,
           {song("durerwaltz.ogg"), beat({lines(voices::durer, 0,
                                                {"obj_durer_checker_event_17_0", "obj_durer_checker_event_17_1",
                                                 "obj_durer_checker_event_17_2"})},
                                         kBottom)},
           noBox(),
           to(18)},
          {18, {motion(durerMarker, kDurerStrolls, 0)}, timer(19, 15)},
          {20, {halt(durerMarker), sound("snd_durer_appear"), does(&Self::checkersAppear)}, timer(21, 60)},
          {22,
           {does(&Self::checkersShown),
            beat({lines(voices::kept, 0, {"obj_durer_checker_event_22_0"}),
                  lines(voices::ziriru, 3, {"obj_durer_checker_event_22_2", "obj_durer_checker_event_22_3"})})},
           noBox(),
           to(23)},
          {23,
           {beat({lines(voices::durer, 0, {"obj_durer_checker_event_23_0", "obj_durer_checker_event_23_1"})})},
           noBox(),
           to(24)},
          {24, {sound("snd_impact"), shake(), frame(held(&Self::checker), kCheckersImpactFrame)}, timer(25, 30)},
          {26,
           {beat({lines(voices::ziriru, 3, {"obj_durer_checker_event_26_0", "obj_durer_checker_event_26_1"})})},
           noBox(),
           to(27)},
          {27,
           {beat({lines(
               voices::durer, 0,
               {"obj_durer_checker_event_27_0", "obj_durer_checker_event_27_1", "obj_durer_checker_event_27_2"})})},
           noBox(),
           to(28)},
          {28, {does(&Self::startBattle), motion(durerMarker, kDurerLeaves, 0)}, timer(29, kToTheBattlePlace)},
          {30, {motion(checkers, 0, 0)}, timer(31, 5)},
          {32, {scene::destroy(checkers)}, timer(35, 30)},
          {36,
           {},
           until([](Context& c) { return !c.self.game().world().exists<obj_battlecontroller>(); }),
           {does(&Self::durerReturns)},
           to(37)},
          {37, {}, until(durerBack), {halt(durerMarker)}, timer(38, 20)},
          {39,
           {beat({lines(voices::durer, 6, {"obj_durer_checker_event_39_0", "obj_durer_checker_event_39_1"})})},
           noBox(),
           to(39.1)},
          {39.1,
           {song("durerwaltz.ogg", 0.7, 0.9),
            beat({lines(
                voices::durer, 5,
                {"obj_durer_checker_event_391_0", "obj_durer_checker_event_391_1", "obj_durer_checker_event_391_2",
                 "obj_durer_checker_event_391_3", "obj_durer_checker_event_391_4", "obj_durer_checker_event_391_5"})})},
           noBox(),
           to(40)},
          {40, {freeSongs()}, timer(41, 30)},
          {42, {beat({lines(voices::ziriru, 6, {"obj_durer_checker_event_42_0"})})}, noBox(), to(43)},
          {43,
           {beat({lines(voices::durer, 3, {"obj_durer_checker_event_43_0"})}), motion(durerMarker, kDurerDashes, 0)},
           noBox(),
           to(44)},
          {44, {does(&Self::end)}, stay()},
      },
      {{16, {does<Self>([](Self& e) {
          // Belongs to 16, the wait between steps 15 and 17. The maximum stops the fade at 0,
          // which it reaches in about 12 steps, well within the 21 given to that wait.
          e.fade = std::max(0.0, e.fade - kLightenRate);
          if (engine::Instance* o = first(e.game(), e.darkfade)) o->image_alpha = e.fade;
        })}}},
  };
  return kFight;
}

// Fires only when the player is free to move, that is with interact at 0, so the scene cannot
// begin on top of another one. The test is at or beyond this object's x, so a fast player who
// steps over the exact position still sets it off.
bool obj_durer_checker_event::playerPassed(scene::Context& c) {
  const obj_mainchara* p = c.self.game().world().first<obj_mainchara>();
  return p && engine::req(global().interact, 0) && p->x >= c.self.x;
}

// Takes control from the player and turns the whole party to the right, towards where Durer will
// appear. end() undoes this, so any way out of the scene has to go through it.
void obj_durer_checker_event::stopParty() {
  GameState& s = global();
  s.interact = 1;
  s.facing = kFacingRight;
  if (obj_mainchara* p = game().world().first<obj_mainchara>()) p->sprite_index = p->spriteFor(kFacingRight);
  for (engine::InstanceId fid : caterpillarGlobals().cinstance)
    if (auto* f = game().world().find<obj_caterpillarchara>(fid)) {
      // The flag is set on each follower for the length of the scene and cleared in end().
      f->fun = 1;
      f->sprite_index = f->spriteFor(kFacingRight);
    }
}

// Called on each step of 3 until fade reaches kDarkest. The sounds are stopped and the followers
// put on their first frame every time, so neither can start again while it grows dark.
void obj_durer_checker_event::darken() {
  snd_free_all();
  for (engine::InstanceId fid : caterpillarGlobals().cinstance)
    if (auto* f = game().world().find<obj_caterpillarchara>(fid)) f->image_index = 0;
  fade += kDarkenRate;
  if (engine::Instance* o = first(game(), darkfade)) o->image_alpha = fade;
}

// Creates two things at one spot: the appearance effect and a hidden marker for Durer. Step 15
// shows the marker and destroys the effect, so he seems to come out of it.
void obj_durer_checker_event::durerAppears() {
  // Positions are taken from the view and not from the room, so the actors stand at the same place
  // on the screen wherever the camera is.
  const engine::ViewSpec& view = game().room().view;
  appear = game().world().create<obj_durer_appear>(view.x + kDurerDx, view.y + kDurerDy)->id;
  obj_marker* m = scr_dark_marker(view.x + kDurerDx, view.y + kDurerDy, game().sprites().get("spr_durer_idle"));
  m->visible = false;
  durer = m->id;
}

// The same pairing as in durerAppears, with the effect switched to its Checkers type. The marker
// stays hidden until checkersShown.
void obj_durer_checker_event::checkersAppear() {
  const engine::ViewSpec& view = game().room().view;
  auto* a = game().world().create<obj_durer_appear>(view.x + kCheckersDx, view.y + kCheckersDy);
  a->type = obj_durer_appear::kCheckers;
  checkerappear = a->id;
  obj_marker* m =
      scr_dark_marker(view.x + kCheckersDx, view.y + kCheckersDy, game().sprites().get("spr_checkers_idle"));
  m->visible = false;
  checker = m->id;
}

// The Checkers shown, and the two small portraits that the next talk calls
// up beside its lines.
void obj_durer_checker_event::checkersShown() {
  engine::Game& g = game();
  if (engine::Instance* c = first(g, checker)) c->visible = true;
  if (engine::Instance* a = first(g, checkerappear)) a->destroy();
  // The effect is gone, so its id is cleared to keep later code from looking for it.
  checkerappear = engine::kNoone;
  GameState& s = global();
  // The order counts: portrait 0 is Durer's and portrait 1 the Checkers', and the two captions
  // below are stored under the same indexes.
  const char* sprites[2] = {"spr_face_small_durer", "spr_face_small_checkers"};
  for (std::size_t i = 0; i < 2; ++i) {
    // Both portraits get the same start, speed and direction; only the sprite and the caption
    // differ.
    s.smalarm[i] = 5;
    s.smxx[i] = 170;
    s.smyy[i] = 70;
    s.smdir[i] = 180;
    s.smspeed[i] = 10;
    s.smtype[i] = 3;
    s.smsprite[i] = g.sprites().get(sprites[i]);
    s.smcolor[i] = engine::kWhite;
  }
  s.smstring[0] = scr_zq_get_lang_string("obj_durer_checker_event_caption_0");
  s.smstring[1] = scr_zq_get_lang_string("obj_durer_checker_event_caption_1");
}

// Sets up the encounter, then starts the battle while the marker glides to the monster's place, so
// the figure of the scene seems to step into the fight.
void obj_durer_checker_event::startBattle() {
  engine::Game& g = game();
  GameState& s = global();
  snd_free_all();
  s.encounterno = kCheckersEncounter;
  // The setup comes before the glide below, which reads the first monster's place from the global
  // state.
  scr_encountersetup(kCheckersEncounter);
  // The battle step is normally run by the scene table with a context; here it is called directly,
  // so one is made from this object and its current con.
  scene::Context c{*this, con};
  scene::battle({kCheckersEncounter, kKeepsTheScene, true, "checkers.ogg"})(c);
  if (engine::Instance* m = first(g, checker))
    scr_move_to_point_over_time(*m, s.monstermakex[0], s.monstermakey[0], kToTheBattlePlace);
}

// Runs when the battle controller is gone. Step 28 left the marker walking off to the right, so
// wherever it has got to, it is set at 660 from the view's left edge and sent back to the left.
void obj_durer_checker_event::durerReturns() {
  engine::Instance* m = first(game(), durer);
  if (!m) return;
  m->x = game().room().view.x + kDurerReturnsFrom;
  m->setHspeed(kDurerWalksBack);
}

bool obj_durer_checker_event::durerBack(scene::Context& c) {
  const Self& e = c.as<Self>();
  const engine::Instance* m = first(e.game(), e.durer);
  // A missing marker counts as arrived; otherwise step 37 would wait for ever. The comparison is
  // at or past the mark, so a stride that oversteps it still ends the walk.
  return !m || m->x <= e.game().room().view.x + kDurerDx;
}

// Gives the party and the controls back and removes the object, which ends the scene.
void obj_durer_checker_event::end() {
  for (engine::InstanceId fid : caterpillarGlobals().cinstance)
    if (auto* f = game().world().find<obj_caterpillarchara>(fid)) f->fun = 0;
  GameState& s = global();
  s.facing = kFacingDown;
  // The plot is only ever raised here, so a save that is already further on is not set back.
  if (engine::rlt(s.plot, story::kCheckersFought)) s.plot = story::kCheckersFought;
  s.interact = 0;
  destroy();
}

void obj_durer_checker_event::onStep() { playScene(scene()); }

// Lists the values the steps pass to each other between frames. The step table is static and the
// same for every instance, so con is enough to tell where the scene stands.
void obj_durer_checker_event::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, con);
  ENGINE_FIELD(v, checkernpc);
  ENGINE_FIELD(v, darkfade);
  ENGINE_FIELD(v, fade);
  ENGINE_FIELD(v, appear);
  ENGINE_FIELD(v, durer);
  ENGINE_FIELD(v, checkerappear);
  ENGINE_FIELD(v, checker);
}

ENGINE_REGISTER_OBJECT(obj_durer_checker_event);

}  // namespace korvanith
