#include "battle/patterns/obj_dbulletcontroller.hpp"

#include "engine/game.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_dbulletcontroller);

namespace {
constexpr double kEvery = 30;
constexpr double kSpeed = 8;
constexpr double kFromRightEdge = 640;
}  // namespace

void obj_dbulletcontroller::onStep() {
  btimer += 1;
  if (btimer < kEvery) return;
  btimer = 0;
  const engine::Instance* soul = game().world().first<obj_heart>();
  if (!soul) return;
  auto* bullet = game().world().create<obj_collidebullet>(game().room().view.x + kFromRightEdge, soul->y);
  bullet->damage = damage;
  bullet->target = target;
  bullet->grazepoints = grazepoints;
  bullet->timepoints = timepoints;
  bullet->setHspeed(-kSpeed);
  made += 1;
}

}  // namespace korvanith
