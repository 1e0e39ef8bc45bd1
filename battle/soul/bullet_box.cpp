/*
 * One counter drives the box: `timer` climbs to `maxtimer` while growing and falls to 0 while
 * shrinking, and size, angle and alpha are derived from it. A shrink that begins before the box is
 * open therefore starts from the size it had reached. The end step may then push the soul back
 * between the edges, which follow the current size.
 */
#include "battle/soul/bullet_box.hpp"

#include <algorithm>

#include "battle/display/effects.hpp"
#include "battle/soul/obj_heart.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/gfx/graphics.hpp"
#include "engine/object/instance_fields.hpp"
#include "overworld/player/dark_world_scale.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_battlesolid);
ENGINE_REGISTER_OBJECT(obj_growtangle);

namespace {

constexpr double kBoxDepth = -5;                // in front of the enemies and the panel
constexpr uint32_t kBoxGreen = 0x00C000;        // halfway between dark green and pure green
constexpr double kKeepNear = 5, kKeepFar = 22;  // the soul held from the edges while kept

}  // namespace

void obj_growtangle::onCreate() {
  sprite_index = game().sprites().find("spr_battlebg_1");
  image_speed = 0;
  image_xscale = image_yscale = 0;
  image_blend = kBoxGreen;
  depth = kBoxDepth;
  timer = 0;
  maxtimer = 15;
  growcon = growcon::kGrowing;
  keep = 0;
  megakeep = 0;
}

void obj_growtangle::onStep() {
  bool changed = false;
  if (engine::req(growcon, growcon::kGrowing) && timer < maxtimer) {
    timer += 1;
    changed = true;
  }
  if (engine::req(growcon, growcon::kShrinking) && timer > 0) {
    timer -= 1;
    changed = true;
  }
  // At `timer` 5 of 15, t is 1/3: the angle is 240 and the alpha about 0.67. At t = 1 the angle is
  // 360, which opening resets to 0.
  if (changed) {
    const double t = timer / maxtimer;
    image_xscale = image_yscale = kDarkWorldScale * t;
    image_angle = 180 + 180 * t;
    image_alpha = 0.5 + 0.5 * t;
    leaveAfterimage();
  }
  if (engine::req(growcon, growcon::kGrowing) && timer >= maxtimer) {
    growcon = growcon::kOpen;
    image_angle = 0;
  }
  if (engine::req(growcon, growcon::kShrinking) && timer <= 0) destroy();
}

void obj_growtangle::leaveAfterimage() {
  obj_afterimage* copy = makeAfterimage(*this);
  // One depth less puts the copy in front of the box. Its alpha falls as the box grows solid, from
  // about 0.57 on the first frame to 0.1 on the last.
  copy->depth = depth - 1;
  copy->image_alpha = 1.1 - image_alpha;
}

void obj_growtangle::onEndStep() {
  if (!engine::req(keep, 1)) return;
  const bool moving = !engine::req(speed(), 0) || engine::req(megakeep, 1);
  if (!moving) return;
  game().world().with<obj_heart>([this](obj_heart& soul) {
    // The far margin is wider because the soul's position is its top-left corner. The max matters
    // while the box is under 27 pixels wide: std::clamp needs its upper bound not below its lower
    // one, and the soul is then pinned 5 pixels from the left edge.
    soul.x = std::clamp(soul.x, left() + kKeepNear, std::max(left() + kKeepNear, right() - kKeepFar));
    soul.y = std::clamp(soul.y, top() + kKeepNear, std::max(top() + kKeepNear, bottom() - kKeepFar));
  });
}

void obj_growtangle::onDraw() {
  engine::Graphics* gfx = game().graphics();
  if (!gfx) return;
  gfx->drawSpriteExt(sprite_index, 1, x, y, image_xscale, image_yscale, image_angle, image_blend, image_alpha);
  gfx->drawSpriteExt(sprite_index, 0, x, y, image_xscale, image_yscale, image_angle, image_blend, image_alpha);
}

void obj_growtangle::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, growcon);
  ENGINE_FIELD(v, timer);
  ENGINE_FIELD(v, keep);
  ENGINE_FIELD(v, megakeep);
}

}  // namespace korvanith
