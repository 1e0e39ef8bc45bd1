#pragma once
// The game-over room's object. It shows the frozen picture of the lost
// battle (`screenshot`) for 30 frames, then the soul where it stood
// (`heartx`, `hearty`); the soul cracks at 50 and shatters into six shards
// at 90, the screen fades from 140 and the game-over screen comes at 150.
// After a retry in this run (`tempflag[3]`) the shards come 15 steps sooner.
// Four confirm presses from step 80 on reload the temporary save at once.
#include <array>

#include "engine/object/instance.hpp"

namespace korvanith {

class obj_gameover_init : public engine::Instance {
  ENGINE_OBJECT(obj_gameover_init, engine::Instance)
 public:
  void onCreate() override;
  void onStep() override;
  void walkFields(engine::GlobalsVisitor& v) override;

  double timer = 0;    // steps since the room began; 1 on the first
  double Z_COUNT = 0;  // confirm presses counted in the retry window
  engine::InstanceId bg = engine::kNoone;
  std::array<engine::InstanceId, 6> sh{};
  bool retrying = false;  // the temporary save is being loaded

 private:
  void shatter();
  void quickRetry();
};

}  // namespace korvanith
