/*
 * Contact reaches a bullet as a user event; an active one passes its `damage` and `target` to the
 * party damage, and the ordinary kind then destroys itself. A regular bullet fills in defaults
 * when created, so a spawner's values must be handed down after that or the defaults would
 * overwrite them. Bullets that miss are removed by the view tests, with either a fixed margin or
 * one of their own size.
 */
#include "battle/soul/bullets.hpp"

#include "battle/battle_codes.hpp"
#include "battle/damage/party_damage.hpp"
#include "battle/soul/obj_heart.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/state/game_state.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_bulletparent);
ENGINE_REGISTER_OBJECT(obj_collidebullet);
ENGINE_REGISTER_OBJECT(obj_regularbullet);
ENGINE_REGISTER_OBJECT(obj_regularbullet_permanent);
ENGINE_REGISTER_OBJECT(obj_bulletgenparent);

namespace {

constexpr double kBulletDepth = -10;  // in front of the box, behind the soul
constexpr double kBeyondTheView = 40;
constexpr double kViewWidth = 640, kViewHeight = 480;

}  // namespace

void obj_bulletparent::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, active);
  ENGINE_FIELD(v, damage);
  ENGINE_FIELD(v, target);
  ENGINE_FIELD(v, grazepoints);
  ENGINE_FIELD(v, timepoints);
  ENGINE_FIELD(v, inv);
  ENGINE_FIELD(v, grazed);
  ENGINE_FIELD(v, grazetimer);
}

// `active` is tested here as well as in the caller because the permanent bullet comes straight
// here.
void obj_collidebullet::hurtTheParty() {
  if (!engine::req(active, 1)) return;
  if (engine::req(target, kWholeParty))
    scr_damage_all(damage, target);
  else
    scr_damage(damage, target);
}

void obj_collidebullet::onUser(int index) {
  if (index != kTouchedTheSoul || !engine::req(active, 1)) return;
  hurtTheParty();
  // Gone also when the invulnerability kept the hit from landing.
  destroy();
}

void obj_regularbullet::onCreate() {
  grazed = 0;
  grazepoints = 5;
  timepoints = 5;
  target = 0;
  inv = 60;
  damage = 124;
  active = 1;
  image_alpha = 1;
  wall_destroy = 1;
  depth = kBulletDepth;
  sprite_index = game().sprites().find("spr_diamondbullet");
  // The creator still holds a pointer to a bullet destroyed here, which is why scr_bullet_inherit
  // asks `alive()` before writing.
  if (!game().world().exists<obj_heart>()) destroy();
}

void obj_regularbullet::onStep() {
  if (!engine::req(wall_destroy, 1)) return;
  const double vx = game().room().view.x, vy = game().room().view.y;
  // With the view at (0, 0) a bullet goes when its x is below -40 or above 680, or its y below -40
  // or above 520; exactly on a limit it stays.
  if (x < vx - kBeyondTheView || x > vx + kViewWidth + kBeyondTheView || y < vy - kBeyondTheView ||
      y > vy + kViewHeight + kBeyondTheView)
    destroy();
}

void obj_regularbullet::walkFields(engine::GlobalsVisitor& v) {
  obj_collidebullet::walkFields(v);
  ENGINE_FIELD(v, wall_destroy);
}

void obj_regularbullet_permanent::onUser(int index) {
  if (index == kTouchedTheSoul) hurtTheParty();
}

// `active` is not handed down and keeps the bullet's own value. Clearing `grazed` lets the bullet
// pay its full first graze.
void scr_bullet_inherit(const BulletValues& from, obj_bulletparent* bullet) {
  if (!bullet || !bullet->alive()) return;
  bullet->damage = from.damage;
  bullet->grazepoints = from.grazepoints;
  bullet->timepoints = from.timepoints;
  bullet->inv = from.inv;
  bullet->target = from.target;
  bullet->grazed = 0;
  bullet->grazetimer = 0;
}

void scr_destroyoutside(engine::Instance& bullet) {
  engine::Game& game = bullet.game();
  const double vx = game.room().view.x, vy = game.room().view.y;
  const double w = bullet.spriteWidth(), h = bullet.spriteHeight();
  // Outside the bullet phase the position does not matter. Within it the margin is the current
  // sprite size: a bullet 16 pixels wide, with the view at 0, goes once x passes 656.
  if (!engine::req(global().mnfight, mnfight::kBullets) || bullet.x < vx - w || bullet.x > vx + kViewWidth + w ||
      bullet.y < vy - h || bullet.y > vy + kViewHeight + h)
    bullet.destroy();
}

}  // namespace korvanith
