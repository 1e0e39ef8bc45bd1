#pragma once
// The soul of the intro's opening: it comes out of a thin vertical beam of
// light, opens out from its middle row into the whole soul, and closes back
// the same way when the intro turns its `momentum` round. It stays, unseen,
// until the room ends.
#include "engine/object/instance.hpp"

namespace korvanith {

class DEVICE_APPEARANCE : public engine::Instance {
  ENGINE_OBJECT(DEVICE_APPEARANCE, engine::Instance)
 public:
  void onCreate() override;
  void onDraw() override;
  void walkFields(engine::GlobalsVisitor& v) override;

  double t = -10;   // how far the soul has opened
  double m = 0;     // the middle row
  double tmax = 0;  // where the opening stops (plus 2)
  double momentum = 0;
};

}  // namespace korvanith
