#pragma once
// The "!" balloon over an actor's head: an enemy that notices the player, or
// a character startled in a scene. It removes itself after 20 frames.
#include "engine/object/instance.hpp"

namespace korvanith {

class obj_excblcon : public engine::Instance {
  ENGINE_OBJECT(obj_excblcon, engine::Instance)
 public:
  void onCreate() override;
  void onAlarm(int index) override;
};

}  // namespace korvanith
