#pragma once
// Dadodi in the field's last meadow (room_field4), past a line at x 680:
// he talks to the party; Zared walks past Dava and Ziriru, grabs him and
// laughs at him; he breaks free, three puzzlets come in from the right and
// he runs off, and their battle (encounter 22) starts with `plot` 45. The
// ordinary end of that battle gives the room back, with the field song the
// scene kept paused for it.
#include <array>

#include "story/scene/scene.hpp"

namespace korvanith {

class obj_scaredadodievent : public scene::SceneObject {
  ENGINE_OBJECT(obj_scaredadodievent, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;

 public:
  void onCreate() override;
  void onStep() override;

  // `con`: 1 waiting for the line, 3 to 39 the scene, 41 over
  double tx = 680;                                                                // the line the player crosses
  engine::InstanceId s = engine::kNoone, r = engine::kNoone, k = engine::kNoone;  // Zared, Ziriru, Dava
  // The puzzlets, each standing for the enemy of its own slot.
  std::array<engine::InstanceId, 3> cc{engine::kNoone, engine::kNoone, engine::kNoone};

 private:
  static const scene::Scene& seized();
  static bool playerAtTheLine(scene::Context& c);
  static bool zaredPast(scene::Context& c);
  void standIn();
  void walkPast();
  void toDadodisLine();
  bool advanceGrab(double upTo);
  void breakFree();
  void puzzletsArrive();
  void puzzletsAt(double hspeed, double depthNow);
  void backToTheParty();
  void startBattle();
  void puzzletsHidden();
};

}  // namespace korvanith
