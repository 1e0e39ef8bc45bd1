/*
 * Finds an object by its registered name and destroys its instances, so a scene need not know
 * their class, and puts up a faint light marker, handing it back so that the caller can change or
 * remove it.
 */
#include "story/light/light_scenes.hpp"

#include "engine/game.hpp"
#include "engine/object/object_registry.hpp"
#include "overworld/actor_scripts.hpp"

namespace korvanith {
namespace {

constexpr double kEveningAlpha = 0.4, kEveningDepth = 2000;

}  // namespace

void removeAllOf(const char* object) {
  const engine::ObjectId id = engine::ObjectRegistry::get().find(object);
  if (id != engine::kNoObject) engine::Game::current().world().with(id, [](engine::Instance& who) { who.destroy(); });
}

obj_marker* eveningLight(double x, const char* sprite) {
  obj_marker* light = scr_marker(x, 0, engine::Game::current().sprites().get(sprite));
  light->image_alpha = kEveningAlpha;
  light->depth = kEveningDepth;
  return light;
}

}  // namespace korvanith
