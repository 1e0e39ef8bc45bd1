/*
 * Fades a spade in, arms it and removes it when it has left the play area. onCreate leaves it
 * invisible with active 0; onStep counts timer up first and then calls fadeIn, so the fade starts
 * on the second step. The homing spade reuses the base's onCreate, fadeIn and timer but replaces
 * onStep as a whole, so the room rules of the plain spade do not apply to it.
 */
#include "overworld/hazards/spades/obj_overworld_spade.hpp"

#include "engine/core/geometry.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "engine/trace/trace.hpp"
#include "overworld/hazards/field_bodies.hpp"
#include "overworld/player/obj_mainchara.hpp"

namespace korvanith {
namespace {

constexpr double kFadeStep = 0.1;
constexpr double kSpadeDamage = 18, kHomingDamage = 20;
constexpr double kHomingSpeed = 8;
constexpr double kAimX = 20, kAimY = 50;  // the homing spade aims at the player's middle
// Where spades leave the screen.
constexpr double kSlideLeft = -40, kSlideRight = 680;
constexpr double kWrapRight = 800, kWrapLeft = -200, kWrapBy = 900;
constexpr double kBelowView = 600, kAboveView = -800, kHomingAboveView = -600;

}  // namespace

void obj_overworld_spade::onCreate() {
  active = 0;
  image_alpha = 0;
  timer = 0;
  damage = kSpadeDamage;
  target = 0;
  sprite_index = game().sprites().get("spr_spadebullet");
}

// Once alpha has reached 1 the first test returns false, so true comes back a single time and the
// plain spade arms and traces once. A maker may preset the alpha: from 0.7 about three steps are
// left, from 0 about ten.
bool obj_overworld_spade::fadeIn() {
  if (timer < 2 || !engine::rlt(image_alpha, 1)) return false;
  image_alpha += kFadeStep;
  return engine::rge(image_alpha, 1);
}

void obj_overworld_spade::noteActive() {
  if (engine::Trace* t = engine::activeTrace())
    t->emit("spade_active", {{"object", objectName()}, {"id", static_cast<double>(id)}, {"age", timer}});
}

void obj_overworld_spade::onStep() {
  timer += 1;
  if (fadeIn()) {
    active = 1;
    noteActive();
  }
  engine::Game& g = game();
  const std::string& room = g.roomName();
  const engine::ViewSpec& view = g.room().view;
  // On the slide the return skips the height test, so only x can remove a spade there.
  if (room == "room_dark_chase2") {
    if (x > kSlideRight || x < kSlideLeft) destroy();
    return;
  }
  if (room == "room_dark_chase1") {
    // The jump of 900 lands inside the opposite limit: view.x + 800 becomes view.x - 100, still
    // right of view.x - 200, so the next line does not throw it back.
    if (x >= view.x + kWrapRight) x -= kWrapBy;
    if (x <= view.x + kWrapLeft) x += kWrapBy;
  }
  if (y > view.y + kBelowView || y < view.y + kAboveView) destroy();
}

void obj_overworld_spade::walkFields(engine::GlobalsVisitor& v) {
  obj_overworldbulletparent::walkFields(v);
  ENGINE_FIELD(v, timer);
}

void obj_overworld_spade_homing::onCreate() {
  obj_overworld_spade::onCreate();
  damage = kHomingDamage;
}

void obj_overworld_spade_homing::onStep() {
  timer += 1;
  // active is set again on every step at full alpha, so the old value is kept to trace the change
  // just once.
  const bool wasActive = engine::req(active, 1);
  fadeIn();
  if (engine::rge(image_alpha, 1)) active = 1;
  if (!wasActive && engine::req(active, 1)) noteActive();
  // Aims once and then flies straight on. With no player on that step it gets no course later
  // either.
  if (engine::req(timer, 2)) {
    if (const obj_mainchara* p = fieldPlayer()) {
      motionSet(engine::pointDirection(x, y, p->x + kAimX, p->y + kAimY), kHomingSpeed);
      image_angle = direction();
    }
  }
  const engine::ViewSpec& view = game().room().view;
  if (x >= view.x + kWrapRight || x <= view.x + kWrapLeft || y > view.y + kBelowView || y < view.y + kHomingAboveView)
    destroy();
}

ENGINE_REGISTER_OBJECT(obj_overworld_spade);
ENGINE_REGISTER_OBJECT(obj_overworld_spade_homing);

}  // namespace korvanith
