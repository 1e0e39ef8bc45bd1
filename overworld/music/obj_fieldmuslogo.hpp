#pragma once
// The field's title logo: shown once a game, with the first field song. It
// slides in from the right as it fades in, holds, then speeds off to the
// left as it fades out and removes itself, about five seconds in all. It
// keeps its place on the screen while the camera moves: the player's end
// step places it again after every camera move (user event 0).
#include "overworld/field_kinds.hpp"

namespace korvanith {

class obj_fieldmuslogo : public obj_backgrounderparent {
  ENGINE_OBJECT(obj_fieldmuslogo, obj_backgrounderparent)
  void walkFields(engine::GlobalsVisitor& v) override;

 public:
  void onCreate() override;
  void onStep() override;
  void onUser(int index) override;  // 0: placed again over the view

  double siner = 0;  // its age in steps
  double offx = 0;   // how far it has slid left, in pixels

 private:
  void place();
};

}  // namespace korvanith
