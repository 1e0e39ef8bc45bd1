#pragma once
// The per-room event object: one instance in each room that has small
// events of its own, each room's part chosen by the room's name at creation
// and in every step. So far Zared in the forest maze (room_forest_maze_zared:
// every entry starts the maze's second part, and before plot 100 she talks
// and walks off north) and the two suit locks that lower spikes:
//  - room_field_secret1: four slots (diamond, heart, club, spade) before the
//    chest's corridor; it stores nothing, so the lock is solved anew at
//    every visit;
//  - room_forest_beforetrefoil: three slots (spade, diamond, club) over the
//    gate down to the hint pictures; flag 290 keeps it open.
// The lock has no clue row; its buttons stand in the room.
#include <array>

#include "engine/object/instance.hpp"

namespace korvanith {

class obj_event_room : public engine::Instance {
  ENGINE_OBJECT(obj_event_room, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;

 public:
  void onCreate() override;
  void onStep() override;
  void onAlarm(int index) override;

  double con = 0;
  double pcon = 0;  // the lock's spikes: 0 shut, 1 lowering, 2 holding the player, 3 open
  double ptimer = 0;
  engine::InstanceId lock = engine::kNoone;
  std::array<engine::InstanceId, 2> spikes{engine::kNoone, engine::kNoone};
  engine::InstanceId wall = engine::kNoone;

 private:
  struct SuitLockRoom;
  const SuitLockRoom* suitLock() const;
  void makeSuitLock(const SuitLockRoom& room);
  void stepSuitLock(const SuitLockRoom& room);
  void makeMazeZared();
  void stepMazeZared();
  engine::InstanceId box_ = engine::kNoone;
};

}  // namespace korvanith
