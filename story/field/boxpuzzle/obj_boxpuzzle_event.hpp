#pragma once
// The gate at the top of room_field_boxpuzzle (frame 0 shut, 1 open). On the
// first visit the party walks in, Ziriru and Zared talk and take their
// places at the top, and the room's blocks become pushable; with two blocks
// on their tiles at once the gate opens, the two leave through it and
// `plot` becomes 50. While the puzzle runs Zared keeps the player from the
// room's left edge, and Ziriru and Zared remark on the first block and on a
// player standing on a tile.
#include "story/scene/scene.hpp"

namespace korvanith {

class obj_boxpuzzle_event : public scene::SceneObject {
  ENGINE_OBJECT(obj_boxpuzzle_event, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;

 public:
  void onCreate() override;
  void onStep() override;

  // `con`: 1 to 14 the walk in and the talk, 15 and 20 the puzzle, 25 to 34 the way out, -1 from plot 50
  double leavecon = 0;  // the left edge: 0 off, 1 on, 2 Zared's line open, -1 from plot 50
  double boxcon = 0;    // Ziriru's tile hint: 0 off, 1 armed, 2 open, 3 done
  double boxon = 0;     // the first block: 0 none, 1 its remark open, 2 done, 3 lost-block remark open, 4 done
  double boxcount = 0, tilecount = 0;
  engine::InstanceId groundblock = engine::kNoone;
  engine::InstanceId zar = engine::kNoone, zir = engine::kNoone, k = engine::kNoone;
  engine::InstanceId zar2 = engine::kNoone, zir2 = engine::kNoone;
  engine::InstanceId zar3 = engine::kNoone, zir3 = engine::kNoone;

 private:
  static const scene::Scene& puzzle();
  static const scene::Scene& leftEdge();
  void walkIn();
  void startPuzzle();
  bool watch();
  void openGate();
  void outThroughTheGate();
  void blocksTalk();
  scene::Runner edge_;
};

}  // namespace korvanith
