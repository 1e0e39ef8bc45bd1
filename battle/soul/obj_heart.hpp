#pragma once
// The soul of the bullet phase, one at a time; its position is its sprite's
// top-left corner (attacks aim at + (8, 8), its graze box sits at
// + (10, 10)). The arrows move it by `wspeed` a frame on each axis at once;
// cancel held halves the step, rounded up, unless it was held without a
// break since the soul appeared. It slides round the corners of solids, keeps
// out of the box's walls and within the top 320 pixels of the view (plus
// `boundaryup`), counts the party's invulnerability down, blinks while it
// lasts, plays the hurt sound a hit asks for, and runs user event 5 in every
// bullet it touches.
#include "engine/object/instance.hpp"

namespace korvanith {

class obj_heart : public engine::Instance {
  ENGINE_OBJECT(obj_heart, engine::Instance)
 public:
  void onCreate() override;
  void onStep() override;
  void onCollision(engine::Instance& other) override;
  void walkFields(engine::GlobalsVisitor& v) override;

  double wspeed = 4;       // step length in pixels
  double disableslow = 0;  // 1 while cancel has been held since the soul appeared
  double boundaryup = 0;   // extra pixels added to the lower limit
  double dmgnoise = 0;     // 1: play the hurt sound in the next step

 private:
  bool blocked(double atX, double atY) const;
  void blockHorizontally(double& px, double& py, bool up, bool down);
  void blockVertically(double& px, double& py, bool left, bool right);
  void blockDiagonally(double& px, double& py);
  void keepOnScreen(double& px, double& py) const;
};

}  // namespace korvanith
