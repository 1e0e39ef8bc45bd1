/*
 * Plays Zared's scene in the prison hall, from her walk in and the suit lock to the meeting with
 * Dadodi and the fight. The object is both Dadodi's figure and the runner of the sequence: con
 * selects the step in one table joined from soloPart and secondBattle, while mcon starts the
 * room's music on its own count. onCreate decides from plot whether the scene plays at all, and
 * onStep then advances both counters. Steps find the other actors through ids kept in fields, so
 * zaredWalksIn has to fill those before later steps can move anyone.
 */
#include "story/castle/prison/obj_dadodibattle2_event.hpp"

#include <array>

#include "battle/tables/encounter_table.hpp"
#include "dialogue/box/face_prefix.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/audio/music_streams.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/player/dark_world_scale.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "overworld/puzzles/puzzle_common.hpp"
#include "overworld/puzzles/suits/obj_suitspuzz.hpp"
#include "story/field/story_road.hpp"
#include "story/scene/beat.hpp"
#include "story/scene/scene_steps.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_dadodibattle2_event);

namespace {

using Self = obj_dadodibattle2_event;
using namespace scene;

// Used here before any battle exists: setting up this encounter provides heromakex, heromakey,
// monstermakex and monstermakey, the places the actors walk to.
constexpr double kPrisonFight = 20;
constexpr double kLockX = 780, kLockY = 60;
// Steps 183, 185 and 187 enter spade, diamond, spade by hand, so a change to this answer needs the
// same change there.
constexpr std::array<double, 3> kHallAnswer{suits::kSpade, suits::kDiamond, suits::kSpade};
// Has to equal the size of kHallAnswer: the copying loops run over the array, while the lock takes
// its number of slots from here.
constexpr double kLockSlots = 3;
constexpr double kViewLeft = 200;
constexpr double kGuardX = 80, kGuardY = -47;
constexpr double kWallX = 1000, kWallY = 0;
constexpr double kZaredX = 500, kZaredAbove = -20;
constexpr double kCameraStep = 10;
// The place is compared while the view moves in steps of 10, so an exact match cannot be counted
// on. With Dadodi at x 1200, a place at 1190 fails (1200 is over 1195) and one at 1200 passes; x
// is then set to the place exactly.
constexpr double kNear = 5;     // Dadodi's x this close to his battle place ends the approach
// Zared falls 5 a frame, so she may never land on the exact y. For a place at 150 the test is y >=
// 146: 145 fails, the next frame's 150 passes, and step 2 then sets y to the place.
constexpr double kArrived = 4;  // Zared's walk in stops this short of her battle place
// The count is tested after each sound with <=, so the loop of steps 161 to 163 plays 21 sounds:
// at rep 20 it goes round once more, and at 21 it leaves for step 164.
constexpr double kLetterSounds = 20;
// No step in either table has this number and music() does not test for it, so a counter parked
// here stays put.
constexpr double kEnd = 999;
constexpr double kMusicFirst = 1, kMusicFree = 2, kMusicOpen = 3, kMusicPlaying = 4;

// Looks the marker up through the field, which stays meaningful when the battle half replaces the
// marker.
const Actor kZared = held(&Self::s);
const Actor kGuard = held(&Self::diamond);

using voices::dadodi;
using voices::zared;
// Zared's face in the voice that Dadodi's line left.
const Voice kZaredInDadodisStyle{1, 32, &scr_zarface, false};
// Dadodi heard from beyond the wall: his voice and no face.
const Voice kDadodiUnseen{0, 32, nullptr, false};

}  // namespace

void obj_dadodibattle2_event::onCreate() {
  con = 1;
  mcon = kMusicFirst;
  image_speed = 0;
  sprite_index = game().sprites().get("spr_dadodi_dark_relax");
  image_xscale = image_yscale = kDarkWorldScale;
  // Made before plot is checked, because the room needs its lock on later visits too, when this
  // event removes itself.
  auto* lock = game().world().create<obj_suitspuzz>(kLockX, kLockY);
  lock->max_suit = kLockSlots;
  for (std::size_t i = 0; i < kHallAnswer.size(); ++i) lock->sol[i] = kHallAnswer[i];
  puzz1 = lock->id;
  if (engine::rge(global().plot, story::kZaredAlone)) {
    // On a later visit the entered suits are filled in to match the solution, so the lock stands
    // solved without the presses of the scene.
    for (std::size_t i = 0; i < kHallAnswer.size(); ++i) lock->suit[i] = kHallAnswer[i];
    con = mcon = kEnd;
    destroy();
  }
}

void obj_dadodibattle2_event::onStep() {
  // The music runs on its own counter, so it starts on time however long the scene rests in a
  // step.
  music();
  playScene(scene());
}

// The basement's song, on the third frame, after every other song is freed.
void obj_dadodibattle2_event::music() {
  // The states are tested from last to first so that a frame advances only one of them: frame one
  // goes from 1 to 2, frame two frees the songs and sets 3, frame three starts the loop. In rising
  // order all three would happen in a single frame.
  if (engine::req(mcon, kMusicOpen)) {
    scene::loopSongNow("basement.ogg");
    mcon = kMusicPlaying;
  }
  if (engine::req(mcon, kMusicFree)) {
    snd_free_all();
    mcon = kMusicOpen;
  }
  if (engine::req(mcon, kMusicFirst)) mcon = kMusicFree;
}

const Scene& obj_dadodibattle2_event::scene() {
  // Built on the first call and shared from then on, by later instances as well. Step actions
  // therefore have to reach the object through their Context and must not capture one instance.
  static const Scene kScene = [] {
    Scene all{soloPart()};
    // Step 49.1 of the first part leads to 50, the first row added here. The rows are moved out of
    // the temporary vector, which is not used again.
    for (Step& st : secondBattle()) all.steps.push_back(std::move(st));
    return all;
  }();
  return kScene;
}

// Zared comes down into the hall from the cells above; Dadodi waits on the
// far side of the lock's wall with a guard.
void obj_dadodibattle2_event::zaredWalksIn() {
  engine::Game& g = game();
  GameState& gs = global();
  // Placed relative to Dadodi, so the guard follows if the event is moved in the room, unlike the
  // wall, which has fixed coordinates.
  diamond = scr_dark_marker(x + kGuardX, y + kGuardY, g.sprites().get("spr_diamond_overworld"))->id;
  puzzwall = scr_dark_marker(kWallX, kWallY, g.sprites().get("spr_prison_puzzlewall"))->id;
  g.room().view.x = kViewLeft;
  gs.interact = 1;
  if (auto* p = g.world().first<obj_mainchara>()) {
    p->visible = false;
    p->cutscene = 1;
  }
  gs.encounterno = kPrisonFight;
  // Step 2 stops Zared at heromakey[0], so the places have to be known before she starts to fall,
  // and they are worked out after the view has been set.
  scr_encountersetup(kPrisonFight);
  obj_marker* z = scr_dark_marker(kZaredX, g.room().view.y + kZaredAbove, g.sprites().get("spr_zaredd_dark"));
  scr_depth(*z);
  z->setVspeed(5);
  z->image_speed = 0.25;
  // From here kZared resolves to this marker; step 2 treats a missing one as already arrived.
  s = z->id;
}

void obj_dadodibattle2_event::lockPress(int operation) {
  puzzleClick();
  // The operation is passed to the lock as a user event. If the lock is gone, the click still
  // sounds and nothing is entered.
  if (auto* lock = game().world().find<obj_suitspuzz>(puzz1)) lock->eventUser(operation);
}

// The camera runs on ahead of Zared until Dadodi stands at his battle place.
void obj_dadodibattle2_event::approach() {
  // Dadodi stands still while his battle place moves with the view, which is why the setup is
  // repeated as the camera runs. It comes before the camera's move, so the places trail the view
  // by one step of 10; step 11 sets them up once more.
  scr_encountersetup(kPrisonFight);
  game().room().view.x += kCameraStep;
}

// The rows do not run in the order of their numbers: 1 to 4 lead to 150, the lock part runs to
// 189, and that returns to 5 for the meeting, which ends by going to 50.
std::vector<Step> obj_dadodibattle2_event::soloPart() {
  const Actor wall = held(&Self::puzzwall);
  const Actor me = self();
  // Fractions follow the same timer rule as whole numbers: step 48 waits at 48.1 and goes on at
  // 49.1. Step 163 is a branch, sending con back to 161 or on to 164.
  return {
      // Arrival and the lock.
      {1, {does(&Self::zaredWalksIn)}, to(2)},
      {2,
       {},
       until([](Context& c) {
         // A missing marker counts as arrived, so the scene goes on instead of waiting forever.
         const engine::Instance* z = liveInstance(c, c.as<Self>().s);
         return !z || z->y >= global().heromakey[0] - kArrived;
       }).each(holdPlayer()),
       {halt(kZared),
        [](Context& c) {
          // Removes the few pixels by which the fall stopped short or overshot; the marker may be
          // gone, hence the check.
          if (engine::Instance* z = liveInstance(c, c.as<Self>().s)) z->y = global().heromakey[0];
        }},
       timer(3, 30)},
      {4, {set(&GameState::fc, 1), set(&GameState::fe, 0), set(&GameState::typer, 30), message(310)}, to(150)},
      {150,
       {},
       noBox().each([](Context& c) {
         // Tested while the box is open, so Zared turns when the text reaches message 311 and not
         // when the box closes. show() only builds an action, which is why it is called at once
         // with c.
         if (engine::req(global().msc, 311)) show(kZared, "spr_zaredu_dark")(c);
       }),
       {show(kZared, "spr_zaredl_annoyed"), beat({lines(voices::kept, 0, {"obj_dadodibattle2_event_150_0"})})},
       to(151)},
      {151, {}, noBox(), {pan(-5, 0, 30), motion(kZared, -5, 0), animate(kZared, 0.25)}, timer(152, 30)},
      {153, {halt(kZared)}, timer(154, 30)},
      {155,
       {beat({lines(voices::kept, 0, {"obj_dadodibattle2_event_155_0"})}), does<Self>([](Self& e) { e.rep = 0; })},
       noBox(),
       to(160)},
      // Dadodi's voice through the wall, one letter every other frame.
      {160, {show(kZared, "spr_zaredr_annoyed"), balloonAt(kZared, 20, -20)}, to(161)},
      {161, {does<Self>([](Self& e) { e.rep += 1; }), sound("snd_txt_dadodi")}, later(162)},
      {162, {}, to(163)},
      {163, {}, pick([](Context& c) { return c.as<Self>().rep <= kLetterSounds ? to(161) : to(164); })},
      {164, {beat({lines(zared, 9, {"obj_dadodibattle2_event_164_0"})})}, noBox(), to(165)},
      {165,
       {pan(10, 0, 50), show(kZared, "spr_zaredr_annoyed"), animate(kZared, 0.25), motion(kZared, 10, 0)},
       timer(166, 50)},
      {167, {halt(kZared)}, timer(168, 30)},
      {169,
       {show(kZared, "spr_zaredu_dark"), beat({lines(voices::kept, 0, {"obj_dadodibattle2_event_169_0"})})},
       noBox(),
       to(170)},
      {170, {show(kZared, "spr_zaredl_annoyed")}, timer(171, 15)},
      {172, {beat({lines(zared, 0, {"obj_dadodibattle2_event_172_0"})})}, noBox(), to(174)},
      {174,
       {show(kZared, "spr_zaredr_annoyed"), beat({lines(kDadodiUnseen, 0, {"obj_dadodibattle2_event_174_0"})})},
       noBox(),
       to(175)},
      {175, {beat({lines(zared, 0, {"obj_dadodibattle2_event_175_0"})})}, noBox(), to(176)},
      {176, {}, timer(177, 30)},
      {178, {show(kZared, "spr_zaredu_dark")}, timer(179, 30)},
      {180, {beat({lines(voices::kept, 0, {"obj_dadodibattle2_event_180_0"})})}, noBox(), to(181)},
      {181, {}, timer(182, 20)},
      {183, {does<Self>([](Self& e) { e.lockPress(suits::kEnterSpade); })}, timer(184, 60)},
      {185, {does<Self>([](Self& e) { e.lockPress(suits::kEnterDiamond); })}, timer(186, 40)},
      {187, {does<Self>([](Self& e) { e.lockPress(suits::kEnterSpade); })}, timer(188, 5)},
      {189,
       {freeSongs(), shake(), sound("snd_doorclose"), scene::destroy(wall), show(kZared, "spr_zaredr_dark")},
       to(5)},
      // Meeting Dadodi.
      {5, {}, noBox(), {show(kZared, "spr_zaredr_dark"), balloonAt(kZared, 20, -20)}, timer(6, 30)},
      {7,
       {motion(kZared, 6, 0), animate(kZared, 0.25), [](Context& c) { c.self.y = global().monstermakey[0]; },
        show(me, "spr_dadodi_rt_annoyed")},
       to(8)},
      {8,
       {},
       until([](Context& c) { return c.self.x <= global().monstermakex[0] + kNear; }).each(does(&Self::approach)),
       {[](Context& c) { c.self.x = global().monstermakex[0]; }, halt(kZared)},
       to(11)},
      {11,
       {show(kZared, "spr_zaredr_annoyed"), encounterSetup(kPrisonFight),
        beat({lines(dadodi, 6,
                    {"obj_dadodibattle2_event_11_0", "obj_dadodibattle2_event_11_1", "obj_dadodibattle2_event_11_2"}),
              lines(zared, 0, {"obj_dadodibattle2_event_11_4"})})},
       noBox(),
       to(12)},
      {12,
       {motion(kGuard, 8, 0), animate(kGuard, 0.25), show(me, "spr_dadodi_battle_hurt"), balloonAt(me, 20, -20)},
       timer(13, 30)},
      {14,
       {beat({lines(dadodi, 12, {"obj_dadodibattle2_event_14_0", "obj_dadodibattle2_event_14_1"})})},
       noBox(),
       to(15)},
      {15,
       {show(me, "spr_dadodi_battle"), show(kZared, "spr_zaredr_annoyed"), animate(kZared, 0.25), motion(kZared, 4, 0)},
       timer(16, 10)},
      {17, {halt(kZared)}, timer(18, 20)},
      {19,
       {beat({lines(zared, 0, {"obj_dadodibattle2_event_19_0", "obj_dadodibattle2_event_19_1"}),
              lines(dadodi, 12, {"obj_dadodibattle2_event_19_3", "obj_dadodibattle2_event_19_4"})})},
       noBox(),
       to(20)},
      {20, {show(me, "spr_dadodi_rt_annoyed")}, timer(21, 20)},
      {22,
       {beat({lines(dadodi, 6,
                    {"obj_dadodibattle2_event_22_0", "obj_dadodibattle2_event_22_1", "obj_dadodibattle2_event_22_2",
                     "obj_dadodibattle2_event_22_3"})})},
       noBox(),
       to(23)},
      {23, {motion(kZared, 4, 0), animate(kZared, 0.25)}, timer(24, 10)},
      {25, {halt(kZared)}, timer(26, 40)},
      {27,
       {show(me, "spr_dadodi_battle"), beat({lines(zared, 9,
                                                   {"obj_dadodibattle2_event_27_0", "obj_dadodibattle2_event_27_1",
                                                    "obj_dadodibattle2_event_27_2", "obj_dadodibattle2_event_27_3"}),
                                             lines(dadodi, 12, {"obj_dadodibattle2_event_27_5"})})},
       noBox(),
       to(28)},
      {28, {show(kZared, "spr_zaredl_annoyed")}, timer(29, 70)},
      {30,
       {beat({lines(zared, 12,
                    {"obj_dadodibattle2_event_30_0", "obj_dadodibattle2_event_30_1", "obj_dadodibattle2_event_30_2",
                     "obj_dadodibattle2_event_30_3", "obj_dadodibattle2_event_30_4", "obj_dadodibattle2_event_30_5",
                     "obj_dadodibattle2_event_30_6"})})},
       noBox(),
       to(31)},
      // 31 waits at 30.5 and 33.1 to 33.4 at 32.2 to 32.5, so that the step
      // timer leads on to the half steps.
      {31, {show(kZared, "spr_zaredl_annoyed"), motion(kZared, -2, 0), animate(kZared, 0.2)}, timer(30.5, 30)},
      {31.5, {halt(kZared)}, timer(32, 50)},
      {33,
       {beat({lines(zared, 0, {"obj_dadodibattle2_event_33_0", "obj_dadodibattle2_event_33_1"})})},
       noBox(),
       to(33.1)},
      {33.1,
       {show(me, "spr_dadodi_battle_hurt"), show(kZared, "spr_zaredr_annoyed"), balloonAt(me, 50, -30),
        song("tense.ogg")},
       timer(32.2, 30)},
      {33.2,
       {show(me, "spr_dadodi_battle"),
        beat({lines(dadodi, 12, {"obj_dadodibattle2_event_33b_0"}), lines(zared, 2, {"obj_dadodibattle2_event_33b_2"}),
              lines(dadodi, 12, {"obj_dadodibattle2_event_33b_4"}),
              lines(zared, 3, {"obj_dadodibattle2_event_33b_6"})})},
       noBox(),
       to(33.3)},
      {33.3, {show(kZared, "spr_zaredr_annoyed"), motion(kZared, 2, 0), animate(kZared, 0.1)}, timer(32.4, 120)},
      {33.4, {halt(kZared)}, timer(32.5, 30)},
      {33.5,
       {beat({lines(kZaredInDadodisStyle, 0, {"obj_dadodibattle2_event_33e_0"}),
              lines(dadodi, 5, {"obj_dadodibattle2_event_33e_2"})})},
       noBox(),
       to(34)},
      {34, {frame(kZared, 1), show(me, "spr_dadodi_battle_hurt"), sound("snd_impact"), shake()}, timer(35, 15)},
      {36, {halt(kZared)}, timer(37, 20)},
      {38,
       {show(me, "spr_dadodi_battle"), frame(me, 1),
        beat({lines(zared, 3, {"obj_dadodibattle2_event_38_0"}),
              lines(dadodi, 5, {"obj_dadodibattle2_event_38_2", "obj_dadodibattle2_event_38_3"})})},
       noBox(),
       to(39)},
      {39, {show(kZared, "spr_zaredr_dark_laugh"), animate(kZared, 0.25), sound("snd_laugh_zared")}, timer(40, 60)},
      {41,
       {halt(kZared), show(kZared, "spr_zaredr_dark"),
        beat({lines(zared, 2, {"obj_dadodibattle2_event_41_0", "obj_dadodibattle2_event_41_1"})})},
       noBox(),
       to(42)},
      {42,
       {show(kZared, "spr_zaredl_dark"), motion(kZared, -3, 0), animate(kZared, 0.2)},
       until([](Context& c) {
         // Zared steps back 3 a frame, so the test allows 2 pixels: for a place at 100, x 105
         // fails and 102 passes. She is not moved to the exact spot afterwards, and here too a
         // missing marker ends the wait.
         const engine::Instance* z = liveInstance(c, c.as<Self>().s);
         return !z || z->x <= global().heromakex[0] + 2;
       }),
       {halt(kZared)},
       timer(44, 30)},
      {45, {beat({lines(zared, 1, {"obj_dadodibattle2_event_45_0"})})}, noBox(), to(46)},
      {46,
       {freeSongs(), show(kZared, "spr_zaredb_attack"), frame(kZared, 0), animate(kZared, 0.5), sound("snd_swing")},
       timer(47, 10)},
      {48, {animate(kZared, 0)}, timer(48.1, 30)},
      {49.1,
       {[](Context&) { global().currentsong[0] = snd_init("vs_zared.ogg"); },
        beat({lines(zared, 4, {"obj_dadodibattle2_event_49a_0"})})},
       noBox(),
       to(50)},
  };
}

// A field the visitor is to reach has to be named here. Both counters are, along with the letter
// count and the ids through which steps find their actors.
void obj_dadodibattle2_event::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, con);
  ENGINE_FIELD(v, mcon);
  ENGINE_FIELD(v, puzz1);
  ENGINE_FIELD(v, diamond);
  ENGINE_FIELD(v, puzzwall);
  ENGINE_FIELD(v, s);
  ENGINE_FIELD(v, rep);
  ENGINE_FIELD(v, hk);
  ENGINE_FIELD(v, black);
  ENGINE_FIELD(v, dm);
}

}  // namespace korvanith
