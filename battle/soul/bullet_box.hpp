#pragma once
// The bullet box. `obj_battlesolid` is what the soul cannot enter; the box
// `obj_growtangle` is one, its position its centre, its walls the frame mask
// of its sprite and its inside free. Enemies create it at the view's
// (320, 170) when the bullet phase opens: it spins half a turn while it grows
// over 15 frames to scale 2, leaving after-images, and back while it shrinks
// (`growcon` 3, set by the lightening darkener or a boss), then it goes.
#include "engine/object/instance.hpp"

namespace korvanith {

namespace growcon {
inline constexpr double kGrowing = 1;
inline constexpr double kOpen = 2;
inline constexpr double kShrinking = 3;
}  // namespace growcon

class obj_battlesolid : public engine::Instance {
  ENGINE_OBJECT(obj_battlesolid, engine::Instance)
};

class obj_growtangle : public obj_battlesolid {
  ENGINE_OBJECT(obj_growtangle, obj_battlesolid)
 public:
  void onCreate() override;
  void onStep() override;
  void onEndStep() override;
  void onDraw() override;
  void walkFields(engine::GlobalsVisitor& v) override;

  double growcon = growcon::kGrowing;
  double timer = 0, maxtimer = 15;  // growth frames done
  double keep = 0;      // 1: hold the soul inside while the box moves
  double megakeep = 0;  // 1: hold it inside even while the box stands still

  // The box's current edges, from its centre and its current size.
  double left() const { return x - spriteWidth() / 2; }
  double right() const { return x + spriteWidth() / 2; }
  double top() const { return y - spriteHeight() / 2; }
  double bottom() const { return y + spriteHeight() / 2; }

 private:
  void leaveAfterimage();
};

}  // namespace korvanith
