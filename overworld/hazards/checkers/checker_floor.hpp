#pragma once
// The checker floor of the three checker rooms. Tiles flash up one cell
// after another; touching one while it is lit turns the screen white and
// puts the party back to x 340. The generator spawns the first room's tiles,
// runs the white-out and holds battle mode off in these rooms.
#include "engine/object/instance.hpp"

namespace korvanith {

// How a tile of a room steps to its next cell after a flash.
struct CheckerStep {
  double dx, dy;         // the move
  double wrapAtY;        // y at or past this wraps (0: never)
  double wrapY, wrapDx;  // the wrap: y set to this, x moved by this
  double wait;           // the counter after the move
};
CheckerStep checkerStepOf(const std::string& room);

class obj_ob_checkertile : public engine::Instance {
  ENGINE_OBJECT(obj_ob_checkertile, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;

 public:
  void onCreate() override;
  void onStep() override;
  void onUser(int index) override;  // 5: the player touched it

  double active = 0;
  double timer = 0;  // negative while waiting, 0 to 30 through one flash

 private:
  bool touchesPlayer() const;
};

class obj_ob_gen : public engine::Instance {
  ENGINE_OBJECT(obj_ob_gen, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;

 public:
  void onCreate() override;
  void onStep() override;
  void onDraw() override;
  void onDrawGui() override;

  double spawntimer = 999;
  double con = 0;       // the spawn row, 0 to 2
  double made = 0;      // the first frame's tiles are made
  double whitecon = 0;  // 0 idle, 1 whitening, 2 clearing
  double whitetimer = 0;
  double battlealpha = 0;

  // Puts the player at `x`, moving the followers and their trails with it.
  static void putPartyAt(double x);

 private:
  void spawn();
};

}  // namespace korvanith
