#pragma once
// The bulb that sleeps under the church street. Dava standing on its spot
// long enough wakes it: it glows, rises beside him, talks, and sinks again.
// Once a story (`flag` 258), whatever is answered.
//
//  - obj_bulb_event: the spot, its linger count and the scene.
//  - obj_bulbbody: the glow and the bulb itself, which grows up out of the
//    street and back into it; its face follows the mood of its talk
//    (`flag` 20).
#include "story/scene/scene.hpp"

namespace korvanith {

class obj_bulbbody : public engine::Instance {
  ENGINE_OBJECT(obj_bulbbody, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;

 public:
  void onCreate() override;
  void onDraw() override;

  // `on`: 0 hidden; 1 the glow only; 2 rising or risen; 4 sinking.
  static constexpr double kHidden = 0, kGlow = 1, kRising = 2, kSinking = 4;
  double on = kHidden;
  double bulb_blue_alpha = 0;  // the glow's opacity, 0 to 1
  double bulbh = 0;            // rows of the bulb above the street, 0 to 63
  double siner = 0;
  double face = -1;  // the picture of the last mood it knew (a sprite index)

 private:
  void drawBulb();
};

class obj_bulb_event : public scene::SceneObject {
  ENGINE_OBJECT(obj_bulb_event, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;

 public:
  void onCreate() override;
  void onStep() override;
  void onDraw() override {}

  engine::InstanceId bulb = engine::kNoone;
  double bulbcount = 0;  // frames of lingering, less those walked away

 private:
  static const scene::Scene& meeting();
  bool davaOnTheSpot();
};

}  // namespace korvanith
