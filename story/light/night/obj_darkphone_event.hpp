#pragma once
// The phone used in the dark world: after the first line it rings for 200
// frames with the song paused, then cuts whatever text is left for its one
// line and hands the player back to the dark-world menu's care.
#include "story/scene/scene.hpp"

namespace korvanith {

class obj_darkphone_event : public scene::SceneObject {
  ENGINE_OBJECT(obj_darkphone_event, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;

 public:
  void onCreate() override;
  void onStep() override;
  void onDraw() override {}

  double sndplay = 0;  // 1: the ring paused the song, which comes back after it

 private:
  static const scene::Scene& ring();
};

}  // namespace korvanith
