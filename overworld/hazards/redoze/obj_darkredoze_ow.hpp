#pragma once
// The redoze of the forest and the castle: an eye that sweeps a swaying arm
// of diamonds around itself. The first redoze of a room leads: it switches
// battle mode on while the player stands in the box of any redoze, draws
// the darkness (scaled by `max_battlealpha`, which the dark way raises) and
// fades the room's layer 222222 in with it.
#include <vector>

#include "engine/object/instance.hpp"

namespace korvanith {

class obj_darkredoze_ow : public engine::Instance {
  ENGINE_OBJECT(obj_darkredoze_ow, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;

 public:
  void onCreate() override;
  void onStep() override;
  void onDraw() override;

  double boss = 0;  // 1: the leader
  double rot = 0, rotspeed = 4, bmax = 8;
  double xrange = 300, yrange = 240;
  double eyer = 0;   // the radius unit, 0 to 11 over the opening
  double step = 0;   // 0 opening, 1 sweeping
  double siner = 0;  // the sway counter
  double battlealpha = 0, max_battlealpha = 1;
  double tiledepth = 0;        // the faded layer; 0 for none
  std::vector<double> bullet;  // the diamonds' ids

 private:
  void makeDiamonds();
  void placeDiamonds();
  void switchBattleMode();
  double eyeX() const;
  double eyeY() const;
};

}  // namespace korvanith
