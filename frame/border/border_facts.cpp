/*
 * Takes a snapshot of the running game for the border rules. A scene is registered with an object
 * and a reader; gatherBorderFacts then finds the scene's first instance and reads its one field. A
 * scene that is not registered or has no instance leaves its fact empty.
 */
#include "frame/border/border_facts.hpp"

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "engine/game.hpp"
#include "frame/state/game_state.hpp"
#include "save/files/ossafe.hpp"

namespace korvanith {
namespace {

struct SceneEntry {
  engine::ObjectId object;
  BorderSceneReader read;
};

// A function-local static is built on first use, so registrations made while other source files
// initialise their statics find a ready table.
std::map<BorderScene, SceneEntry>& scenes() {
  static std::map<BorderScene, SceneEntry> table;
  return table;
}

// A name the registry does not know counts as absent and never reaches the world lookup.
bool existsByName(engine::Game& game, const std::string& name) {
  const engine::ObjectId id = engine::ObjectRegistry::get().find(name);
  return id != engine::kNoObject && game.world().exists(id);
}

// The scene's field while the scene exists.
std::optional<double> sceneField(engine::Game& game, BorderScene scene) {
  const auto it = scenes().find(scene);
  if (it == scenes().end()) return std::nullopt;
  const engine::Instance* inst = game.world().first(it->second.object);
  if (!inst) return std::nullopt;
  return it->second.read(*inst);
}

// Asks for filech1_3, filech1_4 and filech1_5 in turn and stops at the first one found.
bool completionSaveExists() {
  for (int slot = 3; slot <= 5; ++slot)
    if (ossafe_file_exists("filech1_" + std::to_string(slot))) return true;
  return false;
}

}  // namespace

// A second registration of a scene replaces the first. The constant result lets a static
// initialiser make the call.
bool registerBorderScene(BorderScene scene, engine::ObjectId object, BorderSceneReader reader) {
  scenes()[scene] = {object, std::move(reader)};
  return true;
}

BorderFacts gatherBorderFacts(engine::Game& game) {
  const GameState& g = global();
  BorderFacts f;
  f.room = game.roomIndex();
  f.darkzone = g.darkzone;
  f.plot = g.plot;
  f.savepoint = existsByName(game, "obj_savepoint");
  f.writer = existsByName(game, "obj_writer");
  f.completion_save = completionSaveExists();
  f.classevent_lightsoff = sceneField(game, BorderScene::ClassEvent);
  f.davaroom_con = sceneField(game, BorderScene::DavaRoom);
  f.failure_event = sceneField(game, BorderScene::GameOver);
  f.credits_timer = sceneField(game, BorderScene::Credits);
  return f;
}

}  // namespace korvanith
