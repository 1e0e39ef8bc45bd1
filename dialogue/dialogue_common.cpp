#include "dialogue/dialogue_common.hpp"

#include "engine/object/object_registry.hpp"

namespace korvanith {

engine::Instance* findPlayer(engine::Game& game) {
  static const engine::ObjectId player = engine::ObjectRegistry::get().find("obj_mainchara");
  if (player == engine::kNoObject) return nullptr;
  return game.world().first(player);
}

}  // namespace korvanith
