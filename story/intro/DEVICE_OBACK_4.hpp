#pragma once
// A backdrop echo of the intro: its background picture mirrored four ways
// about the centre of the view, growing outwards, pulsing, and fading out
// once it has doubled. It removes itself.
#include "engine/object/instance.hpp"

namespace korvanith {

class DEVICE_OBACK_4 : public engine::Instance {
  ENGINE_OBJECT(DEVICE_OBACK_4, engine::Instance)
 public:
  void onCreate() override;
  void onStep() override;
  void onDraw() override;
  void walkFields(engine::GlobalsVisitor& v) override;

  double siner = 0;
  double alpha = 0.2;  // the pulsing part of the opacity
  double xstretch = 1, ystretch = 1;
  double OBSPEED = 0.02;      // growth a step
  double b_insurance = -0.2;  // fading in
  double o_insurance = 0;     // fading out
};

}  // namespace korvanith
