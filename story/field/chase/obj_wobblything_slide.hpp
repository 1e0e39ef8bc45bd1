#pragma once
// A plant on the great slide. It rises with the scrolling slope and wobbles
// once as Dava slides past it; above the view it goes back to rest and
// 960 pixels down, so four plants 240 apart come round without end.
#include "engine/object/instance.hpp"

namespace korvanith {

class obj_wobblything_slide : public engine::Instance {
  ENGINE_OBJECT(obj_wobblything_slide, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;

 public:
  void onCreate() override;
  void onStep() override;

  double wobbled = 0;  // 0 still, 1 wobbling
};

}  // namespace korvanith
