#pragma once
// The checker that wears the crown, around its two fights. `type` 1 is the
// crown fall that the boss makes when its crown reaches 100, in either
// fight: the crown is blown off, the checker shrinks back, hops and rolls
// out of the battle, and the battle is won. In the castle (`secondtime` 1)
// it all goes faster and the crown is left lying there to be read.
#include "story/scene/scene.hpp"

namespace korvanith {

class obj_checker_animtest : public scene::SceneObject {
  ENGINE_OBJECT(obj_checker_animtest, engine::Instance)
 public:
  void onCreate() override;
  void onStep() override;
  void walkFields(engine::GlobalsVisitor& v) override;

  static constexpr double kFieldScene = 0, kCrownFall = 1, kAftermath = 2;

  double type = kFieldScene;
  double secondtime = 0;  // 1 in the castle's fight: the faster fall
  engine::InstanceId crown = engine::kNoone;
  engine::InstanceId interactcrown = engine::kNoone;  // the readable crown of the castle
  double maxy = 0;                                    // the checker's floor while it hops
  double windsound = 0;

  // A time or speed of the crown fall, with its value in the castle.
  double inCastle(double field, double castle) const { return secondtime == 1 ? castle : field; }

 private:
  static const scene::Scene& crownFall();
  void endTheBattle();
};

}  // namespace korvanith
