#pragma once
// What a strike leaves on the screen: the hit effect on the enemy, whose
// sprite tells the enemy which hero struck it (the cut is hero 1, the mash
// hero 2, the slap hero 3), and the burst where a bolt was scored.
#include "engine/object/instance.hpp"

namespace korvanith {

// Scale 2, a third of a frame a frame, gone once it reaches `maxindex`; it
// asks the controller for the hit sound when made. Creators may change its
// sprite, speed, last frame and scale.
class obj_basicattack : public engine::Instance {
  ENGINE_OBJECT(obj_basicattack, engine::Instance)
 public:
  void onCreate() override;
  void onStep() override;
  void walkFields(engine::GlobalsVisitor& v) override;

  double maxindex = 3;
};

// Fades by 0.1 and grows by `mag` a frame, staying centred as it grows.
class obj_burstbolt : public engine::Instance {
  ENGINE_OBJECT(obj_burstbolt, engine::Instance)
 public:
  void onCreate() override;
  void onStep() override;

  double mag = 0.1;
};

}  // namespace korvanith
