#pragma once
// The bush by the forest path that hides a diverav: when the player comes
// level with it or below it, within 90 pixels across, it rustles, shows,
// and lets a chase enemy out, which drops down and then homes in on the
// player (its room's set-up makes it the diverav of encounter 16). It
// springs again on every visit of the room.
#include "engine/object/instance.hpp"

namespace korvanith {

class obj_diverav_bush : public engine::Instance {
  ENGINE_OBJECT(obj_diverav_bush, engine::Instance)
 public:
  void onCreate() override;
  void onStep() override;
  void walkFields(engine::GlobalsVisitor& v) override;

  double radius = 90;
  double con = 0;  // 0 waiting, 1 sprung
};

}  // namespace korvanith
