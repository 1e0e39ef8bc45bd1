#pragma once
// Dava's bedroom. A new story (plot 0) opens with the morning: Dorodo wakes
// Dava, opens the window and leaves, and Dava gets out of bed; the temporary
// save is written then, before plot rises to 1, so that a retry starts the
// day again. Later the bed asks its questions (written into `con` by their
// answers): 50 the night ending, which writes the completion copy of the
// save and goes to the night room; 100 the way straight down into the dark
// world for a player who has finished the chapter before.
#include "party/party_caller.hpp"
#include "story/scene/scene.hpp"

namespace korvanith {

class obj_davaroom : public scene::SceneObject {
  ENGINE_OBJECT(obj_davaroom, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;

 public:
  void onCreate() override;
  void onStep() override;

  // `con`: 0 idle; 1 to 28 the morning (30 once over); 50 to 54 the night
  // ending; 100 to 105 the way down.
  engine::InstanceId wallwindow = engine::kNoone;
  engine::InstanceId t = engine::kNoone;  // Dorodo, only in the morning
  double _remfilechoice = 0;

 private:
  static const scene::Scene& bedroom();
  void getUp();
  void standUp();
  void morningOver();
  void completionCopy();
  void downIntoTheDark();
  PartyCaller caller_;
};

}  // namespace korvanith
