/*
 * Leaves a still copy of an instance in its world, which then fades and removes itself without
 * further calls.
 */
#include "battle/display/obj_afterimage.hpp"

#include "engine/game.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_afterimage);

namespace {

constexpr double kFadePerFrame = 0.04;

}  // namespace

void obj_afterimage::onStep() {
  image_alpha -= kFadePerFrame;
  // The test follows the subtraction: a copy set to 0.5 opacity is at 0.02 after 12 steps and goes
  // on the 13th.
  if (image_alpha < 0) destroy();
}

obj_afterimage* scr_afterimage(const engine::Instance& self) {
  auto* copy = self.game().world().create<obj_afterimage>(self.x, self.y, self.depth);
  copy->sprite_index = self.sprite_index;
  copy->image_index = self.image_index;
  copy->image_blend = self.image_blend;
  copy->image_xscale = self.image_xscale;
  copy->image_yscale = self.image_yscale;
  copy->image_angle = self.image_angle;
  // Without this the copy would run on through the sprite's frames.
  copy->image_speed = 0;
  return copy;
}

}  // namespace korvanith
