#pragma once
// The wobbling ambush of the cliff path: a plant that, when the player
// passes under it, switches battle mode on for the rest of the visit (a
// darkener follows), wobbles and throws three spades down at the path.
#include "engine/object/instance.hpp"

namespace korvanith {

class obj_wobblything_evil : public engine::Instance {
  ENGINE_OBJECT(obj_wobblything_evil, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;

 public:
  void onCreate() override;
  void onStep() override;

  double fired = 0;

 private:
  void fire();
};

}  // namespace korvanith
