#pragma once
// The dog screen: a save whose room is not in the game's room list ends up
// here (PLACE_DOG). A dog sleeps to its song; from frame 60 confirm fades to
// black, stops the song, and 199 frames after the press the game restarts.
#include "engine/object/instance.hpp"

namespace korvanith {

class PROCESS_DOG : public engine::Instance {
  ENGINE_OBJECT(PROCESS_DOG, engine::Instance)
 public:
  void onCreate() override;
  void onStep() override;
  void walkFields(engine::GlobalsVisitor& v) override;

  double buffer = 0;  // frames since creation
  bool start_timer = false;
  double restart_timer = 0;
  double SONG_THAT_EMERGES_FROM_A_SLEEPING_DOG = 0;
};

}  // namespace korvanith
