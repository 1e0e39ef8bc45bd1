/*
 * Runs the two short-lived sprites of a strike, each of which destroys itself: the hit effect by
 * its frame index, the bolt's burst by its alpha.
 */
#include "battle/heroes/hit_effects.hpp"

#include "battle/obj_battlecontroller.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "overworld/player/dark_world_scale.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_basicattack);
ENGINE_REGISTER_OBJECT(obj_burstbolt);

namespace {
constexpr double kHitSpeed = 0.334;
constexpr double kBurstFade = 0.1;
constexpr double kBurstWidthCentring = 2.7, kBurstHeightCentring = 2.5;
}  // namespace

void obj_basicattack::onCreate() {
  sprite_index = game().sprites().get("spr_attack_cut");
  image_xscale = image_yscale = kDarkWorldScale;
  image_speed = kHitSpeed;
  if (obj_battlecontroller* c = battleController()) c->damagenoise = 1;
}

void obj_basicattack::onStep() {
  if (image_index >= maxindex) destroy();
}

void obj_basicattack::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_SPRITE_FIELD(v, sprite_index);
  ENGINE_FIELD(v, maxindex);
}

void obj_burstbolt::onCreate() { image_speed = 0; }

void obj_burstbolt::onStep() {
  image_alpha -= kBurstFade;
  image_xscale += mag;
  image_yscale += mag;
  if (game().sprites().valid(sprite_index)) {
    const engine::SpriteInfo& info = game().sprites().info(sprite_index);
    // Shifts the sprite back by about half of what it grew. At a width of 28 and a `mag` of 0.1 it
    // gets 2.8 wider and moves 27 * 0.1 / 2.7 = 1 to the left.
    x += (1 - info.width) * mag / kBurstWidthCentring;
    y += (1 - info.height) * mag / kBurstHeightCentring;
  }
  if (image_alpha < 0) destroy();
}

}  // namespace korvanith
