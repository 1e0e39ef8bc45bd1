#pragma once
// The shortcut door: from plot 60 on (the one by Zared's fight in the
// forest from plot 154) it offers the rooms of the other doors and carries
// the party to the one picked, through a black screen, landing on that
// room's W marker. A dormant door says so and closes its box.
#include "overworld/player/interaction.hpp"

namespace korvanith {

class obj_shortcut_door : public obj_interactablesolid {
  ENGINE_OBJECT(obj_shortcut_door, obj_interactablesolid)
 public:
  void onCreate() override;
  void onStep() override;
  void onUser(int index) override;  // 0: the talk
  void walkFields(engine::GlobalsVisitor& v) override;

  double talked = 0;
  double con = 0;               // 0 idle or talking; 50 to 54 the departure (message 461 sets 50)
  double door_location = 0;     // the index of its room
  double door_destination = 0;  // the room index picked (message 461 sets it)
  double on = 0;                // 1 working, 0 dormant
  double doortimer = 0;
  engine::InstanceId weirdlight = engine::kNoone;
};

}  // namespace korvanith
