#pragma once
// The bullet contract and its families. Every bullet and attack object of a
// battle is an `obj_bulletparent` and every spawner an `obj_bulletgenparent`:
// the end of a bullet phase destroys both families. A bullet the soul can
// touch is an `obj_collidebullet` kind; the soul runs its user event 5 in
// every frame of contact, and it hurts the party while its `active` is 1.
// Other `obj_bulletparent` instances are harmless props.
#include "engine/object/instance.hpp"

namespace korvanith {

inline constexpr int kTouchedTheSoul = 5;  // the user event the soul runs in a bullet it touches

// The values a spawner hands down to its bullets (scr_bullet_inherit).
struct BulletValues {
  double damage = 0;  // the raw damage of a hit, before defence
  double target = 0;  // the party slot hit, 3 the whole party
  double grazepoints = 0;  // tension for the first graze, a twentieth of it a frame after
  double timepoints = 0;   // frames off the turn for the first graze, likewise
  double inv = 0;          // carried along; the invulnerability after a hit is always invc x 40
};

class obj_bulletparent : public engine::Instance, public BulletValues {
  ENGINE_OBJECT(obj_bulletparent, engine::Instance)
 public:
  void walkFields(engine::GlobalsVisitor& v) override;

  double active = 1;      // 1: touching the soul hurts
  double grazed = 0;      // 0 until first grazed, then 1; 2 gives no more grazing
  double grazetimer = 0;  // the bullet's own count, for bullets that re-arm grazing
};

// The base of the bullets the soul touches. A bare one has no values of its
// own until a spawner hands them down.
class obj_collidebullet : public obj_bulletparent {
  ENGINE_OBJECT(obj_collidebullet, obj_bulletparent)
 public:
  // 5: while active, the hit (one member, or all for target 3), then it goes.
  void onUser(int index) override;

 protected:
  // The hit of the contract, without removing the bullet.
  void hurtTheParty();
};

// A plain bullet with the game's defaults, that creators give a sprite and
// motion. Made while no soul exists, it goes at once; it goes once it is 40
// pixels beyond the view while `wall_destroy` is 1.
class obj_regularbullet : public obj_collidebullet {
  ENGINE_OBJECT(obj_regularbullet, obj_collidebullet)
 public:
  void onCreate() override;
  void onStep() override;
  void walkFields(engine::GlobalsVisitor& v) override;

  double wall_destroy = 1;
};

// A regular bullet that stays after it hurts: resting on the soul it hurts
// again each time the invulnerability runs out.
class obj_regularbullet_permanent : public obj_regularbullet {
  ENGINE_OBJECT(obj_regularbullet_permanent, obj_regularbullet)
 public:
  void onUser(int index) override;
};

// Every spawner: the attack pattern dispatcher, the bosses' generators.
class obj_bulletgenparent : public engine::Instance {
  ENGINE_OBJECT(obj_bulletgenparent, engine::Instance)
 public:
  void onDraw() override {}
};

// The spawner's values into the bullet, `grazed` and `grazetimer` cleared;
// nothing for a bullet that is gone (null).
void scr_bullet_inherit(const BulletValues& from, obj_bulletparent* bullet);
// Run by a bullet in its step: it goes when the bullet phase is over, or when
// it lies further outside the view than its own size.
void scr_destroyoutside(engine::Instance& bullet);

}  // namespace korvanith
