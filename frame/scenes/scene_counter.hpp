#pragma once
// The step counter `con` of a scene object, which any object may write to
// move the scene on. Scene objects derive from it beside their instance
// class, so that code of a lower layer (the battle handing its victory to a
// scene) reaches the counter of an object it finds by name.
#include "engine/object/instance.hpp"

namespace korvanith {

struct SceneCounter {
  virtual ~SceneCounter() = default;
  double con = 0;
};

// The counter of an instance, or null when it carries none.
inline SceneCounter* sceneCounterOf(engine::Instance* instance) { return dynamic_cast<SceneCounter*>(instance); }

}  // namespace korvanith
