/*
 * Plays short effects, two of them on another instance. obj_anim and obj_shakeobj are hidden
 * helpers that look their target up by id in each step, so a target that has gone ends the effect.
 * Both must get their settings and user event 0 before their first step, or they destroy
 * themselves there. obj_animation shows its own sprite and needs no start.
 */
#include "overworld/effects/effects_anim.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"

namespace korvanith {

// The animation's sprite shows on the target, never on the animation itself.
void obj_anim::onCreate() { visible = false; }

void obj_anim::onUser(int index) {
  if (index != 0) return;
  active = 1;
  // Counts the frames of the helper's own sprite, so the sprite has to be set before this event is
  // fired.
  maxframe = imageNumber();
}

void obj_anim::onStep() {
  if (engine::req(active, 0)) {
    destroy();
    return;
  }
  engine::World& world = game().world();
  // Tested before the starting state, so the step that starts the animation shows frame 0 and the
  // first advance comes one step later.
  if (engine::req(active, 2)) {
    engine::Instance* t = world.find(target);
    if (!t) {
      destroy();
      return;
    }
    frame += framespeed;
    // With 4 frames at 0.5 a step, frame 3 is reached on the 6th running step and held there.
    if (engine::rge(frame, maxframe - 1)) {
      frame = maxframe - 1;
      done = 1;
    }
    t->sprite_index = sprite_index;
    t->image_index = frame;
    if (engine::truthy(done)) destroy();
    return;
  }
  if (engine::req(active, 1)) {
    engine::Instance* t = world.find(target);
    if (!t) {
      destroy();
      return;
    }
    t->sprite_index = sprite_index;
    // Stops the target's own animation, which would otherwise run on between these writes; the
    // speed is left at 0 afterwards.
    t->image_speed = 0;
    t->image_index = 0;
    active = 2;
  }
}

void obj_shakeobj::onCreate() { visible = false; }

void obj_shakeobj::onUser(int index) {
  if (index != 0) return;
  const engine::Instance* t = game().world().find(target);
  if (!t) {
    destroy();
    return;
  }
  nowx = t->x;
  nowy = t->y;
  active = 1;
}

void obj_shakeobj::onStep() {
  engine::Instance* t = engine::truthy(active) ? game().world().find(target) : nullptr;
  if (!t) {
    destroy();
    return;
  }
  // Written as a negation so that NaN is caught as well as zero and negative values.
  if (!(shakereduct > 0)) {
    // It would never die out; the target goes back to its place instead.
    engine::logOnce("obj_shakeobj:shakereduct", "obj_shakeobj: shakereduct " + std::to_string(shakereduct) +
                                                    " never ends the shake; ending it at once");
    t->x = nowx;
    destroy();
    return;
  }
  // With the defaults 10 and 2 the offsets are -8, 6, -4, 2 and 0, so the shake ends on its fifth
  // step.
  shakeamt -= shakereduct;
  on = -on;
  t->x = nowx + shakeamt * on;
  if (engine::rle(shakeamt, 0)) destroy();
}

void obj_animation::onAnimationEnd() { destroy(); }

void obj_anim::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, target);
  ENGINE_FIELD(v, framespeed);
  ENGINE_FIELD(v, frame);
  ENGINE_FIELD(v, maxframe);
  ENGINE_FIELD(v, done);
  ENGINE_FIELD(v, active);
}

void obj_shakeobj::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, target);
  ENGINE_FIELD(v, shakeamt);
  ENGINE_FIELD(v, shakereduct);
  ENGINE_FIELD(v, nowx);
  ENGINE_FIELD(v, nowy);
  ENGINE_FIELD(v, on);
  ENGINE_FIELD(v, active);
}

ENGINE_REGISTER_OBJECT(obj_anim);
ENGINE_REGISTER_OBJECT(obj_shakeobj);
ENGINE_REGISTER_OBJECT(obj_animation);

}  // namespace korvanith
