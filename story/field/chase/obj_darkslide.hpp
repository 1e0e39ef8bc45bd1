#pragma once
// A short one-way slope. Entered from above it slides Dava down in his
// sliding pose with its sound and dust; touched from below it only pushes
// him down. After 10 frames of contact in all it is used up and leaves a
// wall where it stood, so the way back up is shut; a shorter touch keeps it
// and goes on counting at the next.
#include "engine/object/instance.hpp"

namespace korvanith {

class obj_darkslide : public engine::Instance {
  ENGINE_OBJECT(obj_darkslide, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;

 public:
  void onCreate() override;
  void onStep() override;

  double collide = 0;
  double collidetimer = -1;
  double cancollide = 0;
  double collider = 0;  // frames of contact so far
  double abovey = 0;    // 0 undecided, 1 entered from above, -1 from below
  double slidetimer = 0;
  double slide_noise = 0;

  static constexpr double kUsedUp = 10;

 private:
  void touch();
};

}  // namespace korvanith
