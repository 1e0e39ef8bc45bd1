#include "enemies/dareduru/obj_puzzlebullet.hpp"

#include <cmath>

#include "battle/soul/obj_heart.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "overworld/player/dark_world_scale.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_puzzlebullet);

namespace {

constexpr double kFadeIn = 0.1, kFadeOut = 0.2;
constexpr double kFollow = 3, kDeadZone = 10, kSoulOffset = 10;
constexpr double kLaunchAt = 30, kGravityOffAt = 40;
constexpr double kBackOff = 4, kSwing = 1.2, kFastBackOff = 6, kFastSwing = 1.6;
constexpr double kFadeAfter = 12, kGoneAfter = 17;
constexpr int kPushSteps = 16;
constexpr double kApart = 28;
constexpr double kLeft = 0, kBelow = 1, kAbove = 3;  // and 2: from the right

bool vertical(double side) { return engine::req(side, kBelow) || engine::req(side, kAbove); }

}  // namespace

void obj_puzzlebullet::onCreate() {
  damage = 0;
  grazepoints = 0;
  timepoints = 0;
  active = 0;
  image_alpha = 0;
  image_speed = 0;
  image_xscale = image_yscale = kDarkWorldScale;
  sprite_index = game().sprites().find("spr_puzzlebullet");
  listenCollision<obj_puzzlebullet>();
}

void obj_puzzlebullet::walkFields(engine::GlobalsVisitor& v) {
  obj_collidebullet::walkFields(v);
  ENGINE_FIELD(v, init);
  ENGINE_FIELD(v, tracking);
  ENGINE_FIELD(v, side);
  ENGINE_FIELD(v, timer);
  ENGINE_FIELD(v, con);
  ENGINE_FIELD(v, locked);
  ENGINE_FIELD(v, ltimer);
  ENGINE_FIELD(v, virer);
}

void obj_puzzlebullet::onStep() {
  image_index = side;  // one frame for each side it comes from
  if (engine::req(init, 0)) {
    image_alpha += kFadeIn;
    if (engine::rge(image_alpha, 1)) {
      init = 1;
      active = 1;
    }
  }
  if (engine::req(tracking, 1)) track();
  timer += 1;
  if (engine::req(timer, kLaunchAt) && engine::req(con, 0)) launch();
  if (timer >= kGravityOffAt) gravity = 0;
  if (engine::req(locked, 1)) {
    ltimer += 1;
    if (ltimer >= kFadeAfter) {
      image_alpha -= kFadeOut;
      active = 0;
    }
    if (ltimer >= kGoneAfter) destroy();
  }
}

// It follows the soul along its free axis, outside a small dead zone.
void obj_puzzlebullet::track() {
  const obj_heart* soul = game().world().first<obj_heart>();
  if (!soul) return;
  double& along = vertical(side) ? x : y;
  const double aim = (vertical(side) ? soul->x : soul->y) + kSoulOffset;
  if (aim - along >= kDeadZone) along += kFollow;
  if (along - aim >= kDeadZone) along -= kFollow;
}

// It backs off, then swings through toward its partner of the far side.
void obj_puzzlebullet::launch() {
  tracking = 0;
  const double toward = side * 90;
  setDirection(toward + 180);
  setSpeed(kBackOff);
  gravity = kSwing;
  gravity_direction = toward;
  if (engine::req(virer, 1)) {
    gravity = kFastSwing;
    setSpeed(kFastBackOff);
  }
  con = 1;
}

void obj_puzzlebullet::onCollision(engine::Instance& other) {
  auto* piece = dynamic_cast<obj_puzzlebullet*>(&other);
  if (!piece || piece == this || engine::req(locked, 1)) return;
  if (!engine::req(con, 1) || !engine::req(piece->con, 1) || !engine::req(active, 1) || !engine::req(piece->active, 1))
    return;
  lockWith(*piece);
}

// Both stop and lock; they push apart, a pixel each a step, until they are
// more than 28 pixels apart on this piece's axis or 16 steps have passed.
void obj_puzzlebullet::lockWith(obj_puzzlebullet& other) {
  setSpeed(0);
  other.setSpeed(0);
  locked = other.locked = 1;
  const bool up = vertical(side);
  // This piece's way out: left for side 0, right for 2, up for 3, down for 1.
  const double away = engine::req(side, kLeft) || engine::req(side, kAbove) ? -1 : 1;
  for (int i = 0; i < kPushSteps; ++i) {
    const double gap = up ? std::fabs(y - other.y) : std::fabs(x - other.x);
    if (gap > kApart) break;
    (up ? y : x) += away;
    (up ? other.y : other.x) -= away;
  }
}

}  // namespace korvanith
