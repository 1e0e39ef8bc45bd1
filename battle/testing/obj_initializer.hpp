#pragma once
// The battle-test set-up: on creation it writes a fixed party, stats,
// inventory, tension, test enemies and text defaults into the game state.
// Nothing creates it; it works where a room holds it (room_battletest, whose
// creation code then starts the encounter in `encounterno`).
#include "engine/object/instance.hpp"

namespace korvanith {

class obj_initializer : public engine::Instance {
  ENGINE_OBJECT(obj_initializer, engine::Instance)
 public:
  void onCreate() override;
  void onDraw() override;
};

}  // namespace korvanith
