/*
 * Ages and removes particle instances that an owner keeps as a list of ids. Ids are looked up on
 * every use, since a particle may have been destroyed in the meantime.
 */
#include "battle/mercy/particles.hpp"

#include "engine/game.hpp"

namespace korvanith {

void turnAndFade(const std::vector<engine::InstanceId>& particles, double turn, double fade) {
  engine::World& world = engine::Game::current().world();
  for (engine::InstanceId p : particles) {
    engine::Instance* one = world.find(p);
    // The list is not shortened here, so ids of faded particles stay in it and are skipped on
    // later calls.
    if (!one) continue;
    one->image_angle += turn;
    one->image_alpha -= fade;
    if (one->image_alpha <= 0) one->destroy();
  }
}

void removeAll(std::vector<engine::InstanceId>& particles) {
  engine::World& world = engine::Game::current().world();
  for (engine::InstanceId p : particles)
    if (engine::Instance* one = world.find(p)) one->destroy();
  particles.clear();
}

}  // namespace korvanith
