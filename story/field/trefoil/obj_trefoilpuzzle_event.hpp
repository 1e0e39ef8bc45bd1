#pragma once
// The trefoil of the forest (room_forest_area3): a suit lock whose row must
// read heart, spade, diamond (the clue on the ground shows it) to lower the
// spikes in the passage north; flag 234 keeps them down. The lock itself
// never opens: the scene reads its row. The first time the player reaches
// the top of the room, Vadudu rises out of the ground, speaks and is fought
// at once, through a chase enemy's touch; `plot` becomes 75 and the trefoil
// holes are shut for good.
#include <array>

#include "story/scene/scene.hpp"

namespace korvanith {

class obj_trefoilpuzzle_event : public scene::SceneObject {
  ENGINE_OBJECT(obj_trefoilpuzzle_event, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;

 public:
  void onCreate() override;
  void onStep() override;
  void onDraw() override;

  // `con`: 0 waiting for the player at the top, 1 to 3 the ambush, 4 done, 99 after plot 75
  double pcon = 0;  // the spikes: 0 idle, 1 lowering, 2 holding the player 20 frames
  double ptimer = 0;
  engine::InstanceId puzzle = engine::kNoone;
  std::array<engine::InstanceId, 2> spiken{engine::kNoone, engine::kNoone};
  engine::InstanceId blockn = engine::kNoone;
  engine::InstanceId cmarker = engine::kNoone;
  engine::InstanceId cencounter = engine::kNoone;

 private:
  void spikes();
  static const scene::Scene& ambush();
  static bool playerAtTheTop(scene::Context& c);
  static bool talkedBefore(scene::Context& c);
  void holdTheFollower();
  void raiseVadudu();
  void vaduduInFront();
  void startBattle();
};

}  // namespace korvanith
