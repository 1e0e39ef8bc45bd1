/*
 * Runs one falling block from its hidden start to its destruction. onStep moves con through the
 * stages, while xpos and ypos name a grid cell that placeOnTheGrid turns into a position. No
 * method here moves con past falling, so 3 has to be set from outside before the block fades out.
 */
#include "enemies/vediva/obj_blockbullet_fall.hpp"

#include "battle/soul/bullet_box.hpp"
#include "engine/collision/collision.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "engine/object/object_registry.hpp"
#include "overworld/player/dark_world_scale.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_blockbullet_fall);

namespace {

constexpr double kNew = 0, kFadingIn = 1, kFalling = 2, kFadingOut = 3;
constexpr double kFadeIn = 0.15, kFadeOut = 0.2, kGoneAt = 0.2;
constexpr double kColumns = 4;

}  // namespace

void obj_blockbullet_fall::onCreate() {
  sprite_index = game().sprites().find("spr_blockbullet_fall");
  image_xscale = image_yscale = kDarkWorldScale;
  image_speed = 0;
  // irandom includes its upper bound, so an argument of 3 gives columns 0 to 3.
  xpos = game().random().irandom(kColumns - 1);
  ypos = -8;
  active = 0;
  visible = false;
  image_alpha = 0;
}

void obj_blockbullet_fall::walkFields(engine::GlobalsVisitor& v) {
  obj_collidebullet::walkFields(v);
  ENGINE_FIELD(v, xpos);
  ENGINE_FIELD(v, ypos);
  ENGINE_FIELD(v, con);
  ENGINE_FIELD(v, falltimer);
  ENGINE_FIELD(v, halt);
}

void obj_blockbullet_fall::placeOnTheGrid() {
  const obj_battlesolid* box = game().world().first<obj_battlesolid>();
  if (!box) return;
  x = box->x - box->spriteWidth() / 2 + 8 + xpos * spriteWidth();
  y = box->y + box->spriteHeight() / 2 - 3 - spriteHeight() + ypos * spriteHeight();
}

void obj_blockbullet_fall::onStep() {
  placeOnTheGrid();
  if (!engine::req(grazed, 0)) {
    grazepoints = 0;
    timepoints = 0;
  }
  if (engine::req(con, kFadingIn)) {
    active = 1;
    visible = true;
    image_alpha += kFadeIn;
    if (engine::rge(image_alpha, 1)) con = kFalling;
  } else if (engine::req(con, kFalling)) {
    falltimer += 1;
    if (falltimer >= fallspeed) {
      falltimer = 0;
      // The point tested is the middle of the cell below, half a block past this one's lower edge,
      // so the block does not find itself.
      const engine::Instance* below = game().collision().instancePosition(
          x + spriteWidth() / 2, y + 1.5 * spriteHeight(), engine::objectId<obj_blockbullet_fall>());
      if (ypos < 0 && !below) {
        ypos += 1;
        // Placed again at once, so that x and y match the new row within the same step.
        placeOnTheGrid();
      } else {
        halt = 1;
      }
    }
  } else if (engine::req(con, kFadingOut)) {
    active = 0;
    image_alpha -= kFadeOut;
    if (image_alpha <= kGoneAt) destroy();
  }
  // Tested last, so a new block spends its first step only being placed, still invisible.
  if (engine::req(con, kNew)) con = kFadingIn;
}

}  // namespace korvanith
