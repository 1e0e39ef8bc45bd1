/*
 * Runs the bike attack as a chain of states in racecon, with Zared as a separate bullet figure,
 * and moves the axes thrown on the way. The figure jumps onto the bike, rides along, throws while
 * the bike leaps left, and then both return from the right to their own places. The states share
 * rtimer, the figure's id and the switches s_tracking and s_attack, which two blocks after the
 * chain read in the same step. zaredx and zaredy must be set before the first step, because state
 * 0 places the figure there.
 */
#include <cmath>

#include "battle/battle_state.hpp"
#include "battle/display/effects.hpp"
#include "battle/soul/soul_objects.hpp"
#include "bosses/dadodi/dadodi_bosses.hpp"
#include "bosses/forest/forest_duo.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/audio/sound_effects.hpp"
#include "overworld/player/dark_world_scale.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_dadodibike_neo);
ENGINE_REGISTER_OBJECT(obj_axebullet);

namespace {

constexpr double kJumpX = -2, kJumpY = -7, kJumpGravity = 1;
// Both are counts of rtimer in state 1: the landing at 13, the start of the ride at 16.
constexpr double kLandAt = 13, kRideAt = 16;
constexpr double kSquashX = 0.1, kSquashY = 0.15;
constexpr double kLeapAt = 30;
constexpr double kLeapX = -10, kLeapY = -11, kLeapGravity = 0.5;
constexpr double kAxeX = -40, kAxeY = -15;
constexpr double kAxeSpeed = 16, kAxeSlowing = 0.3, kAxeGravity = 0.5, kAxeDrift = 2;
constexpr double kThrowEvery = 8, kThrowingFor = 60, kThrowAnimation = 0.5;
constexpr double kOffLeft = -40, kBikeBackAt = 740, kBikeBack = 6;
constexpr double kFigureBack = 200, kFigureBackSpeed = 8, kHomeMargin = 5;
constexpr double kEndOfTurn = 5;
constexpr double kSoulCentre = 8;
// The axe.
constexpr double kAxeStartX = -7.6, kAxeSpreadX = 1.5, kAxeStartY = -2, kAxeSpreadY = 4, kAxePull = 0.13;
constexpr double kSpinEvery = 3, kSpinStep = 45, kGoneAt = 700;

}  // namespace

void obj_dadodibike_neo::onCreate() { dressTheBike(*this, 4); }

void obj_dadodibike_neo::walkFields(engine::GlobalsVisitor& v) {
  obj_collidebullet::walkFields(v);
  ENGINE_FIELD(v, racecon);
  ENGINE_FIELD(v, rtimer);
  ENGINE_FIELD(v, s);
  ENGINE_FIELD(v, s_tracking);
  ENGINE_FIELD(v, s_attack);
  ENGINE_FIELD(v, ax_timer);
}

void obj_dadodibike_neo::onUser(int index) {
  // The bike stays: it only hurts.
  if (index == kTouchedTheSoul) hurtTheParty();
}

// Creates one axe at the figure's place and overwrites the speed and pull that the axe's
// onCreate() chose. Without a figure nothing is thrown.
void obj_dadodibike_neo::throwAxe() {
  engine::Game& g = game();
  engine::Instance* figure = g.world().find(s);
  if (!figure) return;
  auto* axe = g.world().create<obj_axebullet>(figure->x + kAxeX, figure->y + kAxeY);
  axe->depth = depth + 1;
  scr_bullet_inherit(*this, axe);
  axe->setSpeed(0);
  // Later axes start more slowly to the left: ax_timer 1 gives 16 - 0.3 = 15.7, and the next throw
  // at 9 gives 16 - 2.7 = 13.3.
  axe->setHspeed(-(kAxeSpeed - kAxeSlowing * ax_timer));
  axe->gravity = kAxeGravity;
  const obj_heart* soul = g.world().first<obj_heart>();
  // It comes back toward the soul's side of it: down when the soul is lower.
  if (soul && soul->y + kSoulCentre >= axe->y) {
    // Angle 0 points right and negative angles point down, so this pull lies between -15 and -5
    // degrees. At 0.5 a frame it turns an axe that started at 15.7 after about 32 frames. Without
    // a soul the upward branch is taken.
    axe->gravity_direction = -15 + g.random().random(10);
    axe->setVspeed(kAxeDrift);
  } else {
    axe->gravity_direction = 5 + g.random().random(10);
    axe->setVspeed(-kAxeDrift);
  }
  snd_play("snd_swing");
  figure->sprite_index = g.sprites().find("spr_zared_enemy_attack");
  figure->image_index = 0;
  figure->image_speed = kThrowAnimation;
  // Once she throws, she only rides along.
  if (auto* b = dynamic_cast<obj_bulletparent*>(figure)) b->active = 0;
}

void obj_dadodibike_neo::onStep() {
  engine::Game& g = game();
  const double vx = g.room().view.x;
  // Looked up before state 0 creates the figure, so this pointer is still null in that step and
  // the figure is first moved in the next one. Later code must test it, as the figure can be gone.
  engine::Instance* figure = g.world().find(s);
  if (engine::req(racecon, 0)) {
    // The bike's starting place is kept as the home that state 4 brings it back to.
    orx = x;
    ory = y;
    g.world().with<obj_zaredenemy>([](obj_zaredenemy& z) { z.visible = false; });
    auto* rider = g.world().create<obj_regularbullet_permanent>(zaredx, zaredy);
    // Inheriting comes first, so the settings below have the last word.
    scr_bullet_inherit(*this, rider);
    rider->wall_destroy = 0;
    rider->sprite_index = g.sprites().find("spr_zaredl_dark");
    rider->image_index = 1;
    rider->image_speed = 0;
    rider->image_xscale = rider->image_yscale = kDarkWorldScale;
    rider->depth = depth - 1;
    rider->active = 1;
    rider->setHspeed(kJumpX);
    rider->setVspeed(kJumpY);
    rider->gravity = kJumpGravity;
    s = rider->id;
    snd_play("snd_jump");
    rtimer = 0;
    racecon = 1;
  } else if (engine::req(racecon, 1)) {
    rtimer += 1;
    if (engine::req(rtimer, kLandAt)) {
      snd_stop("snd_jump");
      snd_play("snd_impact");
    }
    // Runs at rtimer 13, 14, 15 and 16, so the squash adds 0.4 to the width scale and takes 0.6
    // from the height scale in total.
    if (rtimer >= kLandAt) {
      image_xscale += kSquashX;
      image_yscale -= kSquashY;
    }
    if (engine::req(rtimer, kRideAt)) {
      if (figure) {
        figure->setSpeed(0);
        figure->gravity = 0;
        figure->image_index = 0;
        // The offset is taken where the figure landed, so tracking holds it there without a jump.
        sfitx = figure->x - x;
        sfity = figure->y - y;
      }
      s_tracking = 1;
      rtimer = 0;
      racecon = 2;
    }
  } else if (engine::req(racecon, 2)) {
    rtimer += 1;
    soundTheHorn(*this, rtimer);
    if (engine::req(rtimer, kLeapAt)) {
      // The throwing block below runs in this same step, so the first axe leaves as the bike takes
      // off.
      s_attack = 1;
      snd_play("snd_bike_launch");
      setHspeed(kLeapX);
      setVspeed(kLeapY);
      gravity = kLeapGravity;
      racecon = 3;
    }
  } else if (engine::req(racecon, 3)) {
    // Once past the left side, the bike loses its leap speed and gravity and is set down beyond
    // the right side at its old height.
    if (x <= vx + kOffLeft) {
      setSpeed(0);
      gravity = 0;
      friction = 0;
      s_attack = 0;
      // Tracking has to end here, or the last block would pull the figure back to the bike and
      // undo the place given to it below.
      s_tracking = 0;
      image_xscale = image_yscale = kDarkWorldScale;
      x = vx + kBikeBackAt;
      y = ory;
      setHspeed(-kBikeBack);
      if (figure) {
        figure->x = zaredx + kFigureBack;
        figure->y = zaredy;
        figure->sprite_index = g.sprites().find("spr_zared_enemy");
        figure->image_index = 0;
        figure->image_speed = 0;
        figure->setSpeed(0);
        figure->setHspeed(-kFigureBackSpeed);
      }
      racecon = 4;
    }
  } else if (engine::req(racecon, 4)) {
    // Both home flags are worked out afresh in each step, which holds because a parked bike or
    // figure still passes its own test. A missing figure counts as home, so it cannot hold up the
    // end of the turn.
    bool figureHome = !figure;
    if (figure && figure->x <= zaredx) {
      figure->x = zaredx;
      figure->setSpeed(0);
      figureHome = true;
    }
    bool bikeHome = false;
    if (x <= orx + kHomeMargin) {
      x = orx;
      setSpeed(0);
      bikeHome = true;
    }
    if (figureHome && bikeHome) {
      // The turn gets its short remaining time only when both are home, in the step that shows the
      // two enemies again.
      battle().turntimer = kEndOfTurn;
      g.world().with<obj_zaredenemy>([](obj_zaredenemy& z) { z.visible = true; });
      g.world().with<obj_dadodiboss3>([](obj_dadodiboss3& d) { d.visible = true; });
      racecon = -1;
    }
  }
  if (engine::req(s_attack, 1)) {
    ax_timer += 1;
    s_timer += 1;
    if (engine::req(s_timer, 1)) throwAxe();
    // A throw comes every 8 steps, at ax_timer 1, 9, 17 and so on up to 57. At 64 the limit of 60
    // is passed, so s_timer is not reset and runs on past 1 and 8 without another throw.
    if (engine::req(s_timer, kThrowEvery)) {
      if (figure) figure->image_speed = 0;
      if (ax_timer <= kThrowingFor) s_timer = 0;
    }
  }
  if (engine::req(s_tracking, 1) && figure) {
    figure->x = x + sfitx;
    figure->y = y + sfity;
  }
}

void obj_axebullet::onCreate() {
  engine::Game& g = game();
  sprite_index = g.sprites().find("spr_axebullet");
  image_xscale = image_yscale = kDarkWorldScale;
  image_speed = 0;
  // These are the values of an axe nobody throws: 7.6 to 9.1 to the left against a pull of 0.13 to
  // the right, so it turns back after about 58 to 70 frames.
  setHspeed(kAxeStartX - g.random().random(kAxeSpreadX));
  setVspeed(kAxeStartY + g.random().random(kAxeSpreadY));
  gravity = kAxePull;
  gravity_direction = 0;
  active = 1;
  damage = 30;
  grazepoints = 4;
  timepoints = 4;
  grazed = 0;
}

void obj_axebullet::walkFields(engine::GlobalsVisitor& v) {
  obj_collidebullet::walkFields(v);
  ENGINE_FIELD(v, spintimer);
}

void obj_axebullet::onStep() {
  spintimer += 1;
  // An eighth of a turn every third step makes a full turn in 24 steps.
  if (spintimer >= kSpinEvery) {
    spintimer = 0;
    image_angle += kSpinStep;
  }
  // The left side is not tested, since an axe that passes it still has to come back.
  if (x >= game().room().view.x + kGoneAt) destroy();
}

}  // namespace korvanith
