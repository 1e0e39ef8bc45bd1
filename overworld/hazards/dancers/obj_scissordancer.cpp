/*
 * Each step advances the dance, turns a patrolling dancer at its rectangle, answers a talk and
 * then places the separate hit box. The box comes last because it needs the position and speed
 * left by the turns. Outside the patrol, turning is left to collisions with the barriers, and the
 * snips run on alarm 0.
 */
#include "overworld/hazards/dancers/obj_scissordancer.hpp"

#include <string>
#include <vector>

#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/audio/sound_effects.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/field_kinds.hpp"
#include "overworld/hazards/field_bodies.hpp"
#include "overworld/player/dark_world_scale.hpp"
#include "overworld/walls.hpp"

namespace korvanith {
namespace {

constexpr double kGlide = 6;
constexpr double kHitDamage = 15, kWholeParty = 3;
// The dance: forward through the frames, back, then round again.
constexpr double kForwardFrom = 30, kForwardTo = 75, kBackFrom = 112, kBackTo = 157, kDanceLength = 166;
constexpr double kDanceStep = 0.25;
constexpr double kDancersApart = 2;  // frames between one dancer's dance and the next one's
// The castle's patrol: a clockwise rectangle from the start corner.
constexpr double kPatrolWidth = 170, kPatrolHeight = 160, kPatrolTopBand = 10;
// The snips: five, 3 frames apart, then 11 frames of rest.
constexpr int kSnipAlarm = 0;
constexpr double kSnipCount = 5, kSnipGap = 3, kSnipRest = 11;
constexpr double kSnipping = 1, kResting = 2, kReady = 0;

}  // namespace

void obj_scissordancer::onCreate() {
  engine::Game& g = game();
  sprite_index = g.sprites().get("spr_scissordancer");
  image_speed = 0;
  image_xscale = image_yscale = kDarkWorldScale;
  setFieldBodies();
  // A later dancer starts at a lower counter, so it waits longer before its first frame change and
  // the dancers move in a wave instead of in unison.
  dancetimer = -kDancersApart * g.world().count<obj_scissordancer>();
  patrol = g.roomName() == "room_cc_4f" ? 1 : 0;
  if (engine::truthy(patrol)) {
    setVspeed(0);
    setHspeed(kGlide);
  } else {
    setVspeed(-kGlide);
  }
  // The box is an instance of its own that does the hurting: 15 damage to the whole party. Only
  // its id is kept, and it is looked up again in each step.
  auto* box = g.world().create<obj_overworldbulletparent>(x, y);
  box->mask_index = g.sprites().get("spr_scissordancer_precise");
  box->visible = false;
  box->active = 1;
  box->target = kWholeParty;
  box->damage = kHitDamage;
  box->image_xscale = box->image_yscale = kDarkWorldScale;
  hitbox = static_cast<double>(box->id);
  listenCollision<obj_solidenemy>();
  listenCollision<obj_solidenemy_left>();
}

void obj_scissordancer::dance() {
  dancetimer += 1;
  // Both ranges include their ends and last 46 frames, so image_index gains 11.5 and loses 11.5
  // again. Ranges of unequal length would make the pose drift with every round.
  if (dancetimer >= kForwardFrom && dancetimer <= kForwardTo) image_index += kDanceStep;
  if (dancetimer >= kBackFrom && dancetimer <= kBackTo) image_index -= kDanceStep;
  if (dancetimer >= kDanceLength) dancetimer = 0;
}

void obj_scissordancer::turnBack(double degrees) {
  // Takes back one frame of motion before turning, so the dancer does not stay inside what it ran
  // into.
  x -= hspeed();
  y -= vspeed();
  setDirection(direction() + degrees);
}

// Each side is tested in turn, after the turns before it in the same frame:
// at its start corner the dancer so turns three times, in its first three
// frames, until it heads right along the top.
void obj_scissordancer::patrolStep() {
  // Each turn puts the dancer 1 px inside the limit it passed, so the same test does not fire
  // again along the next side. At 6 px a frame x goes from 169 to 175, past 170, and is set to 169
  // for the way down.
  if (x >= xstart + kPatrolWidth && y <= ystart + kPatrolTopBand) {
    turnBack(-90);
    x = xstart + kPatrolWidth - 1;
  }
  if (y >= ystart + kPatrolHeight) {
    turnBack(-90);
    y = ystart + kPatrolHeight - 1;
  }
  if (x <= xstart) {
    turnBack(-90);
    x = xstart + 1;
  }
  if (y <= ystart) {
    turnBack(-90);
    y = ystart + 1;
  }
}

void obj_scissordancer::snipReaction() {
  if (!engine::req(myinteract, 1)) return;
  if (engine::req(snipcon, kReady)) {
    snipcon = kSnipping;
    snips = 0;
    // Called directly so that the first snip sounds at once. A talk during the snips or the rest
    // skips this and is just marked as handled.
    onAlarm(kSnipAlarm);
  }
  myinteract = 2;
}

void obj_scissordancer::onAlarm(int index) {
  if (index != kSnipAlarm) return;
  // The snips fall at about frames 0, 3, 6, 9 and 12; the fifth sets the rest, and 11 frames later
  // this branch makes the dancer ready again.
  if (engine::req(snipcon, kResting)) {
    snipcon = kReady;
    return;
  }
  snd_pitch(snd_play("snd_snip"), game().random().randomRange(0.5, 1.2));
  snips += 1;
  if (engine::rlt(snips, kSnipCount)) {
    alarm[kSnipAlarm] = kSnipGap;
  } else {
    snipcon = kResting;
    alarm[kSnipAlarm] = kSnipRest;
  }
}

void obj_scissordancer::onStep() {
  dance();
  if (engine::truthy(patrol)) patrolStep();
  snipReaction();
  scr_depth(*this);
  if (engine::Instance* box = game().world().find(static_cast<engine::InstanceId>(hitbox))) {
    box->x = x + hspeed();
    box->y = y + vspeed();
    box->image_index = image_index;
  }
}

// A left barrier turns the dancer the opposite way: one gliding up goes left there, and right at
// the plain kind.
void obj_scissordancer::onCollision(engine::Instance& other) { turnBack(other.isA<obj_solidenemy_left>() ? 90 : -90); }

void obj_scissordancer::walkFields(engine::GlobalsVisitor& v) {
  obj_interactable::walkFields(v);
  ENGINE_FIELD(v, dancetimer);
  ENGINE_FIELD(v, snipcon);
  ENGINE_FIELD(v, snips);
  ENGINE_FIELD(v, patrol);
  ENGINE_FIELD(v, hitbox);
}

ENGINE_REGISTER_OBJECT(obj_scissordancer);

}  // namespace korvanith
