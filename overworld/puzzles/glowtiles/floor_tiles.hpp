#pragma once
// The floor tiles of the puzzles. A tile lit as a target shows
// `spr_glowtile_step`; while the party stands on it (or, for a block tile,
// a block rests on it) it shows `spr_glowtile_on` and counts as stood on,
// and it keeps counting for two frames after the touch ends. An unlit tile
// shows `spr_glowtile_off` and reacts to nothing.
//  - obj_glowtile: lit and put out by the hourglass it registered with at
//    its creation (its index is its place in the creation order).
//  - obj_blocktile: always lit; a block resting on it takes the solved look.
#include "engine/object/instance.hpp"

namespace korvanith {

// What both tiles share.
class FloorTile {
 public:
  virtual ~FloorTile() = default;
  double active = 0;       // 1: reacts to being stood on
  double stepped = 0;      // 1: stood on (or just left)
  double stepbuffer = -1;  // frames left before `stepped` clears

  // Lit as a target.
  void light(engine::Instance& self);
  // Put out: it no longer reacts, and its buffer never runs out on its own.
  void turnOff(engine::Instance& self);

 protected:
  void walkTileFields(engine::GlobalsVisitor& v);
  // One frame: the buffer counts down, then a touch (when `touched`) marks
  // the tile stood on. True when this touch began a new stand.
  bool stepFrame(engine::Instance& self, bool touched);
  // The player or a follower overlaps the tile.
  static bool partyOn(const engine::Instance& self);
  // Asks the room's hourglass (if any) to chime.
  static void askChime();
};

class obj_glowtile : public engine::Instance, public FloorTile {
  ENGINE_OBJECT(obj_glowtile, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;

 public:
  using FloorTile::active;  // the tile's field, not the instance's activation
  void onCreate() override;
  void onStep() override;

  double tilenumber = -1;  // its index with the hourglass; -1 when it found none
};

class obj_blocktile : public engine::Instance, public FloorTile {
  ENGINE_OBJECT(obj_blocktile, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;

 public:
  using FloorTile::active;
  void onCreate() override;
  void onStep() override;
};

}  // namespace korvanith
