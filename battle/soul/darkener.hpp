#pragma once
// The screen darkener of the enemies' turn, one at a time: the first enemy
// to talk creates it. While `darken` is 1 it dims the heroes and darkens the
// screen over 15 frames; the controller sets 0 when the bullet phase ends,
// and it then shrinks the box, lightens the heroes and the screen over 15
// frames and goes. `obj_whiteedge` is an overlay that follows its darkness;
// no code creates one, a room may place it.
#include "engine/object/instance.hpp"

namespace korvanith {

class obj_darkener : public engine::Instance {
  ENGINE_OBJECT(obj_darkener, engine::Instance)
 public:
  void onCreate() override;
  void onDraw() override;
  void onDestroy() override;
  void walkFields(engine::GlobalsVisitor& v) override;

  double darken = 1;  // 1 darkening or dark, 0 lightening
  double darkamt = 0;  // 0 to 15
};

class obj_whiteedge : public engine::Instance {
  ENGINE_OBJECT(obj_whiteedge, engine::Instance)
 public:
  void onCreate() override { image_alpha = 0; }
};

}  // namespace korvanith
