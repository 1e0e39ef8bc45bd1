#pragma once
// The darkness of the forest's dark way. Each trigger watches a line: one
// placed high in the room (y below 500) a horizontal line 200 px below its
// top, one placed lower a vertical line 200 px right of its left edge.
// Crossing a line in battle mode (or touching a disarmed horizontal trigger)
// arms every disarmed trigger and makes the forest darker: the redozes'
// `max_battlealpha` rises by 0.12, up to 1.9, with a flap of wings. Out of
// battle mode (the player's heart unseen) every trigger is disarmed.
//
// The tree blocker stands in the way until its tree is read and knocked
// over (the readable's work, which sets flag 237 and removes the tree, the
// wall and the readable it finds in `tree`, `block` and `talkto`).
#include "engine/object/instance.hpp"

namespace korvanith {

namespace area5 {
inline constexpr double kDisarmed = -1, kAbove = 0, kBelow = 1, kLeft = 2, kRight = 3, kArmed = 4;
inline constexpr double kDarkestAlpha = 1.9;
inline constexpr double kDarkerBy = 0.12;
}  // namespace area5

class obj_forest_area5_puzzle : public engine::Instance {
  ENGINE_OBJECT(obj_forest_area5_puzzle, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;

 public:
  void onCreate() override;
  void onStep() override;
  void onDraw() override {}

  double type = 0;  // 0 a horizontal line, 1 a vertical one
  double last_touched = area5::kDisarmed;

  // Where the player stands against the line: true when this touch counts.
  bool crossTest(double playerX, double playerY);

 private:
  void qualify();
};

class obj_tempblock_room : public engine::Instance {
  ENGINE_OBJECT(obj_tempblock_room, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;

 public:
  void onCreate() override;
  void onDraw() override {}

  engine::InstanceId block = engine::kNoone;   // the wall
  engine::InstanceId talkto = engine::kNoone;  // the readable that knocks the tree over
  engine::InstanceId tree = engine::kNoone;
};

}  // namespace korvanith
