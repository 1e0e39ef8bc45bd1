#include "dialogue/dialogue_common.hpp"

#include "engine/object/object_registry.hpp"

namespace korvanith {

// The player object belongs to the overworld, a layer above the text engine,
// so the box finds it by name as the runtime finds any object.
engine::Instance* findPlayer(engine::Game& game) {
  static const engine::ObjectId player = engine::ObjectRegistry::get().find("obj_mainchara");
  if (player == engine::kNoObject) return nullptr;
  return game.world().first(player);
}

}  // namespace korvanith
