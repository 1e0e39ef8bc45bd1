#pragma once
// Riduvo's visit to Zovi in his hospital room: they talk, he laughs until
// he coughs, they talk again, and she walks out past Dava with a word for
// him. Once a story (`flag` 255); afterwards Zovi is an ordinary character
// where the scene stood him.
#include "story/scene/scene.hpp"

namespace korvanith {

class obj_zovi : public scene::SceneObject {
  ENGINE_OBJECT(obj_zovi, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;

 public:
  void onCreate() override;
  void onStep() override;

  engine::InstanceId n = engine::kNoone;  // Riduvo

 private:
  static const scene::Scene& visit();
  void standIn();
};

}  // namespace korvanith
