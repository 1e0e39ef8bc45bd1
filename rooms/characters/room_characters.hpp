#pragma once
// The characters and props of the room tables, each one object placed in
// many rooms that works out its look at creation and its words at each
// talk from its room, its place and the game state (the rows of
// data/room_content/OBJECT.txt):
//  - obj_npc_facing: characters that turn to the player while talking and
//    back to their rest facing afterwards;
//  - obj_npc_dorodo: Dorodo, whose body moves its mouth with her portrait;
//  - obj_npc_room: characters and talkable props that do not turn;
//  - obj_npc_room_animated: characters and props that loop their animation;
//  - obj_npc_sign: signs and still props that are read.
// All are solid; the talk ends through the interactable's own step.
#include <string>

#include "overworld/actor_scripts.hpp"
#include "overworld/player/facing.hpp"
#include "overworld/player/interaction.hpp"
#include "party/party_caller.hpp"
#include "rooms/table/room_table_object.hpp"

namespace korvanith {

// Dorodo's four sprites, every four-direction character's until a row gives
// it its own.
void setDefaultFacingSprites(engine::Instance& self, FacingSprites& sprites);

class obj_npc_facing : public obj_interactablesolid, public FacingSprites, public RoomTableObject {
  ENGINE_OBJECT(obj_npc_facing, obj_interactablesolid)
  void walkFields(engine::GlobalsVisitor& v) override;

 public:
  void onCreate() override;
  void onDestroy() override;
  void onBeginStep() override;
  void onUser(int index) override;  // 0: the talk
  void restFacing(double f) override { facing = dfacing = f; }

  double dfacing = kFacingDown;  // the rest facing, taken whenever idle
  double talked = 0;
  double normalanim = 1;  // 1: mouth with the writer and rest when idle; 2: only the rest
  double remanimspeed = 0;
  double depthbonus = 0;
  double depthcancel = 0;
  double type = 0;  // room_field_boxpuzzle: 0 the left half's character, 1 the right's
};

class obj_npc_dorodo : public obj_interactablesolid, public FacingSprites {
  ENGINE_OBJECT(obj_npc_dorodo, obj_interactablesolid)
  void walkFields(engine::GlobalsVisitor& v) override;

 public:
  void onCreate() override;
  void onBeginStep() override;
  void onUser(int index) override;

  double dfacing = kFacingDown;
};

class obj_npc_room : public obj_interactablesolid, public RoomTableObject, public PartyCaller {
  ENGINE_OBJECT(obj_npc_room, obj_interactablesolid)
  void walkFields(engine::GlobalsVisitor& v) override;

 public:
  void onCreate() override;
  void onDestroy() override;
  void onBeginStep() override;
  void onAlarm(int index) override;  // 11: the cake's smoke
  void onUser(int index) override;

  double talked = 0;
  double tempvar = 0;
  double depthcancel = 0;
  double normalanim = 1;
  double remanimspeed = 0;
  double normal_kills = 0;                    // room_cc_zirer: the hethras taken back that Zared did not kill
  engine::InstanceId fence = engine::kNoone;  // the graveyard's fence piece
};

// A puff of the smouldering cake's smoke: rises, drifts, grows and fades.
class obj_cakesmoke : public engine::Instance {
  ENGINE_OBJECT(obj_cakesmoke, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;

 public:
  void onCreate() override;
  void onStep() override;

  double timer = 0;
};

class obj_npc_room_animated : public obj_interactablesolid, public RoomTableObject {
  ENGINE_OBJECT(obj_npc_room_animated, obj_interactablesolid)
  void walkFields(engine::GlobalsVisitor& v) override;

 public:
  void onCreate() override;
  void onDestroy() override;
  void onUser(int index) override;

  double talked = 0;
  double depthcancel = 0;
};

class obj_npc_sign : public obj_interactablesolid, public RoomTableObject {
  ENGINE_OBJECT(obj_npc_sign, obj_interactablesolid)
  void walkFields(engine::GlobalsVisitor& v) override;

 public:
  void onCreate() override;
  void onDestroy() override;
  void onBeginStep() override {}
  void onUser(int index) override;

  double read = 0;
  double setdepth = 1;
  double num = 0;  // room_flowershop_2f: the container's frame
};

}  // namespace korvanith
