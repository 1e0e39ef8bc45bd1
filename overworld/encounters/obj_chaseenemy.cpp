/*
 * Runs a field enemy through watching, alerted and chasing, with `alertcon` holding the stage.
 * Creation sets defaults and lays the room's table values over them. Each step refreshes the
 * target, settles the freeze, and then paces, tests for the player or chases, all by setting the
 * instance's speed. An alarm turns the alert into the chase, the end step takes back a move into a
 * solid, and a touch creates the touched copy and destroys this enemy.
 */
#include "overworld/encounters/obj_chaseenemy.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/geometry.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/gfx/graphics.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/audio/audio_wrappers.hpp"
#include "frame/input/input_queries.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/camera/camera_view.hpp"
#include "overworld/effects/obj_excblcon.hpp"
#include "overworld/encounters/chase_table.hpp"
#include "overworld/encounters/encounter_trace.hpp"
#include "overworld/encounters/obj_testoverworldenemy.hpp"
#include "overworld/player/dark_world_scale.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "overworld/walls.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_chaseenemy);

namespace {

// `alertcon`; -1 (never alerts) comes only from the chase table
constexpr double kWatching = 0, kAlerted = 1, kChasing = 2;
constexpr double kOffViewMargin = 200;
constexpr double kAlertEvery = 6;
constexpr double kAlertFrames = 20;
constexpr int kAlertAlarm = 4;
constexpr double kBalloonAbove = 20;
constexpr double kTurnAfter = 10, kTurnSpeed = 0.2;
constexpr double kWalkFramesPerPixel = 1.0 / 20;
// The lunges of chase types 1 and 2, in steps of `alerttimer`.
constexpr double kLungeSpeed = 10, kLungeSlowFrom = 20, kLungeSlowing = 0.75, kLungeStopFrom = 25, kLungeCycle = 27;
constexpr double kLungeLead = 132;  // how far ahead of the keys held type 2 aims

obj_mainchara* player(engine::Game& game) { return game.world().first<obj_mainchara>(); }

// The distance from a box to a point; 0 when the point lies inside it.
double distanceToBox(const engine::Rect& box, double px, double py) {
  // At most one of the two differences is positive, so the maximum with 0 is the gap on this axis.
  // For a box from 0 to 40 and px 50 it is max(-50, 0, 10) = 10.
  const double dx = std::max({box.left - px, 0.0, px - box.right});
  const double dy = std::max({box.top - py, 0.0, py - box.bottom});
  return std::hypot(dx, dy);
}

}  // namespace

bool FreezeState::update(engine::Instance& self, bool freeze) {
  frozen = freeze ? 1 : 0;
  if (freeze) {
    // `hadfrozen` lets the speed be kept once per freeze; a second frozen step would otherwise
    // overwrite it with the 0 set here.
    if (engine::req(hadfrozen, 0)) {
      remspeed = self.speed();
      self.setSpeed(0);
      hadfrozen = 1;
    }
    return true;
  }
  if (engine::req(hadfrozen, 1)) {
    // A speed given to the instance during the freeze wins over the kept one.
    if (engine::req(self.speed(), 0)) self.setSpeed(remspeed);
    hadfrozen = 0;
  }
  return false;
}

void obj_chaseenemy::onCreate() {
  sprite_index = game().sprites().get("spr_chaseenemy");
  touchsprite = game().sprites().get("spr_chaseenemy_touched");
  image_xscale = image_yscale = kDarkWorldScale;
  image_speed = 0;
  listenCollision<obj_mainchara>();
  takeRoomSetUp();
  // The room's set-up may have destroyed the enemy, hence the test.
  if (alive()) scr_depth(*this);
}

void obj_chaseenemy::takeRoomSetUp() {
  const engine::RoomState& room = game().room();
  const FieldValues v = chaseEnemySetUp({game().roomName(), x, y, room.width, room.height});
  if (v.number("removed").value_or(0) > 0.5) {
    destroy();
    return;
  }
  if (const auto s = v.text("sprite")) sprite_index = game().sprites().get(*s);
  if (const auto s = v.text("touchsprite")) touchsprite = game().sprites().get(*s);
  // These names must match columns declared in chase_table.cpp. A field the rows leave unset keeps
  // the value it already has.
  const std::pair<const char*, double*> numbers[] = {
      {"myencounter", &myencounter}, {"pacetype", &pacetype},       {"chasetype", &chasetype},
      {"radius", &radius},           {"alertcon", &alertcon},       {"touchflag", &touchflag},
      {"eraser", &eraser},           {"ignoresolid", &ignoresolid}, {"offscreen_frozen", &offscreen_frozen},
      {"moveradius", &moveradius}};
  for (const auto& [name, field] : numbers)
    if (const auto n = v.number(name)) *field = *n;
}

void obj_chaseenemy::onStep() {
  scr_depth(*this);
  if (obj_mainchara* p = player(game())) {
    // The target is where this enemy must stand for the two centres to meet, not the player's own
    // position. With the player at x 100 and 40 wide and an enemy 60 wide, it is 100 + 20 - 30 =
    // 90. Without a player the last target stays.
    targetx = p->x + p->spriteWidth() / 2 - spriteWidth() / 2;
    targety = p->y + p->spriteHeight() / 2 - spriteHeight() / 2;
  }
  const bool offView = engine::req(offscreen_frozen, 1) && engine::truthy(scr_outside_camera(*this, kOffViewMargin));
  // Leaving here also holds the pace, alert, lunge and turn timers, so each pattern resumes where
  // it stopped.
  if (update(*this, !engine::req(global().interact, 0) || offView)) return;
  if (engine::req(pacecon, 0)) pace();
  // Must follow pace(): noticing the player sets the speed to 0, which pacing would otherwise
  // overwrite in the same step.
  if (engine::req(alertcon, kWatching)) testAlert();
  if (engine::req(alertcon, kChasing)) chase();
  turn();
  if (!engine::req(cancelwalk, 1))
    walk_index = engine::req(speed(), 0) ? 0 : walk_index + speed() * kWalkFramesPerPixel;
}

void obj_chaseenemy::pace() {
  pacetimer += 1;
  const double t = pacetimer;
  // Walks right for 24 steps at 2 and left for 24 steps at 2, 48 pixels each way, so the 80-step
  // cycle ends where it began.
  if (engine::req(pacetype, 1)) {
    if (t >= 10 && t < 34) setHspeed(2);
    if (t >= 34 && t < 50) setHspeed(0);
    if (t >= 50 && t < 74) setHspeed(-2);
    if (t >= 74) setHspeed(0);
    if (t >= 80) pacetimer = 0;
  } else if (engine::req(pacetype, 2)) {
    // Sine and cosine of the same angle make a circle with a radius of about 4 * 24 = 96 pixels,
    // closed in roughly 151 steps.
    setHspeed(std::sin(t / 24) * 4);
    setVspeed(std::cos(t / 24) * 4);
  } else if (engine::req(pacetype, 5)) {
    // Moves down from step 1 and up from step 25, then starts over once it is above its starting
    // height.
    if (engine::req(t, 1)) setVspeed(6);
    if (engine::req(t, 25)) setVspeed(-6);
    if (y < ystart) pacetimer = 0;
  } else if (engine::req(pacetype, 6)) {
    // Marches on the spot: `cancelwalk` stops onStep() from resetting the frame of a standing
    // enemy.
    cancelwalk = 1;
    walk_index += 0.25;
  } else if (engine::req(pacetype, 7)) {
    setHspeed(-std::sin(t / 30) * 10);
  } else if (engine::req(pacetype, 7.5)) {
    setHspeed(std::sin(t / 30) * 10);
  } else if (engine::req(pacetype, 8)) {
    setVspeed(-std::sin(t / 25) * 12.5);
  } else if (engine::req(pacetype, 9)) {
    // With `moveradius` 160 the speed peaks at 160 / 20 = 8. The next line holds `pacespeed` at
    // 0.8, which makes the divisor 24.
    setHspeed(std::sin(t / (pacespeed * 30)) * moveradius / 20);
    pacespeed = 0.8;
  } else if (engine::req(pacetype, 10)) {
    // First lets any downward speed die away by a tenth a step until it is 0.5 or less, then heads
    // for the player at 4, re-aimed every step, without waiting for an alert.
    if (engine::req(pacecon2, 0)) {
      if (vspeed() > 0) setVspeed(vspeed() * 0.9);
      if (vspeed() <= 0.5) pacecon2 = 1;
    } else if (obj_mainchara* p = player(game())) {
      motionSet(engine::pointDirection(x, y, p->x, p->y), 4);
    }
  }
}

void obj_chaseenemy::testAlert() {
  alerttimer += 1;
  if (alerttimer < kAlertEvery) return;
  alerttimer -= kAlertEvery;
  obj_mainchara* p = player(game());
  if (!p) return;
  const double px = p->x + p->spriteWidth() / 2, py = p->y + p->spriteHeight() / 2;
  // Measured from the edge of the enemy's collision box to the player's centre; a distance of
  // exactly `radius` still alerts.
  if (distanceToBox(game().collision().bounds(*this), px, py) > radius) return;
  setSpeed(0);
  // Ends the pacing; nothing in this class sets it back to 0.
  pacecon = 1;
  // lunge() shares this timer and takes aim only when it stands at 0, so a leftover count would
  // spoil the first lunge.
  alerttimer = 0;
  alertcon = kAlerted;
  snd_play("snd_enemy_alert");
  game().world().create<obj_excblcon>(x + spriteWidth() / 2, y - kBalloonAbove);
  alarm[kAlertAlarm] = kAlertFrames;
  traceEncounter("alert", {{"id", id}, {"x", x}, {"y", y}});
}

void obj_chaseenemy::onAlarm(int index) {
  if (index != kAlertAlarm) return;
  // Moves 1 on to 2, so the enemy stands still for the balloon's time before it chases.
  alertcon += 1;
  if (engine::req(alertcon, kChasing)) traceEncounter("chase", {{"id", id}, {"chasetype", chasetype}});
}

void obj_chaseenemy::chase() {
  if (engine::req(chasetype, 0)) runAtRisingSpeed(4, 7);
  if (engine::req(chasetype, 1)) lunge(false);
  if (engine::req(chasetype, 2)) lunge(true);
  if (engine::req(chasetype, 3)) runAtRisingSpeed(2, 4);
  if (engine::req(chasetype, 4)) runAtRisingSpeed(6, 14);
}

void obj_chaseenemy::runAtRisingSpeed(double floor, double top) {
  // From a standstill with floor 4 and top 7, the first step runs at 4.5 and the sixth reaches 7.
  // An enemy stopped by a solid starts from the floor again.
  double s = std::max(speed(), floor);
  if (s < top) s += 0.5;
  motionSet(engine::pointDirection(x, y, targetx, targety), s);
}

void obj_chaseenemy::lunge(bool aheadOfKeys) {
  // Aim is taken once per cycle, so the player can sidestep a lunge under way.
  if (engine::req(alerttimer, 0)) {
    double ax = targetx, ay = targety;
    if (aheadOfKeys) {
      if (engine::truthy(right_h())) ax = targetx + kLungeLead;
      // Left is tested after right and up after down, so the later one wins when both are held.
      if (engine::truthy(left_h())) ax = targetx - kLungeLead;
      if (engine::truthy(down_h())) ay = targety + kLungeLead;
      if (engine::truthy(up_h())) ay = targety - kLungeLead;
    }
    motionSet(engine::pointDirection(x, y, ax, ay), kLungeSpeed);
  }
  alerttimer += 1;
  // The lunge runs at 10 for 19 steps, drops to 7.5 on the 20th and keeps losing a quarter each
  // step until it stops on the 25th. Two steps later the timer is 0 and the next lunge is aimed.
  if (alerttimer >= kLungeSlowFrom) setSpeed(speed() * kLungeSlowing);
  if (alerttimer >= kLungeStopFrom) setSpeed(0);
  if (alerttimer >= kLungeCycle) alerttimer = 0;
}

void obj_chaseenemy::turn() {
  facetimer += 1;
  if (facetimer < kTurnAfter) return;
  // Sideways speeds under 0.2 never turn the enemy, and the timer keeps ten steps between turns,
  // so it does not flicker when moving almost straight up or down.
  if (engine::req(facing, 1) && hspeed() <= -kTurnSpeed) {
    facing = 0;
    facetimer = 0;
  } else if (engine::req(facing, 0) && hspeed() >= kTurnSpeed) {
    facing = 1;
    facetimer = 0;
  }
}

void obj_chaseenemy::onEndStep() {
  // Solids stop only an alerted or chasing enemy; a pacing one, or one with `alertcon` -1, keeps
  // to its pattern through them.
  if (alertcon < kAlerted || engine::req(frozen, 1) || !engine::req(ignoresolid, 0)) return;
  const engine::Rect box = game().collision().bounds(*this);
  const engine::Collision& c = game().collision();
  const bool hit = c.collisionRectangle(box.left, box.top, box.right - 1, box.bottom - 1,
                                        engine::objectId<obj_solidblock>(), false, this) ||
                   c.collisionRectangle(box.left, box.top, box.right - 1, box.bottom - 1,
                                        engine::objectId<obj_solidenemy>(), false, this);
  if (!hit) return;
  // The step back has to come before setSpeed(0), which clears the very components it needs.
  x -= hspeed();
  y -= vspeed();
  setSpeed(0);
}

void obj_chaseenemy::onDraw() {
  engine::Graphics* gfx = game().graphics();
  if (!gfx) return;
  const bool mirrored = engine::req(facing, 1);
  // A negative scale draws leftwards from the origin, so the mirrored sprite is shifted right by
  // its width to cover the same place.
  gfx->drawSpriteExt(sprite_index, walk_index, mirrored ? x + spriteWidth() : x, y,
                     mirrored ? -image_xscale : image_xscale, image_yscale, 0, image_blend, image_alpha);
}

void obj_chaseenemy::onCollision(engine::Instance& other) {
  // Contact counts only while `interact` is 0, so an enemy cannot start a battle while the player
  // is held.
  if (other.isA<obj_mainchara>() && engine::req(global().interact, 0)) eventUser(0);
}

void obj_chaseenemy::onUser(int index) {
  if (index != 0) return;
  GameState& g = global();
  traceEncounter("touch", {{"id", id}, {"encounter", myencounter}});
  // A `touchflag` of 0 means that no flag is set.
  if (touchflag > 0) flagAt(touchflag) = 1;
  auto* copy = game().world().create<obj_testoverworldenemy>(x, y);
  copy->sprite_index = touchsprite;
  copy->touchsprite = touchsprite;
  // The copy wears the touched sprite but is also handed the walking one as its `slidesprite`.
  copy->slidesprite = sprite_index;
  copy->depth = depth;
  copy->eraser = eraser;
  copy->eventUser(0);
  // Set after the copy's event has run; obj_encounterbasic reads this number to set up the battle.
  g.encounterno = myencounter;
  destroy();
}

// The three FreezeState fields are listed here too, since that struct has no walk of its own.
void obj_chaseenemy::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, myencounter);
  ENGINE_SPRITE_FIELD(v, touchsprite);
  ENGINE_FIELD(v, pacetype);
  ENGINE_FIELD(v, pacecon);
  ENGINE_FIELD(v, pacecon2);
  ENGINE_FIELD(v, pacetimer);
  ENGINE_FIELD(v, pacespeed);
  ENGINE_FIELD(v, moveradius);
  ENGINE_FIELD(v, alertcon);
  ENGINE_FIELD(v, alerttimer);
  ENGINE_FIELD(v, radius);
  ENGINE_FIELD(v, chasetype);
  ENGINE_FIELD(v, targetx);
  ENGINE_FIELD(v, targety);
  ENGINE_FIELD(v, frozen);
  ENGINE_FIELD(v, hadfrozen);
  ENGINE_FIELD(v, remspeed);
  ENGINE_FIELD(v, offscreen_frozen);
  ENGINE_FIELD(v, ignoresolid);
  ENGINE_FIELD(v, touchflag);
  ENGINE_FIELD(v, eraser);
  ENGINE_FIELD(v, facing);
  ENGINE_FIELD(v, facetimer);
  ENGINE_FIELD(v, walk_index);
  ENGINE_FIELD(v, cancelwalk);
}

}  // namespace korvanith
