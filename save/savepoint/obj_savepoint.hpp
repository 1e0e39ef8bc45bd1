#pragma once
// The save point: an animated thing in the field that, when the player
// talks to it, says its room's remark (if the room has one), fills every
// hero's HP and then opens the save menu.
#include "overworld/player/interaction.hpp"

namespace korvanith {

class obj_savepoint : public obj_interactablesolid {
  ENGINE_OBJECT(obj_savepoint, obj_interactablesolid)
  void walkFields(engine::GlobalsVisitor& v) override;
 public:
  void onCreate() override;
  void onStep() override;
  void onUser(int index) override;  // 0: the interaction

  double talked = 0;  // uses since it was made
};

// Fills the message buffer with the remark of the running room; the number
// of pages, 0 for a room without one. The HP are read as they stand.
int fillSavePointRemark(const obj_savepoint& self);

}  // namespace korvanith
