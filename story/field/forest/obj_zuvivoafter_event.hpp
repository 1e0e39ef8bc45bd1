#pragma once
// Dadodi waiting on the path after the robot contest (room_forest_afterzuvivo1).
// When the party comes near he stops them for a long talk with Zared and
// Ziriru, a fanfare page announces the pair, and he walks off up the path,
// where he is left standing. Met once: `flag[229]` is then at least 1, and
// until the castle he only stands there. From the castle on the party has
// been taken apart and the scene stays away, so it can never wind Dadodi's
// walk back to its start.
#include <string>

#include "story/scene/scene.hpp"

namespace korvanith {

class obj_zuvivoafter_event : public scene::SceneObject {
  ENGINE_OBJECT(obj_zuvivoafter_event, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;

 public:
  void onCreate() override;
  void onStep() override;

  std::string name;                         // the pair's name as the player gave it
  engine::InstanceId npc = engine::kNoone;  // the standing Dadodi left behind

 private:
  static const scene::Scene& scene();
  static bool partyNear(scene::Context& c);
  void displeasedRight();
  void facingLeft();
  void standHere(double dy);
};

}  // namespace korvanith
