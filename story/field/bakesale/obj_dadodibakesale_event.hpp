#pragma once
// Dadodi's and Zared's bake-sale stand in room_forest_savepoint2. Once the
// player has paid for a bun (message 331 sets `con` 10) the two run off to
// the right with the money, come back in from the left, and settle in front
// of their stand as characters to talk to; `plot` becomes 80 and flag 238
// keeps the sale over. On later visits only the stand is there.
#include "story/scene/scene.hpp"

namespace korvanith {

class obj_dadodibakesale_event : public scene::SceneObject {
  ENGINE_OBJECT(obj_dadodibakesale_event, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;

 public:
  void onCreate() override;
  void onStep() override;

  // `con`: 1 waiting for the sale, 10 to 35 the run, 36 over, 99 after it
  engine::InstanceId npc = engine::kNoone;                          // the stand
  engine::InstanceId s = engine::kNoone, l = engine::kNoone;        // Zared and Dadodi running
  engine::InstanceId snpc = engine::kNoone, lnpc = engine::kNoone;  // the two to talk to afterwards

  static constexpr double kOver = 99;

 private:
  static const scene::Scene& run();
  void inFromTheLeft();
  void followerLooksLeft();
  void settle();
};

}  // namespace korvanith
