/*
 * Two diamonds that do all their work while drawing: they fade in behind a shrinking ghost, turn
 * active when `image_alpha` reaches 1, then shoot or fly off. `active` is the phase switch of both
 * and `image_alpha` the clock of the forming phase, so writing either from outside moves the
 * phase. Defaults are set on creation and the first drawing is skipped, which leaves the creator
 * time to set its own values.
 */
#include "enemies/suit_bullets/diamond_bullets.hpp"

#include <algorithm>

#include "battle/soul/obj_heart.hpp"
#include "engine/core/geometry.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/gfx/colour.hpp"
#include "engine/gfx/graphics.hpp"
#include "engine/object/instance_fields.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_dbullet_maker);
ENGINE_REGISTER_OBJECT(obj_dbullet_vert);

namespace {

constexpr const char* kDiamond = "spr_diamondbullet";
constexpr double kFormStep = 0.1, kFadeStep = 0.2;
constexpr double kShotDelay = 5, kShotSpeed = 6;
constexpr double kTopBand = 20, kBottomBand = 460, kGoneBelow = 500, kGoneAbove = 20;
constexpr double kUp = 90, kDown = 270;
constexpr double kFastest = 8;
constexpr double kAimX = 8, kAimY = 8;

// The bullet contract's values of both diamonds before their creator's.
void diamondDefaults(obj_collidebullet& self) {
  self.active = 0;
  self.damage = 124;
  self.grazepoints = 5;
  self.timepoints = 5;
  self.inv = 120;
  self.image_alpha = 0;
  self.image_speed = 0;
  self.depth = -10;
  self.sprite_index = self.game().sprites().find(kDiamond);
}

void drawDiamond(engine::Instance& self, double scale, double angle, double alpha) {
  if (engine::Graphics* gfx = self.game().graphics())
    gfx->drawSpriteExt(self.sprite_index, 0, self.x, self.y, scale, scale, angle, engine::kWhite, alpha);
}

}  // namespace

void obj_dbullet_maker::onCreate() {
  diamondDefaults(*this);
  difficulty = 1;
  times = 0;
  activetimer = 0;
  if (!aim()) destroy();
}

// Without a soul it gives false and keeps the old `futuredir`: on creation that ends the maker,
// during forming the last direction found stands.
bool obj_dbullet_maker::aim() {
  const obj_heart* soul = game().world().first<obj_heart>();
  if (!soul) return false;
  futuredir = engine::pointDirection(x, y, soul->x + kAimX, soul->y + kAimY);
  return true;
}

void obj_dbullet_maker::fire() {
  // The shot takes over the maker's damage and target, so what the creator set on the maker
  // reaches it. `futuredir` is locked by then, so with `difficulty` 3 all three shots take the
  // same line.
  auto* shot = game().world().create<obj_regularbullet>(x, y);
  if (!shot->alive()) return;
  shot->damage = damage;
  shot->target = target;
  shot->sprite_index = sprite_index;
  shot->setDirection(futuredir);
  shot->setSpeed(kShotSpeed);
  shot->image_angle = futuredir;
}

void obj_dbullet_maker::onDraw() {
  if (!started_) {
    started_ = true;
    return;
  }
  if (engine::req(active, 0)) {
    aim();
    if (engine::rge(image_alpha, 1)) {
      active = 1;  // the aim is locked; this frame counts as the first active one
    } else {
      drawDiamond(*this, 3 - 2 * image_alpha, futuredir, 1 - image_alpha);
      image_alpha += kFormStep;
    }
  }
  image_xscale = image_yscale = 2 - std::min(image_alpha, 1.0);
  image_angle = futuredir;
  drawDiamond(*this, image_xscale, futuredir, image_alpha);
  if (!engine::req(active, 1)) return;
  activetimer += 1;
  if (activetimer < kShotDelay) return;
  // The frame that locks the aim already counts 1, so the first shot leaves on the fifth active
  // frame. After the last shot the timer runs to 5 once more and is not reset, so each later frame
  // goes on to the fade.
  if (times < difficulty) {
    fire();
    times += 1;
    activetimer = 0;
    return;
  }
  image_alpha -= kFadeStep;
  if (image_alpha <= 0) destroy();
}

void obj_dbullet_maker::walkFields(engine::GlobalsVisitor& v) {
  obj_collidebullet::walkFields(v);
  ENGINE_FIELD(v, difficulty);
  ENGINE_FIELD(v, times);
  ENGINE_FIELD(v, activetimer);
  ENGINE_FIELD(v, futuredir);
}

void obj_dbullet_vert::onCreate() {
  diamondDefaults(*this);
  type = 0;
  const double vy = game().room().view.y;
  y = std::clamp(y, vy + kTopBand, vy + kBottomBand);
  if (!game().world().exists<obj_heart>()) destroy();
}

void obj_dbullet_vert::start() {
  active = 1;
  if (!engine::req(type, 0)) return;
  const obj_heart* soul = game().world().first<obj_heart>();
  // y grows downward, so a smaller y is above. Toward a soul above, the diamond first dips at 1
  // and is pulled up by 0.2 a frame; otherwise, also without a soul, it hops up at 2 and then
  // drops.
  if (soul && soul->y + kAimY < y) {
    setVspeed(1);
    gravity = 0.2;
    gravity_direction = kUp;
  } else {
    setVspeed(-2);
    gravity = 1;
    gravity_direction = kDown;
  }
}

void obj_dbullet_vert::onDraw() {
  if (!started_) {
    started_ = true;
    return;
  }
  if (engine::req(active, 0)) {
    if (engine::rge(image_alpha, 1)) {
      start();
    } else {
      drawDiamond(*this, 3 - 2 * image_alpha, 0, image_alpha);
      image_alpha += kFormStep;
      if (engine::req(type, 1)) {
        // Set anew on each forming frame, so the upward 0.5 adds up only once the diamond is
        // active; it then stops the drift of 3 after about six frames.
        setVspeed(3);
        gravity = 0.5;
        gravity_direction = kUp;
      }
    }
  }
  image_xscale = image_yscale = 2 - std::min(image_alpha, 1.0);
  drawDiamond(*this, image_xscale, 0, image_alpha);
  if (engine::req(type, 0) && speed() > kFastest) setSpeed(kFastest);
  const double vy = game().room().view.y;
  if (y > vy + kGoneBelow || y < vy - kGoneAbove) destroy();
}

void obj_dbullet_vert::walkFields(engine::GlobalsVisitor& v) {
  obj_collidebullet::walkFields(v);
  ENGINE_FIELD(v, type);
  ENGINE_FIELD(v, difficulty);
  ENGINE_FIELD(v, times);
  ENGINE_FIELD(v, activetimer);
}

}  // namespace korvanith
