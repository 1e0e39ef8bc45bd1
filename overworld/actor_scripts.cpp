#include "overworld/actor_scripts.hpp"

#include "engine/core/log.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/culling.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/player/dark_world_scale.hpp"
#include "overworld/player/interaction.hpp"

namespace korvanith {
namespace {
// Two screens beyond the room's edge: far past anything a scene shows.
constexpr double kStrayMargin = 1280;
}  // namespace

void scr_depth(engine::Instance& self) { self.depth = 100000 - (10 * self.y + 10 * self.spriteHeight()); }

obj_marker* scr_marker(double x, double y, engine::SpriteIndex sprite) {
  obj_marker* m = engine::Game::current().world().create<obj_marker>(x, y);
  m->sprite_index = sprite;
  m->image_speed = 0;
  return m;
}

obj_marker* scr_dark_marker(double x, double y, engine::SpriteIndex sprite) {
  obj_marker* m = scr_marker(x, y, sprite);
  m->image_xscale = kDarkWorldScale;
  m->image_yscale = kDarkWorldScale;
  return m;
}

void scr_halt(engine::Instance& self) {
  self.image_index = 0;
  self.image_speed = 0;
  self.setSpeed(0);
}

bool scr_debug() { return engine::truthy(global().debug); }

void scr_npcdir(engine::Instance& self) {
  const auto* look = dynamic_cast<const FacingSprites*>(&self);
  const auto* who = dynamic_cast<const Interactable*>(&self);
  if (!look || !who) {
    engine::logOnce("scr_npcdir:" + self.objectName(),
                    "scr_npcdir: " + self.objectName() + " has no facing sprites; its sprite is left alone");
    return;
  }
  switch (static_cast<int>(engine::round(who->facing))) {
    case 0:
      self.sprite_index = look->dtsprite;
      break;
    case 1:
      self.sprite_index = look->rtsprite;
      break;
    case 2:
      self.sprite_index = look->utsprite;
      break;
    case 3:
      self.sprite_index = look->ltsprite;
      break;
    default:
      break;
  }
}

ENGINE_REGISTER_OBJECT(obj_marker);
// A marker sent off by a scene and never stopped is removed once it is far
// beyond the room and no one holds it.
[[maybe_unused]] static const bool kMarkersStray = engine::cullStrays(engine::objectId<obj_marker>(), kStrayMargin);

}  // namespace korvanith
