/*
 * Sends a chain across the view in a straight line, gathering speed, and leaves a trail of links
 * behind it. The chain aims at the soul once, when created, and never steers afterwards. Its links
 * take over its heading and part of its speed, hurt for a while, then drift apart and fade by
 * their own timer, so they outlive the chain that dropped them.
 */
#include "battle/soul/obj_heart.hpp"
#include "bosses/king/king_bosses.hpp"
#include "engine/core/geometry.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/gfx/graphics.hpp"
#include "frame/audio/sound_effects.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_skychain);
ENGINE_REGISTER_OBJECT(obj_fadechain);

namespace {

constexpr double kStartSpeed = 1, kSpeedGain = 0.3;
// One link every second step and 31 in all, so the chain lasts 62 steps.
constexpr double kLinkEvery = 2, kLinks = 31;
constexpr double kLinkSpeedShare = 2.5;
constexpr double kOffScreen = 20, kViewWidth = 640;
constexpr double kWarningLength = 1000;
constexpr uint32_t kRed = 0x0000FF;
constexpr double kSoulHalf = 8;
constexpr double kLinkHurts = 30, kLinkFade = 0.1, kDriftGain = 0.2;

}  // namespace

void obj_skychain::onCreate() {
  setKingBulletDefaults(*this);
  active = 1;
  sprite_index = game().sprites().find("spr_skychain");
  image_speed = 0;
  double tx = x, ty = y;
  if (const obj_heart* soul = game().world().first<obj_heart>()) {
    // Half the soul's size is added to aim at its middle, not its corner. Without a soul the
    // target stays the chain's own position.
    tx = soul->x + kSoulHalf;
    ty = soul->y + kSoulHalf;
  }
  setDirection(engine::pointDirection(x, y, tx, ty));
  setSpeed(kStartSpeed);
  image_angle = direction();
  snd_play("snd_skychain_launch");
}

void obj_skychain::onStep() {
  timer += 1;
  setSpeed(speed() + kSpeedGain);
  image_angle = direction();
  const double left = game().room().view.x;
  // Sideways the limits follow the view, from 20 pixels left of it to 660 from its left edge; the
  // top limit is fixed in the room. The bottom isn't tested.
  const bool offScreen = y < -kOffScreen || x < left - kOffScreen || x > left + kViewWidth + kOffScreen;
  outside = offScreen ? 1 : 0;
  // `entered` makes the sound play once, on the first step in sight.
  if (!offScreen && engine::req(entered, 0)) {
    entered = 1;
    snd_play("snd_skychain_enter");
  }
  if (std::fmod(timer, kLinkEvery) != 0) return;
  auto* link = game().world().create<obj_fadechain>(x, y);
  link->image_angle = image_angle;
  link->setDirection(direction());
  // Links trail behind because they get the speed divided by 2.5: the first, at step 2, is made at
  // chain speed 1.6 and moves at 0.64.
  link->setSpeed(speed() / kLinkSpeedShare);
  scr_bullet_inherit(*this, link);
  link->active = 1;
  made += 1;
  if (made >= kLinks) destroy();
}

// A chain is no ordinary bullet: a hit leaves it on its way.
void obj_skychain::onUser(int index) {
  if (index == kTouchedTheSoul) hurtTheParty();
}

void obj_skychain::onDraw() {
  drawSelf();
  engine::Graphics* gfx = game().graphics();
  // The red line shows the path ahead only while the chain is out of sight.
  if (!gfx || !engine::req(outside, 1)) return;
  gfx->setColour(kRed);
  gfx->drawLine(x, y, x + engine::lengthdirX(kWarningLength, direction()),
                y + engine::lengthdirY(kWarningLength, direction()));
  gfx->setColour(engine::kWhite);
}

void obj_fadechain::onCreate() {
  setKingBulletDefaults(*this);
  active = 1;
  sprite_index = game().sprites().find("spr_chainpiece");
  image_speed = 0;
  drift = game().random().random(360);
}

void obj_fadechain::onStep() {
  timer += 1;
  if (timer < kLinkHurts) return;
  // From step 30 on the link no longer hurts. It loses a tenth of its opacity each step and is
  // pushed ever faster in its random direction, gone after about ten steps.
  active = 0;
  image_alpha -= kLinkFade;
  motionAdd(drift, kDriftGain);
  if (image_alpha <= 0) destroy();
}

void obj_fadechain::onUser(int index) {
  if (index == kTouchedTheSoul) hurtTheParty();
}

}  // namespace korvanith
