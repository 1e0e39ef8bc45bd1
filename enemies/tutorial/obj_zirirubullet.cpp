/*
 * A small shot that grows in place, becomes harmful at full size and then flies in a straight
 * line. Its alarm takes the soul's position once, so the shot does not follow a soul that moves
 * later. With no soul at that moment it gets no speed.
 */
#include "battle/display/effects.hpp"
#include "battle/soul/soul_objects.hpp"
#include "enemies/tutorial/obj_ziriruenemy.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_zirirubullet);

namespace {

constexpr double kLowestY = 50;  // never made above the view's top band
constexpr double kGrowth = 0.2, kFull = 1;
constexpr double kRingAlpha = 1.4, kRingGrowth = 0.25;
constexpr double kAimAfter = 20, kSpeed = 6;
constexpr double kSoulCentre = 8;

}  // namespace

void obj_zirirubullet::onCreate() {
  sprite_index = game().sprites().find("spr_smallbullet");
  image_xscale = image_yscale = 0;
  image_alpha = 0;
  active = 0;
  grazepoints = 5;
  timepoints = 5;
  target = 0;  // Dava
  damage = 1;
  inv = 120;
  special = 0;
  if (y < kLowestY) y = kLowestY;
  auto* ring = game().world().create<obj_afterimage_grow>(x, y);
  ring->sprite_index = game().sprites().find("spr_smallbullet_outline");
  ring->image_alpha = kRingAlpha;
  ring->xrate = ring->yrate = kRingGrowth;
  ring->image_xscale = ring->image_yscale = 0;
  alarm[0] = kAimAfter;
}

void obj_zirirubullet::walkFields(engine::GlobalsVisitor& v) {
  obj_collidebullet::walkFields(v);
  ENGINE_FIELD(v, special);
}

void obj_zirirubullet::onStep() {
  // Five steps of 0.2 reach 1 and make it active; the test still passes at 1, so a sixth step ends
  // the growth at 1.2. The small tolerances absorb rounding in the sums.
  if (image_xscale <= kFull + 1e-9) {
    image_xscale += kGrowth;
    image_yscale += kGrowth;
    image_alpha += kGrowth;
    // Harmful from the frame it has grown to full size.
    if (image_xscale >= kFull - 1e-9) active = 1;
  }
  scr_destroyoutside(*this);
}

void obj_zirirubullet::onAlarm(int index) {
  if (index != 0) return;
  const obj_heart* soul = game().world().first<obj_heart>();
  if (!soul) return;
  moveTowardsPoint(soul->x + kSoulCentre, soul->y + kSoulCentre, kSpeed);
  // A negative speed turns the aimed shot directly away from the soul.
  if (engine::req(special, 1)) setSpeed(-speed());
}

}  // namespace korvanith
