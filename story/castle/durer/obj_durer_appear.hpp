#pragma once
// A figure materialising in a beam of light: the beam widens for eight
// frames, the figure sinks 32 px into place from frame 15 (Durer's
// appearing frames, or the Checkers losing their white glow), and the beam
// narrows away from frame 36. Its logic lives in its drawing, which runs
// with or without a renderer. The scene that makes it destroys it after 60
// frames and shows the real actor on the same spot, where the figure ends.
#include "engine/object/instance.hpp"

namespace korvanith {

class obj_durer_appear : public engine::Instance {
  ENGINE_OBJECT(obj_durer_appear, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;

 public:
  static constexpr double kDurer = 0, kCheckers = 1;

  void onCreate() override;
  void onDraw() override;

  double type = kDurer;
  double timer = 0;
  double rect_width = 1;
  double r_index = 0;
  double xc = 0;
};

}  // namespace korvanith
