#pragma once
// The facts the border rules read, gathered from the running game. The
// screens whose state the border follows (the return to the light world,
// Dava's room, the game over, the credits) belong to the story; each of them
// registers itself with the one field the border reads, so that the frame
// needs no knowledge of the story's classes.
#include <functional>

#include "engine/object/object_registry.hpp"
#include "frame/border/border_rules.hpp"

namespace engine {
class Game;
class Instance;
}  // namespace engine

namespace korvanith {

enum class BorderScene {
  ClassEvent,  // obj_unusedclassevent: lightsoff
  DavaRoom,    // obj_davaroom: con
  GameOver,    // the game-over screen: EVENT
  Credits,     // obj_credits: timer
};

using BorderSceneReader = std::function<double(const engine::Instance&)>;

bool registerBorderScene(BorderScene scene, engine::ObjectId object, BorderSceneReader reader);
// In the scene's own source file, for example
//   [[maybe_unused]] static const bool border = registerBorderScene<obj_credits>(
//       BorderScene::Credits, [](const obj_credits& c) { return c.timer; });
template <typename T, typename F>
bool registerBorderScene(BorderScene scene, F&& field) {
  return registerBorderScene(scene, engine::objectId<T>(),
                             [f = std::forward<F>(field)](const engine::Instance& i) {
                               return static_cast<double>(f(static_cast<const T&>(i)));
                             });
}

BorderFacts gatherBorderFacts(engine::Game& game);

}  // namespace korvanith
