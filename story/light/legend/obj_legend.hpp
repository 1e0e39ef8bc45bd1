#pragma once
// The legend's room (room_legend) in its bare timing: the legend's song
// once, the text locked from skipping while it runs, and at frame 960 a
// fade back to the castle front. Its pictures and narration are still to
// come; the castle front's scene already leaves for it and comes back.
#include "engine/object/instance.hpp"

namespace korvanith {

class obj_legend : public engine::Instance {
  ENGINE_OBJECT(obj_legend, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;

 public:
  void onCreate() override;
  void onStep() override;

  double timeline = 0;  // frames since the legend began
  double playmode = 0;  // 1: sent from the castle front (`plot` 20); cannot be skipped

  static constexpr double kLength = 960;
};

}  // namespace korvanith
