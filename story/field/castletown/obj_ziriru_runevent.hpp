#pragma once
// Ziriru's hint about running (message 130), given the first time the
// player comes below y 760 of the castle town with Ziriru beside him. A
// player who has already run for 30 frames never hears it. `flag[206]`
// marks the hint done either way.
#include "story/scene/scene.hpp"

namespace korvanith {

class obj_ziriru_runevent : public scene::SceneObject {
  ENGINE_OBJECT(obj_ziriru_runevent, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;

 public:
  void onCreate() override;
  void onEndStep() override;

  // `con`: 0 watching, 1 and 2 the hint, 99 done, 999 off
  double runamt = 0;  // frames the player has run in

 private:
  static const scene::Scene& hint();
  static bool ranEnough(scene::Context& c);
  static bool hintDue(scene::Context& c);
};

}  // namespace korvanith
