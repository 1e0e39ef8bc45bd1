#include "engine/object/instance.hpp"

#include <cmath>
#include <variant>

#include "engine/core/geometry.hpp"
#include "engine/core/log.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "engine/trace/trace.hpp"

namespace engine {

const std::string& Instance::objectName() const { return ObjectRegistry::get().info(objectIndex()).name; }

bool Instance::isA(ObjectId object) const { return ObjectRegistry::get().isA(objectIndex(), object); }

void Instance::destroy() {
  if (!alive_) return;
  if (Trace* t = activeTrace()) t->instanceDestroyed(*this);
  alive_ = false;
  onDestroy();
}

void Instance::eventUser(int index) {
  if (!alive_ || index < 0 || index >= kUserEventCount) return;
  onUser(index);
}

void Instance::listenCollision(ObjectId object) {
  for (ObjectId o : collisionTargets_)
    if (o == object) return;
  collisionTargets_.push_back(object);
}

void Instance::drawSelf() {
  if (sprite_index == kNoSprite || !game_) return;
  // Where nothing shows, a sprite that would draw well is not handed on;
  // an unknown sprite or a number that is not finite still is, to be logged.
  if (!game_->drawingShows() && game_->sprites().valid(sprite_index) && std::isfinite(x) && std::isfinite(y) &&
      std::isfinite(image_xscale) && std::isfinite(image_yscale) && std::isfinite(image_angle))
    return;
  game_->drawSpriteExt(sprite_index, image_index, x, y, image_xscale, image_yscale, image_angle, image_blend,
                       image_alpha);
}

// Speed and direction are one vector with hspeed and vspeed; setting either
// form updates the other, as the game's motion code expects.
void Instance::setSpeed(double s) {
  speed_ = s;
  hspeed_ = lengthdirX(s, direction_);
  vspeed_ = lengthdirY(s, direction_);
}
void Instance::setDirection(double degrees) {
  direction_ = wrapDegrees(degrees);
  hspeed_ = lengthdirX(speed_, direction_);
  vspeed_ = lengthdirY(speed_, direction_);
}
static void vectorToPolar(double h, double v, double& speed, double& direction) {
  speed = std::hypot(h, v);
  if (h != 0 || v != 0) direction = pointDirection(0, 0, h, v);
}
void Instance::setHspeed(double h) {
  hspeed_ = h;
  vectorToPolar(hspeed_, vspeed_, speed_, direction_);
}
void Instance::setVspeed(double v) {
  vspeed_ = v;
  vectorToPolar(hspeed_, vspeed_, speed_, direction_);
}
void Instance::motionSet(double degrees, double s) {
  direction_ = wrapDegrees(degrees);
  setSpeed(s);
}
void Instance::motionAdd(double degrees, double s) {
  hspeed_ += lengthdirX(s, degrees);
  vspeed_ += lengthdirY(s, degrees);
  vectorToPolar(hspeed_, vspeed_, speed_, direction_);
}
void Instance::moveTowardsPoint(double tx, double ty, double s) {
  motionSet(pointDirection(x, y, tx, ty), s);
}

// Built-in motion of one step: friction, then gravity, then the move.
void Instance::applyMotion() {
  if (friction != 0 && speed_ != 0) {
    const double dir = speed_ > 0 ? 1.0 : -1.0;
    double s = speed_ - friction * dir;
    // Positive friction stops at rest instead of reversing; negative
    // friction speeds the instance up.
    if (friction > 0 && s * dir < 0) s = 0;
    setSpeed(s);
  }
  if (gravity != 0) motionAdd(gravity_direction, gravity);
  x += hspeed_;
  y += vspeed_;
}

void Instance::applyAnimation() {
  const int frames = imageNumber();
  if (frames <= 0) return;
  image_index += image_speed;
  bool ended = false;
  if (image_index >= frames) {
    image_index -= frames * std::floor(image_index / frames);
    ended = true;
  } else if (image_index < 0) {
    image_index += frames * std::ceil(-image_index / frames);
    if (image_index >= frames) image_index = 0;
    ended = true;
  }
  if (ended) onAnimationEnd();
}

int Instance::imageNumber() const {
  if (!game_ || sprite_index == kNoSprite || !game_->sprites().valid(sprite_index)) return 0;
  return game_->sprites().info(sprite_index).frames;
}

double Instance::spriteWidth() const {
  if (!game_ || !game_->sprites().valid(sprite_index)) return 0;
  return game_->sprites().info(sprite_index).width * std::fabs(image_xscale);
}
double Instance::spriteHeight() const {
  if (!game_ || !game_->sprites().valid(sprite_index)) return 0;
  return game_->sprites().info(sprite_index).height * std::fabs(image_yscale);
}

}  // namespace engine
