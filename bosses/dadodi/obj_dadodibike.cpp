/*
 * Drives the bike as a bullet through one of two rides, a race or a loop, each a chain of numbered
 * stages. Whoever creates the bike sets `racecon` or `lcon` to 1, and onStep() then advances that
 * chain once per step. Both rides note the starting place, return to it and set `endcon`, which
 * makes the next step call finish(). finish() shortens the turn, shows the rider again and
 * destroys the bike, so the length of the bullet phase depends on the ride reaching its last
 * stage.
 */
#include <cmath>

#include "battle/battle_codes.hpp"
#include "battle/battle_state.hpp"
#include "battle/display/effects.hpp"
#include "battle/display/obj_dmgwriter.hpp"
#include "battle/obj_battlecontroller.hpp"
#include "battle/soul/soul_objects.hpp"
#include "bosses/dadodi/dadodi_bosses.hpp"
#include "engine/core/geometry.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/gfx/graphics.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/scenes/scene_fields.hpp"
#include "frame/state/game_state.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_dadodibike);

namespace {

constexpr double kScale = 2;
// The race.
constexpr double kRaceSpeed = 14, kBounceSpeed = 12;
constexpr double kRaceBase = 15, kRaceSpread = 25;
constexpr double kTopY = 120, kBottomY = 250, kBounceMargin = 10;
constexpr double kMarkerLift = 10, kMarkerTop = -20;
constexpr double kHornA = 5, kHornB = 10, kLaunchAt = 25;
constexpr double kChargeSpeed = 20, kReturnSpeed = 12;
constexpr double kChargeTiltMost = 50;
constexpr double kOffLeft = -40, kReenterX = 740, kHomeMargin = 5;
constexpr double kNoiseX = -60, kNoiseY = -40;
// The loop.
constexpr double kRevAfter = 10;
constexpr double kLoopTopSpeed = 16, kLoopGain = 2, kLoopSetOff = 4;
constexpr double kPauseFade = 25, kPauseEnd = 30, kFadeStep = 0.2;
constexpr double kSpadeEvery = 10, kSpadeDistance = 40, kSpadeSpeed = 4, kSpadeGain = 0.4;
constexpr double kSpadeAim = 8;  // the soul's centre from its corner
// The end.
constexpr double kEndOfTurn = 2;
constexpr double kFourthRide = 4;
constexpr double kSidewaysAfter = 3;  // compliments that turn the numbers sideways

constexpr const char* kForestScene = "obj_zaredanddadodi_event";
constexpr const char* kForestDadodi = "obj_dadodiboss3";

// The limit is tested before the step, so the tilt can pass `most` by less than one step: 130 with
// step 10 and limit 135 gives 140. A tilt already past the limit is kept, not turned back.
double limitedTurn(double ang, double step, double most) { return ang < most ? ang + step : ang; }

}  // namespace

// The HP lists sit one above the party slots, so slot 0 reads `hp[1]`. With 50 of 120 HP the
// result is ceil(50 / 3) = 17; with 61 the full damage stands.
double bikeDamage(double damage, double target) {
  const GameState& g = global();
  if (engine::req(target, 0) && g.hp[1] <= g.maxhp[1] / 2) return std::ceil(g.hp[1] / 3);
  return damage;
}

void obj_dadodibike::onCreate() {
  sprite_index = game().sprites().find("spr_dadodibike");
  image_xscale = image_yscale = kScale;
  image_speed = 0;
  grazepoints = 10;
  timepoints = 0;
  inv = 60;
  maxr = kRaceBase + game().random().random(kRaceSpread);
  topy = game().room().view.y + kTopY;
  bottomy = game().room().view.y + kBottomY;
}

void obj_dadodibike::walkFields(engine::GlobalsVisitor& v) {
  obj_collidebullet::walkFields(v);
  ENGINE_FIELD(v, racecon);
  ENGINE_FIELD(v, lcon);
  ENGINE_FIELD(v, endcon);
  ENGINE_FIELD(v, rtimer);
  ENGINE_FIELD(v, ltimer);
  ENGINE_FIELD(v, ang);
  ENGINE_FIELD(v, orx);
  ENGINE_FIELD(v, ory);
}

void obj_dadodibike::onUser(int index) {
  if (index != kTouchedTheSoul) return;
  damage = bikeDamage(damage, target);
  // The bike stays: it only hurts.
  hurtTheParty();
}

// The stages: 1 notes the home place, 2 bounces up and down, 3 stops and sounds the horn, 4
// charges left, 5 comes back from the right. The marker is looked up by id on each step and may be
// null, so each use tests it.
void obj_dadodibike::race() {
  engine::Game& g = game();
  const double vx = g.room().view.x;
  engine::Instance* marker = g.world().find(s);
  if (engine::req(racecon, 1)) {
    orx = x;
    ory = y;
    ang = 0;
    if (sceneExists(kForestScene)) {
      if (engine::Instance* m = sceneInstance(kForestScene, "s")) {
        s = m->id;
        sy = m->y;
        s_moveup = 1;
      }
    }
    setVspeed(g.random().choose({kRaceSpeed, -kRaceSpeed}));
    rtimer = 0;
    maxr = kRaceBase + g.random().random(kRaceSpread);
    racecon = 2;
  } else if (engine::req(racecon, 2)) {
    if (engine::req(s_moveup, 1) && marker && marker->y > kMarkerTop) marker->y -= kMarkerLift;
    // The speed is set by direction, not negated, so a bike still inside the margin on the next
    // step keeps moving away from the edge.
    if (y < topy + kBounceMargin) setVspeed(kBounceSpeed);
    if (y > bottomy - kBounceMargin) setVspeed(-kBounceSpeed);
    rtimer += 1;
    if (rtimer > maxr) {
      setSpeed(0);
      rtimer = 0;
      racecon = 3;
    }
  } else if (engine::req(racecon, 3)) {
    rtimer += 1;
    if (engine::req(rtimer, kHornA) || engine::req(rtimer, kHornB)) {
      snd_play("snd_bike_horn");
      auto* noise = g.world().create<obj_afterimage_grow>(x + kNoiseX, y + kNoiseY);
      noise->sprite_index = g.sprites().find("spr_dadodinoise");
      noise->image_xscale = noise->image_yscale = kScale;
    }
    if (engine::req(rtimer, kLaunchAt)) {
      snd_play("snd_bike_launch");
      setHspeed(-kChargeSpeed);
      racecon = 4;
    }
  } else if (engine::req(racecon, 4)) {
    if (engine::req(s_moveup, 1) && marker) marker->y = std::min(sy, marker->y + kMarkerLift);
    // `rtimer` stands still in this stage and still holds 25 from the launch, so the first step
    // adds 54 and the tilt goes straight to its limit of 50.
    ang = std::min(kChargeTiltMost, ang + 2 * rtimer + 4);
    if (x <= vx + kOffLeft) {
      ang = 0;
      x = vx + kReenterX;
      // The bouncing left the bike at some other height, so it re-enters at its home height and
      // only has to travel left.
      y = ory;
      setSpeed(0);
      setHspeed(-kReturnSpeed);
      racecon = 5;
    }
  } else if (engine::req(racecon, 5)) {
    if (x <= orx + kHomeMargin) {
      x = orx;
      setSpeed(0);
      endcon = 1;
      racecon = 6;
    }
  }
}

void obj_dadodibike::fireSpade() {
  engine::Game& g = game();
  const obj_heart* soul = g.world().first<obj_heart>();
  snd_play("snd_shot");
  // `image_angle` is the negative of the tilt. A tilt of 135 gives -135 - 20 + 180 = 25, so the
  // spade starts 40 away, to the right and a little up.
  const double facing = image_angle - 20 + 180;
  auto* spade = g.world().create<obj_regularbullet>(x + engine::lengthdirX(kSpadeDistance, facing),
                                                    y + engine::lengthdirY(kSpadeDistance, facing));
  if (!spade->alive()) return;  // no soul: the bullet has gone at once
  spade->sprite_index = g.sprites().find("spr_spadebullet");
  spade->image_xscale = spade->image_yscale = kScale;
  spade->depth = depth + 1;
  spade->target = target;
  spade->damage = bikeDamage(damage, target);
  spade->timepoints = 0;
  if (soul) spade->setDirection(engine::pointDirection(spade->x, spade->y, soul->x + kSpadeAim, soul->y + kSpadeAim));
  spade->setSpeed(kSpadeSpeed);
  // Negative friction speeds the spade up, from 4 by 0.4 a step.
  spade->friction = -kSpadeGain;
  spade->image_angle = spade->direction();
}

// After a pause and a wobble (1 to 3) the bike runs left, up, right and down along the view's
// edges (4 to 8), then left to its home place (9) and waits (10). Each turn clears the speed
// before setting the new one, so it never moves diagonally.
void obj_dadodibike::loop() {
  engine::Game& g = game();
  const double vx = g.room().view.x, vy = g.room().view.y;
  if (lcon >= 5 && lcon <= 8) {
    btimer += 1;
    if (btimer >= kSpadeEvery) {
      btimer = 0;
      fireSpade();
    }
  }
  if (engine::req(lcon, 1)) {
    orx = x;
    ory = y;
    ang = ltimer = shrinktimer = 0;
    lcon = 2;
  } else if (engine::req(lcon, 2)) {
    ltimer += 1;
    if (ltimer >= kRevAfter) {
      snd_play("snd_bike_rev");
      ltimer = 0;
      lcon = 3;
    }
  } else if (engine::req(lcon, 3)) {
    ltimer += 1;
    shrinktimer += 1;
    const double wave = std::sin(ltimer / 5);
    setHspeed(5 * std::sin(ltimer / 3));
    image_yscale = shrinktimer >= 5 ? kScale - wave * 8 / shrinktimer : kScale - wave;
    if (ltimer >= 8) ang += 4 * std::abs(wave);
    // Ends the wobble where the wave comes back near zero: at 15 it is still about 0.14, at 16
    // sin(3.2) is about -0.058, within the 0.06 allowed.
    if (ltimer > 4 && std::abs(wave) <= 0.06) {
      image_yscale = kScale;
      setSpeed(0);
      setHspeed(-kLoopSetOff);
      lcon = 4;
    }
  } else if (engine::req(lcon, 4)) {
    setHspeed(std::max(-kLoopTopSpeed, hspeed() - kLoopGain));
    ang = limitedTurn(ang, 4, 45);
    if (x < vx + 80) lcon = 5;
  } else if (engine::req(lcon, 5)) {
    ang = limitedTurn(ang, 10, 135);
    if (x <= vx + 5) {
      setSpeed(0);
      setVspeed(-kLoopTopSpeed);
      lcon = 6;
    }
  } else if (engine::req(lcon, 6)) {
    ang = limitedTurn(ang, 10, y < vy + 80 ? 225 : 135);
    if (y <= vy + 5) {
      setSpeed(0);
      setHspeed(kLoopTopSpeed);
      lcon = 7;
    }
  } else if (engine::req(lcon, 7)) {
    ang = limitedTurn(ang, 10, x >= vx + 540 ? 315 : 225);
    if (x >= vx + 630) {
      setSpeed(0);
      setVspeed(kLoopTopSpeed);
      lcon = 8;
    }
  } else if (engine::req(lcon, 8)) {
    ang = limitedTurn(ang, 10, y > ory - 70 ? 360 : 315);
    if (y >= ory - 5) {
      y = ory;
      setSpeed(0);
      setHspeed(-kLoopTopSpeed);
      lcon = 9;
    }
  } else if (engine::req(lcon, 9)) {
    ang = 0;
    if (x <= orx) {
      x = orx;
      setSpeed(0);
      ltimer = 0;
      lcon = 10;
    }
  } else if (engine::req(lcon, 10)) {
    sprite_index = g.sprites().find("spr_dadodibike_l");
    ltimer += 1;
    // From count 25 the bullets lose 0.2 a step, so one at full alpha is at 0 by count 29, just
    // before the ride ends at 30.
    if (ltimer >= kPauseFade)
      g.world().with<obj_regularbullet>([](obj_regularbullet& b) {
        b.active = 0;
        b.image_alpha -= kFadeStep;
      });
    if (engine::req(ltimer, kPauseEnd)) endcon = 1;
  }
}

// Replaces the long turn set by the rider with a short one. On the fourth ride it also starts the
// first boss's exit through `con` and sets `noreturn`. The forest rider is found by name, and
// nothing happens for him if no such object is registered.
void obj_dadodibike::finish() {
  battle().turntimer = kEndOfTurn;
  engine::World& world = game().world();
  world.with<obj_dadodiboss>([](obj_dadodiboss& d) {
    d.visible = true;
    if (d.turns >= kFourthRide) {
      d.con = 1;
      if (obj_battlecontroller* c = battleController()) c->noreturn = 1;
    }
  });
  const engine::ObjectId forest = engine::ObjectRegistry::get().find(kForestDadodi);
  if (forest != engine::kNoObject)
    for (engine::Instance* d : world.instancesOf(forest)) d->visible = true;
  destroy();
}

void obj_dadodibike::onStep() {
  // Checked before the rides and followed by a return, because finish() destroys the bike and no
  // stage may run after that.
  if (engine::req(endcon, 1)) {
    finish();
    return;
  }
  if (racecon > 0) race();
  if (lcon > 0) loop();
  image_angle = -ang;  // drawn and touched turned clockwise by its tilt
  if (const obj_dadodiboss* first = game().world().first<obj_dadodiboss>();
      first && first->compliment >= kSidewaysAfter)
    game().world().with<obj_dmgwriter>([](obj_dmgwriter& n) { n.spec = 1; });
}

void obj_dadodibike::onDraw() {
  if (engine::Graphics* gfx = game().graphics())
    gfx->drawSpriteExt(sprite_index, image_index, x, y, image_xscale, image_yscale, image_angle, image_blend,
                       image_alpha);
}

}  // namespace korvanith
