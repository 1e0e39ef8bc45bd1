#pragma once
// The per-room event object: one instance in each room that has small
// events of its own, each room's part chosen by the room's name at creation
// and in every step (the table of blocks in obj_event_room.cpp):
//  - the field: Dadodi's talk across the meadow path (room_field2), the
//    candy counters over the two candy trees, the rest room's talk before
//    the maze, and the revive after the lost forest fight
//    (room_forest_savepoint3, played once per defeat);
//  - the light world at the chapter's end: Dava's house with its home-visit
//    talks, the yard and the hallway, which only turn the player on arrival;
//  - the card castle: the locked prison door before the optional boss, the
//    throne room after the king, and Zared's talks before the fountain;
//  - Zared in the forest maze (room_forest_maze_zared: every entry starts
//    the maze's second part, and before plot 100 she talks and walks off
//    north);
//  - the two suit locks that lower spikes: room_field_secret1 (four slots,
//    solved anew at every visit) and room_forest_beforetrefoil (three slots,
//    flag 290 keeps it open). The lock has no clue row; its buttons stand in
//    the room.
// A block that misses the player, the character or the sign it reads logs
// one line and does nothing.
#include <array>
#include <string>

#include "engine/object/instance.hpp"

namespace korvanith {

class obj_event_room : public engine::Instance {
  ENGINE_OBJECT(obj_event_room, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;

 public:
  void onCreate() override;
  void onStep() override;
  void onAlarm(int index) override;
  void onUser(int index) override;  // 3: the arrival facing

  double con = 0;
  double timer = 0;
  double talked = 0;        // talks finished in this visit (before the fountain)
  double rem_facing = -1;   // the arrival facing to hold, -1 none
  double facing_timer = 0;  // steps since the arrival facing began
  double siner = 0;
  engine::InstanceId candytree = engine::kNoone;                           // the overlay counting the candies
  engine::InstanceId doorimg = engine::kNoone, doorimg2 = engine::kNoone;  // the prison door and its glow
  engine::InstanceId doorsolid = engine::kNoone, doorevent = engine::kNoone, door_door = engine::kNoone;
  engine::InstanceId finalsolid = engine::kNoone;
  double m = 0, maxm = 0;  // the prison song's gain, never falling in a visit
  engine::InstanceId blackmarker = engine::kNoone;
  engine::InstanceId pie = engine::kNoone, th = engine::kNoone, block = engine::kNoone;
  double pcon = 0;  // the lock's spikes: 0 shut, 1 lowering, 2 holding the player, 3 open
  double ptimer = 0;
  engine::InstanceId lock = engine::kNoone;
  std::array<engine::InstanceId, 2> spikes{engine::kNoone, engine::kNoone};
  engine::InstanceId wall = engine::kNoone;

  struct Block;

 private:
  static const Block* blockOf(const std::string& room);
  struct SuitLockRoom;
  const SuitLockRoom* suitLock() const;
  void makeSuitLock(const SuitLockRoom& room);
  void stepSuitLock(const SuitLockRoom& room);
  void makeMazeZared();
  void stepMazeZared();

  // The blocks of the other rooms, each in the file of its area.
  void makeMeadowTalk();
  void stepMeadowTalk();
  void makeCandyCounter();
  void stepCandyCounter();
  void makeRestRoomTalk();
  void stepRestRoomTalk();
  void makeRevive();
  void stepRevive();
  void makeHouse();
  void stepHouse();
  void makeYard();
  void makeHallway();
  void stepArrivalFacing();
  void makePrisonDoor();
  void stepPrisonDoor();
  void makeThroneRoom();
  void stepBeforeFountain();

  // A line of the trace: what this room's event did.
  void noteEvent(const char* what) const;
  // The player, or null with one line logged for this room.
  engine::Instance* playerOrLog();
  // Whether the box this block opened is gone.
  bool boxGone() const;
  void openBox();

  engine::InstanceId box_ = engine::kNoone;
  double candyFlag_ = 0;  // the candy tree's flag (101 or 102)
};

}  // namespace korvanith
