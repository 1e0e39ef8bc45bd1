#pragma once
// The school lobby. Its scene by plot: 1 the morning arrival (below plot 2),
// in which Dorodo brings Dava in from the car, hugs him and leaves, and Dava
// walks on to his classroom. From plot 250 the lobby has its evening light
// and, when nothing else plays, the birds outside.
#include "story/scene/scene.hpp"

namespace korvanith {

class obj_schoollobbycutscene : public scene::SceneObject {
  ENGINE_OBJECT(obj_schoollobbycutscene, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;

 public:
  void onCreate() override;
  void onStep() override;
  void onDraw() override {}

  double type = 0;  // 1 the morning arrival; 0 nothing runs
  engine::InstanceId dorodo = engine::kNoone;
  engine::InstanceId dava = engine::kNoone;
  engine::InstanceId sunset = engine::kNoone;

 private:
  static const scene::Scene& arrival();
  void cameraUp();
  void davaStepsOut();
};

}  // namespace korvanith
