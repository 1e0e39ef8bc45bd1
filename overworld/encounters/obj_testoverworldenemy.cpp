/*
 * Runs a touched enemy's short scene as a chain of `con` values. A touch takes it from 0 to 1;
 * from there the step event acts on the odd values, moves to the even one after it and sets alarm
 * 4, and the alarm adds 1 to reach the next odd value. At 7 no alarm is set: the step event holds
 * everything still until the battle controller exists, then removes the markers and this object.
 * The path runs one way, so the entry is started once.
 */
#include "overworld/encounters/obj_testoverworldenemy.hpp"

#include "battle/battle_end.hpp"
#include "battle/obj_battlecontroller.hpp"
#include "engine/core/geometry.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/audio/audio_wrappers.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/camera/camera_view.hpp"
#include "overworld/encounters/encounter_trace.hpp"
#include "overworld/encounters/obj_encounterbasic.hpp"
#include "overworld/player/dark_world_scale.hpp"
#include "overworld/player/obj_mainchara.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_testoverworldenemy);

namespace {

// `con`
constexpr double kStanding = 0, kTouched = 1, kTouchedAgain = 3, kEntry = 5, kSlid = 7;
constexpr int kStepAlarm = 4;
constexpr double kFirstTouchFrames = 8, kSecondTouchFrames = 12, kSlideFrames = 10;
constexpr double kSecondTouchPitch = 1.1;
constexpr double kEntryDepth = 5000;
constexpr double kOtherKindFromRight = 200;
constexpr double kBobSpeed = 12, kBobFrames = 30;
constexpr double kOffViewMargin = 200;

// Heads for (tx, ty) so as to arrive in `frames` steps.
void slideTo(engine::Instance& self, double tx, double ty, double frames) {
  self.motionSet(engine::pointDirection(self.x, self.y, tx, ty),
                 engine::pointDistance(self.x, self.y, tx, ty) / frames);
}

}  // namespace

// The bob starts at once. `fliptimer` begins at 15 of 30, so the first turn comes after 15 counted
// steps and later ones after 30. At speed 12 that is about 180 pixels to either side of the
// starting place instead of 360 to one side.
void obj_testoverworldenemy::onCreate() {
  touchsprite = game().sprites().get("spr_chaseenemy_touched");
  slidesprite = game().sprites().get("spr_chaseenemy_slide");
  sprite_index = touchsprite;
  image_speed = 0;
  image_xscale = image_yscale = kDarkWorldScale;
  setVspeed(kBobSpeed);
  listenCollision<obj_mainchara>();
}

// A copy standing by itself is touched as a chase enemy is.
void obj_testoverworldenemy::onCollision(engine::Instance& other) {
  // Going through the user event keeps its test of `interact` in force. Contact that lasts several
  // steps starts one touch, because `con` has left 0 by then.
  if (engine::req(con, kStanding) && other.isA<obj_mainchara>()) eventUser(0);
}

void obj_testoverworldenemy::onUser(int index) {
  GameState& g = global();
  if (index != 0 || !engine::req(g.interact, 0)) return;
  // These globals must be set before startEntry creates the battle entry. `encounterno` is not
  // written here, so it has to hold the encounter already.
  g.specialbattle = 0;
  g.flag[flags::kBattleSong] = 1;
  g.batmusic[0] = snd_init("battle.ogg");
  setVspeed(0);
  // Holding `interact` at 1 also makes a second call of this event return early.
  g.interact = 1;
  con = kTouched;
}

// The values 2, 4 and 6 match no branch, so each sound and the entry happen once while the alarm
// counts.
void obj_testoverworldenemy::onStep() {
  if (engine::req(con, kStanding)) {
    bob();
  } else if (engine::req(con, kTouched)) {
    sprite_index = touchsprite;
    snd_play("snd_enemy_touch");
    con = 2;
    alarm[kStepAlarm] = kFirstTouchFrames;
    traceEncounter("touched", {{"encounter", global().encounterno}});
  } else if (engine::req(con, kTouchedAgain)) {
    snd_pitch(snd_play("snd_enemy_touch"), kSecondTouchPitch);
    con = 4;
    alarm[kStepAlarm] = kSecondTouchFrames;
    traceEncounter("touched_again");
  } else if (engine::req(con, kEntry)) {
    startEntry();
  } else if (engine::req(con, kSlid)) {
    waitForController();
  }
}

void obj_testoverworldenemy::onAlarm(int index) {
  if (index != kStepAlarm) return;
  // Steps from a waiting value to the next acting one: 2 to 3, 4 to 5, 6 to 7. Any other use of
  // this alarm would push the chain on too early.
  con += 1;
  if (engine::req(con, kSlid)) traceEncounter("slide_end");
}

void obj_testoverworldenemy::bob() {
  const bool offView = engine::truthy(scr_outside_camera(*this, kOffViewMargin));
  // A step on which `update` returns true is not counted, so a pause does not shorten the current
  // half of the bob.
  if (update(*this, !engine::req(global().interact, 0) || offView)) return;
  fliptimer += 1;
  if (fliptimer >= kBobFrames) {
    setVspeed(-vspeed());
    fliptimer = 0;
  }
}

void obj_testoverworldenemy::startEntry() {
  GameState& g = global();
  // Set before the copies are made, since their depths are taken from it: 4999 for slot 1 and 4998
  // for slot 2.
  depth = kEntryDepth;
  game().world().create<obj_battleback>(0, 0);
  game().world().create<obj_encounterbasic>(0, 0);
  con = 6;
  sprite_index = slidesprite;
  // The speed is the distance over 10, and the alarm below also runs for 10. From 300 pixels away
  // it moves 30 a step.
  slideTo(*this, g.monstermakex[0], g.monstermakey[0], kSlideFrames);
  makeSlideCopies();
  alarm[kStepAlarm] = kSlideFrames;
  traceEncounter("entry", {{"encounter", g.encounterno}, {"copies", copyhave}});
}

// Slot 0 is this object itself, so only slots 1 and 2 get markers. `copy` is filled without gaps:
// with slot 1 empty, the marker of slot 2 goes into `copy[0]`. Two slots can never overrun its two
// entries.
void obj_testoverworldenemy::makeSlideCopies() {
  const GameState& g = global();
  for (std::size_t s = 1; s < 3; ++s) {
    if (engine::req(g.monstertype[s], 0)) continue;
    const bool sameKind = engine::req(g.monstertype[s], g.monstertype[0]);
    // An enemy of another kind slides in from the right in the slide look;
    // the enemies' own looks come with their objects.
    const double startX = sameKind ? x : g.monstermakex[s] + kOtherKindFromRight;
    const double startY = sameKind ? y : g.monstermakey[s];
    obj_marker* m = scr_dark_marker(startX, startY, slidesprite);
    m->depth = depth - static_cast<double>(s);
    slideTo(*m, g.monstermakex[s], g.monstermakey[s], kSlideFrames);
    copy[static_cast<std::size_t>(copyhave)] = m->id;
    copyhave += 1;
  }
}

void obj_testoverworldenemy::waitForController() {
  // Comes before the test for the controller, because the entry creates that on its step 24 while
  // the slide takes 10. Without the stop, everything would drift past its place during the wait.
  setSpeed(0);
  for (engine::InstanceId c : copy)
    if (engine::Instance* m = game().world().find(c)) m->setSpeed(0);
  if (!game().world().exists<obj_battlecontroller>()) return;
  // With `eraser` at 1 every chase enemy in the room goes, not just the one that was touched.
  if (engine::req(eraser, 1)) game().world().with<obj_chaseenemy>([](obj_chaseenemy& e) { e.destroy(); });
  for (engine::InstanceId c : copy)
    if (engine::Instance* m = game().world().find(c)) m->destroy();
  destroy();
}

void obj_testoverworldenemy::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, con);
  ENGINE_SPRITE_FIELD(v, touchsprite);
  ENGINE_SPRITE_FIELD(v, slidesprite);
  ENGINE_FIELD(v, eraser);
  ENGINE_FIELD(v, frozen);
  ENGINE_FIELD(v, hadfrozen);
  ENGINE_FIELD(v, remspeed);
  ENGINE_FIELD(v, fliptimer);
  ENGINE_FIELD(v, copy);
  ENGINE_FIELD(v, copyhave);
}

}  // namespace korvanith
