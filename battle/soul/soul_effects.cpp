/*
 * Makes the soul's leftover effects by object name. The after-image takes the source's drawn state
 * once, so later changes to the source do not reach it.
 */
#include "battle/soul/soul_effects.hpp"

#include "frame/objects/objects_by_name.hpp"

namespace korvanith {
namespace {
constexpr const char* kWho = "battle";
}  // namespace

engine::Instance* makeSoulAfterimage(const engine::Instance& of) {
  engine::Instance* copy = createByName("obj_afterimage", of.x, of.y, kWho);
  if (!copy) return nullptr;
  copy->sprite_index = of.sprite_index;
  copy->image_index = of.image_index;
  // Holds the copied frame still; any other speed would animate away from it.
  copy->image_speed = 0;
  copy->image_xscale = of.image_xscale;
  copy->image_yscale = of.image_yscale;
  copy->image_angle = of.image_angle;
  copy->image_blend = of.image_blend;
  copy->image_alpha = of.image_alpha;
  copy->depth = of.depth;
  return copy;
}

void makeHeartburst(double x, double y) { createByName("obj_heartburst", x, y, kWho); }

}  // namespace korvanith
