#pragma once
// The game-over screen of PLACE_FAILURE.
//
// Stand-in: the texts over the drone, the question whether to go on and the
// refusal come with the game-over scene's own work. This keeps the way
// back, as going on does: the screen fades to white (faster after a retry
// in this run), the retry is counted in `tempflag[3]`, and the temporary
// save is loaded.
#include "engine/object/instance.hpp"

namespace korvanith {

class DEVICE_FAILURE : public engine::Instance {
  ENGINE_OBJECT(DEVICE_FAILURE, engine::Instance)
 public:
  void onCreate() override;
  void onStep() override;
  void onAlarm(int index) override;  // 4: the next step
  void onDraw() override;
  void walkFields(engine::GlobalsVisitor& v) override;

  double EVENT = 0;
  double FADEFACTOR = 0;  // the overlay's opacity
  double WHITEFADE = 0;   // 0 black, 1 white
  double FADEUP = 0;      // added to FADEFACTOR each drawn frame below 1
};

}  // namespace korvanith
