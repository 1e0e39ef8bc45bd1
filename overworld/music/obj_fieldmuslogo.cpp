/*
 * Ages the logo by one each step and lets that age drive its offset and alpha until the fade ends
 * and destroys it. A new offset shows on the screen only once place() runs, at creation or on user
 * event 0.
 */
#include "overworld/music/obj_fieldmuslogo.hpp"

#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/language/localization.hpp"
#include "overworld/player/dark_world_scale.hpp"
#include "overworld/player/obj_mainchara.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_fieldmuslogo);

namespace {

constexpr double kLeft = 180, kTop = 100;  // from the view's corner
constexpr double kSlideInSteps = 30, kFadeOutFrom = 120;
constexpr double kFadeIn = 0.05, kFadeOutSteps = 30;
constexpr double kDepth = -1000;  // over the field

}  // namespace

void obj_fieldmuslogo::onCreate() {
  sprite_index = scr_zq_get_sprite("spr_fieldmuslogo");
  image_alpha = 0;
  image_xscale = image_yscale = kDarkWorldScale;
  depth = kDepth;
  place();
  // A player made earlier counted the backgrounds before this one existed, so it has to be told.
  game().world().with<obj_mainchara>([](obj_mainchara& p) { p.bg = 1; });
}

void obj_fieldmuslogo::onStep() {
  siner += 1;
  // The slide slows to a stop: step 15 adds 1 pixel, step 30 adds 0, 29 in all.
  if (siner <= kSlideInSteps) {
    offx += 2 - siner / 15;
    if (engine::rlt(image_alpha, 1)) image_alpha += kFadeIn;
  }
  // Starts from a standstill, since 120 / 15 - 8 is 0; step 135 adds 1 pixel.
  if (siner >= kFadeOutFrom) {
    offx += siner / 15 - 8;
    image_alpha -= 1 / kFadeOutSteps;
    if (engine::rle(image_alpha, 0)) destroy();
  }
}

void obj_fieldmuslogo::onUser(int index) {
  if (index == 0) place();
}

void obj_fieldmuslogo::place() {
  x = game().room().view.x + kLeft - offx;
  y = game().room().view.y + kTop;
}

void obj_fieldmuslogo::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, siner);
  ENGINE_FIELD(v, offx);
}

}  // namespace korvanith
