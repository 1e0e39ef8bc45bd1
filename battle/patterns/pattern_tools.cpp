/*
 * The helpers the attack patterns share: where the view, soul and box are, random draws, spawn
 * timing, and making bullets and giving them values. A pattern typically asks spawnDue whether to
 * act, makes an object, sets its own fields with setField and ends with passAll. Null passes
 * through these setters harmlessly, so a failed creation needs no test in between.
 */
#include "battle/patterns/pattern_tools.hpp"

#include "battle/display/monster_departure.hpp"
#include "battle/soul/obj_heart.hpp"
#include "engine/core/geometry.hpp"
#include "engine/game.hpp"
#include "overworld/named_objects.hpp"

namespace korvanith::patterns {
namespace {

constexpr double kAimX = 8, kAimY = 8;

engine::Game& game() { return engine::Game::current(); }

}  // namespace

double viewX() { return game().room().view.x; }
double viewY() { return game().room().view.y; }

obj_heart* soul() { return game().world().first<obj_heart>(); }

// Gives the soul's position plus 8 on both axes. With no soul it returns false and leaves `sx` and
// `sy` as they were.
bool aimPoint(double& sx, double& sy) {
  const obj_heart* s = soul();
  if (!s) return false;
  sx = s->x + kAimX;
  sy = s->y + kAimY;
  return true;
}

obj_battlesolid* solidBox() { return game().world().first<obj_battlesolid>(); }
obj_growtangle* bulletBox() { return game().world().first<obj_growtangle>(); }

double awayX(double x, double r, double degrees) { return x + r * engine::dcos(degrees); }
// Screen `y` grows downwards, so the sine is subtracted: 90 degrees with `r` 10 gives `y - 10`, a
// point above.
double awayY(double y, double r, double degrees) { return y - r * engine::dsin(degrees); }

double random(double n) { return game().random().random(n); }
// irandom includes its upper bound, hence `n - 1`: pick(3) gives 0, 1 or 2.
int pick(int n) { return n <= 1 ? 0 : static_cast<int>(game().random().irandom(n - 1)); }
bool chance(int in) { return pick(in) == 0; }

// Spreads over -100 to 100, but one time in four draws again within 10 of the centre.
double diamondOffset() {
  double dx = -100 + random(200);
  if (chance(4)) dx = -10 + random(20);
  return dx;
}

// Due also resets the count, so ask only when ready to spawn. `btimer` grows by 1, so an interval
// of 25.5 fires at 26.
bool spawnDue(obj_dbulletcontroller& self, double every) {
  if (self.btimer < every) return false;
  self.btimer = 0;
  return true;
}

// Counts the enemies at the moment of the call, so the pace changes as they leave; zero is treated
// as one.
double byEnemies(double one, double two, double three) {
  const double left = scr_monsterpop();
  if (left >= 3) return three;
  if (left >= 2) return two;
  return one;
}

obj_regularbullet* regularBullet(double x, double y, std::string_view sprite) {
  auto* bullet = game().world().create<obj_regularbullet>(x, y);
  // A bullet can already be gone when create returns, so callers must expect null.
  if (!bullet->alive()) return nullptr;
  bullet->sprite_index = game().sprites().get(std::string(sprite));
  return bullet;
}

engine::Instance* make(std::string_view object, double x, double y) { return createNamed(object, x, y); }

void passDamageAndTarget(const obj_dbulletcontroller& self, engine::Instance* bullet) {
  if (!bullet || !bullet->alive()) return;
  if (auto* b = dynamic_cast<obj_bulletparent*>(bullet)) {
    b->damage = self.damage;
    b->target = self.target;
    return;
  }
  setField(bullet, "damage", self.damage);
  setField(bullet, "target", self.target);
}

// Bullets derived from obj_bulletparent take the values directly; other objects get them by field
// name, with their graze state cleared.
void passAll(const obj_dbulletcontroller& self, engine::Instance* bullet) {
  if (!bullet || !bullet->alive()) return;
  if (auto* b = dynamic_cast<obj_bulletparent*>(bullet)) {
    scr_bullet_inherit(self, b);
    return;
  }
  setField(bullet, "damage", self.damage);
  setField(bullet, "grazepoints", self.grazepoints);
  setField(bullet, "timepoints", self.timepoints);
  setField(bullet, "inv", self.inv);
  setField(bullet, "target", self.target);
  setField(bullet, "grazed", 0);
  setField(bullet, "grazetimer", 0);
}

void setField(engine::Instance* instance, std::string_view field, double value) {
  if (instance && instance->alive()) setNamedField(*instance, field, value);
}

// Turns the sprite to the direction of flight as well.
void launch(engine::Instance& bullet, double speed, double direction) {
  bullet.setDirection(direction);
  bullet.setSpeed(speed);
  bullet.image_angle = direction;
}

}  // namespace korvanith::patterns
