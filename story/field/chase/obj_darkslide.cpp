/*
 * Pushes the player down a slope while he touches it, then closes the slope behind him. onStep
 * tests for contact and calls touch(), which holds the player, counts the contact and refreshes a
 * short countdown. When the countdown runs out onStep lets him go and, after enough contact, puts
 * a wall in place of the slope.
 */
#include "story/field/chase/obj_darkslide.hpp"

#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/effects/effects_dust.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "overworld/walls.hpp"

namespace korvanith {
namespace {

constexpr double kPush = 12;
constexpr double kContactFrames = 3;
constexpr double kDustEvery = 6;
constexpr double kWallHeight = 40, kWallBlock = 20;  // the wall's block is 20 pixels square

}  // namespace

void obj_darkslide::onCreate() {
  if (sprite_index == engine::kNoSprite) sprite_index = game().sprites().get("spr_darkslide");
  visible = false;
}

void obj_darkslide::touch() {
  engine::Game& g = game();
  GameState& gs = global();
  obj_mainchara* p = g.world().first<obj_mainchara>();
  if (!p) return;
  // The side is settled at the first contact and kept for later ones, since the push would soon
  // change the answer.
  if (engine::req(abovey, 0)) {
    if (p->y < y) {
      abovey = 1;
      snd_play("snd_slide");
      slide_noise = snd_loop("snd_slide_loop");
      p->fun = 1;
      p->sprite_index = g.sprites().get("spr_davad_slide");
    } else {
      abovey = -1;
    }
  }
  collide = 1;
  gs.interact = 1;
  p->y += kPush;
  collidetimer = kContactFrames;
  collider += 1;
  if (engine::req(abovey, 1)) {
    // Starts at 0, so the first contact makes dust; after that -6 needs six more.
    slidetimer += 1;
    if (slidetimer >= 0) {
      g.world().create<obj_slidedust>(p->x + 20, p->y + 30);
      slidetimer = -kDustEvery;
    }
  }
}

void obj_darkslide::onStep() {
  engine::Game& g = game();
  GameState& gs = global();
  obj_mainchara* p = g.world().first<obj_mainchara>();
  // touch() sets `interact` to 1 itself, so the second test is needed for the slope to go on
  // pushing the player it holds.
  cancollide = engine::req(gs.interact, 0) || engine::req(collide, 1) ? 1 : 0;
  if (p && engine::truthy(cancollide) && g.collision().placeMeeting(*this, x, y, engine::objectId<obj_mainchara>()))
    touch();
  collidetimer -= 1;
  // A contact leaves the countdown at 2 by the end of its frame, so the release comes on the third
  // frame without one.
  if (collidetimer < 0 && engine::req(collide, 1) && engine::req(gs.interact, 1)) {
    collide = 0;
    gs.interact = 0;
    if (collider >= kUsedUp) {
      if (engine::req(abovey, 1)) {
        if (p) {
          p->fun = 0;
          p->sprite_index = g.sprites().get("spr_davad_dark");
        }
        snd_stop(slide_noise);
      }
      // The wall fills the slope's last 40 pixels across its whole width, so
      // that the way back up is shut for good.
      auto* wall = g.world().create<obj_soliddark>(x, y + spriteHeight() - kWallHeight);
      wall->image_xscale = spriteWidth() / kWallBlock;
      wall->image_yscale = kWallHeight / kWallBlock;
      destroy();
    }
  }
}

void obj_darkslide::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, collide);
  ENGINE_FIELD(v, collidetimer);
  ENGINE_FIELD(v, cancollide);
  ENGINE_FIELD(v, collider);
  ENGINE_FIELD(v, abovey);
  ENGINE_FIELD(v, slidetimer);
  ENGINE_FIELD(v, slide_noise);
}

ENGINE_REGISTER_OBJECT(obj_darkslide);

}  // namespace korvanith
