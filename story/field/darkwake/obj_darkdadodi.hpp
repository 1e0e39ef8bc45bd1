#pragma once
// Dadodi glimpsed far ahead on the cliff path: once the view comes near
// enough he runs off, up the cliff in room_dark2 (`plot` 12) and to the
// right in room_dark3 (`plot` 13). The player is never held; he is never
// stopped and leaves the view.
#include "story/scene/scene.hpp"

namespace korvanith {

class obj_darkdadodi : public scene::SceneObject {
  ENGINE_OBJECT(obj_darkdadodi, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;

 public:
  void onCreate() override;
  void onStep() override;
  // `con`: 0 waiting, 1 running off

 private:
  static const scene::Scene& sighting();
  static bool viewNear(scene::Context& c);
  void runOff();
};

}  // namespace korvanith
