#pragma once
// A block of the vediva's falling-block attack: it fades in at the top of
// its column of the box's grid, drops one row every 5 frames until it rests
// on the floor or on another block (falling on as soon as the one below is
// gone), and fades out when its row is cleared. It places itself on the
// box's grid every frame, so the grid moves with the box. Grazed once, it
// yields no more tension or time.
#include "battle/soul/bullets.hpp"

namespace korvanith {

class obj_blockbullet_fall : public obj_collidebullet {
  ENGINE_OBJECT(obj_blockbullet_fall, obj_collidebullet)
 public:
  void onCreate() override;
  void onStep() override;
  void walkFields(engine::GlobalsVisitor& v) override;

  double xpos = 0;   // its column, 0 to 3
  double ypos = -8;  // its row: 0 the bottom row, -1 the one above ...
  double con = 0;    // 0 new, 1 fading in, 2 falling or resting, 3 fading out
  double fallspeed = 5, falltimer = 0;
  double halt = 0;  // 1 once it has rested at least once

 private:
  void placeOnTheGrid();
};

}  // namespace korvanith
