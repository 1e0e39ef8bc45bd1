#pragma once
// The base of every game object. The runtime owns instances; code that keeps
// one across frames keeps its id, never a pointer (see World::find).
#include <array>
#include <cstdint>
#include <vector>

#include "engine/assets/sprites.hpp"
#include "engine/core/async.hpp"
#include "engine/object/object_registry.hpp"

namespace engine {

class Game;
class GlobalsVisitor;
using InstanceId = int64_t;
inline constexpr InstanceId kNoone = -4;
inline constexpr int kAlarmCount = 12;
inline constexpr int kUserEventCount = 16;

class Instance {
 public:
  Instance() = default;
  virtual ~Instance() = default;
  Instance(const Instance&) = delete;
  Instance& operator=(const Instance&) = delete;

  virtual ObjectId objectIndex() const { return objectId<Instance>(); }
  const std::string& objectName() const;
  // True when this instance is of `object` or of one of its children.
  bool isA(ObjectId object) const;
  template <typename T>
  bool isA() const { return isA(objectId<T>()); }

  // ---- events; the defaults do nothing, except Draw, which draws the sprite.
  virtual void onCreate() {}
  virtual void onDestroy() {}
  virtual void onBeginStep() {}
  virtual void onAlarm(int /*index*/) {}
  virtual void onStep() {}
  virtual void onEndStep() {}
  virtual void onDraw() { drawSelf(); }
  virtual void onDrawGui() {}
  virtual void onUser(int /*index*/) {}
  virtual void onRoomStart() {}
  virtual void onRoomEnd() {}
  virtual void onAnimationEnd() {}
  virtual void onCollision(Instance& /*other*/) {}
  virtual void onAsync(const AsyncEvent& /*event*/) {}

  // The fields the game keeps on this object, by name, for the state dump
  // (see engine/object/instance_fields.hpp). A class visits its own fields
  // after calling its base class's walk.
  virtual void walkFields(GlobalsVisitor& /*visitor*/) {}

  // ---- actions
  void destroy();                // runs Destroy now; the instance is swept after the phase
  void eventUser(int index);     // runs a user event now
  void drawSelf();               // draws the sprite with the instance's transform
  // Asks for collision events with an object (and its children).
  void listenCollision(ObjectId object);
  template <typename T>
  void listenCollision() { listenCollision(objectId<T>()); }
  const std::vector<ObjectId>& collisionTargets() const { return collisionTargets_; }

  // ---- motion: speed and direction are kept in step with hspeed and vspeed.
  double speed() const { return speed_; }
  double direction() const { return direction_; }
  double hspeed() const { return hspeed_; }
  double vspeed() const { return vspeed_; }
  void setSpeed(double s);
  void setDirection(double degrees);
  void setHspeed(double h);
  void setVspeed(double v);
  void motionSet(double degrees, double s);
  void motionAdd(double degrees, double s);
  // Moves `step` pixels towards a point and stops there (speed set to 0).
  void moveTowardsPoint(double tx, double ty, double s);

  // ---- sprite and mask
  int imageNumber() const;
  double spriteWidth() const;   // of the drawn sprite, scaled
  double spriteHeight() const;
  SpriteIndex maskSprite() const { return mask_index != kNoSprite ? mask_index : sprite_index; }

  Game& game() const { return *game_; }
  bool alive() const { return alive_; }
  bool active() const { return active_; }
  bool takesPart() const { return alive_ && active_; }

  // ---- built-in fields
  InstanceId id = kNoone;
  double x = 0, y = 0, xprevious = 0, yprevious = 0, xstart = 0, ystart = 0;
  SpriteIndex sprite_index = kNoSprite;
  SpriteIndex mask_index = kNoSprite;
  double image_index = 0, image_speed = 1;
  double image_xscale = 1, image_yscale = 1, image_angle = 0;
  uint32_t image_blend = 0xFFFFFF;
  double image_alpha = 1;  // kept as set; clamped only when drawn
  bool visible = true;
  bool persistent = false;
  bool solid = false;  // counted by placeFree
  double depth = 0;
  double friction = 0, gravity = 0, gravity_direction = 270;
  std::array<double, kAlarmCount> alarm{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

 private:
  friend class World;
  friend class Game;
  void applyMotion();
  void applyAnimation();

  Game* game_ = nullptr;
  bool alive_ = true;
  bool active_ = true;
  uint64_t order_ = 0;  // creation order, for deterministic iteration
  double speed_ = 0, direction_ = 0, hspeed_ = 0, vspeed_ = 0;
  std::vector<ObjectId> collisionTargets_;
};

}  // namespace engine
