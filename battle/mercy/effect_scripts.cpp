/*
 * Starts a shake or a one-shot animation on any instance. Each function creates a helper at the
 * instance's position, gives it the target's id and its settings, and then fires user event 0 on
 * it, so the settings are in place when the effect begins.
 */
#include "battle/mercy/effect_scripts.hpp"

#include "engine/game.hpp"
#include "overworld/effects/effects_anim.hpp"

namespace korvanith {
namespace {

constexpr int kStart = 0;  // the user event that starts a shake or an animation
constexpr double kSmallShake = 4, kSmallShakeLoss = 1;

// With ownDefaults true, amount and loss are ignored and the new object keeps the values it was
// created with.
obj_shakeobj* shake(engine::Instance& self, double amount, double loss, bool ownDefaults) {
  auto* s = self.game().world().create<obj_shakeobj>(self.x, self.y);
  s->target = self.id;
  if (!ownDefaults) {
    s->shakeamt = amount;
    s->shakereduct = loss;
  }
  s->eventUser(kStart);
  return s;
}

}  // namespace

obj_shakeobj* scr_shakeobj(engine::Instance& self) { return shake(self, 0, 0, true); }

obj_shakeobj* scr_minishakeobj(engine::Instance& self) { return shake(self, kSmallShake, kSmallShakeLoss, false); }

obj_anim* scr_anim(engine::Instance& self, engine::SpriteIndex sprite, double framespeed) {
  auto* a = self.game().world().create<obj_anim>(self.x, self.y);
  a->target = self.id;
  a->sprite_index = sprite;
  a->framespeed = framespeed;
  a->eventUser(kStart);
  return a;
}

}  // namespace korvanith
