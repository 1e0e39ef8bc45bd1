#pragma once
// The pushable block of the box puzzles. While `event` is 1 (as made) it
// only says a line when examined; a scene sets `event` 0 to let the player
// push it: one 40-px cell in the player's facing, 8 px a frame for 5
// frames, unless a wall, another solid thing or an enemy barrier stands
// just beyond it. Every try clicks. It shows `spr_npc_block`, and
// `spr_npc_block_solved` while it rests on a block tile (the tile gives it
// that look), which the scenes read as the result.
#include "engine/object/instance.hpp"
#include "overworld/player/interaction.hpp"

namespace korvanith {

class obj_pushableblock : public obj_interactablesolid {
  ENGINE_OBJECT(obj_pushableblock, obj_interactablesolid)
  void walkFields(engine::GlobalsVisitor& v) override;

 public:
  void onCreate() override;
  void onStep() override;
  void onUser(int index) override;

  // The corner of the probe square beyond the block in direction `dir`.
  struct Corner {
    double x, y;
  };
  Corner probeCorner(double dir) const;
  // True when the probe square in direction `dir` meets nothing solid.
  bool pushFree(double dir) const;

  double event = 1;       // 1 talks, 0 can be pushed
  double movecourse = 0;  // 1 while sliding
  double movedir = 0;     // the slide's direction, a facing
  double movetimer = 0;   // frames of the slide so far

 private:
  void talk();
  void push();
};

}  // namespace korvanith
