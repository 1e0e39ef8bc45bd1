/*
 * Reads an instance id out of the named scene's marker field and makes that instance visible
 * again, in the hurt picture if he was beaten.
 */
#include "bosses/king/king_handback.hpp"

#include <optional>
#include <string>

#include "engine/core/log.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/scenes/scene_fields.hpp"

namespace korvanith {

bool handKingBackToScene(std::string_view scene, bool leftByHimself) {
  engine::Game& game = engine::Game::current();
  engine::Instance* sequence = firstSceneInstance(scene);
  std::optional<double> held;
  if (sequence) held = engine::findField(*sequence, kKingMarkerField).value();
  // No scene, no id in its field and no instance behind the id all leave the marker null and share
  // one logged exit.
  engine::Instance* marker = held ? game.world().find(static_cast<engine::InstanceId>(*held)) : nullptr;
  if (!marker) {
    engine::logLine("bosses: the King's battle is over but " + std::string(scene) +
                    (sequence ? " holds no King marker" : " is not here") + " to show him again");
    return false;
  }
  marker->visible = true;
  if (!leftByHimself) marker->sprite_index = game.sprites().find(kKingHurtSprite);
  return true;
}

}  // namespace korvanith
