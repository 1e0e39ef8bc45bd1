#pragma once
// The things the player reads. `obj_readable_room1` is the readable table:
// one object placed in many rooms (and made by scenes as read zones
// stretched over the thing to read), whose text comes from its room, its
// place, its own `read` count and the game state (data/room_content/
// obj_readable_room1.txt). `obj_readable` has one fixed text. Both are
// invisible zones the player walks through; a creator that gives one a
// sprite to show makes it visible itself.
#include "overworld/player/interaction.hpp"
#include "rooms/table/room_table_object.hpp"

namespace korvanith {

class obj_readable_room1 : public obj_interactable, public RoomTableObject {
  ENGINE_OBJECT(obj_readable_room1, obj_interactable)
  void walkFields(engine::GlobalsVisitor& v) override;

 public:
  void onCreate() override;
  void onDestroy() override;
  void onStep() override;
  void onUser(int index) override;  // 0: the read

  double read = 0;
  double tempvar = 0;                         // shared by the readables of one room through their rows
  engine::InstanceId shine = engine::kNoone;  // the glint of room_dark3a
};

class obj_readable : public obj_interactable, public RoomTableObject {
  ENGINE_OBJECT(obj_readable, obj_interactable)

 public:
  void onCreate() override;
  void onDestroy() override;
  void onStep() override;
  void onUser(int index) override;  // 0: the one text
};

}  // namespace korvanith
