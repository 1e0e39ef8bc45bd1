#pragma once
// A timed pan for scenes: each step it adds (`panx`, `pany`) to the view,
// `panmax` times, then removes itself. Several pans add up. Where the
// player's follow is active it places the view again in the same frame's end
// step, so a pan shows there only while the player's `cutscene` is 1.
#include "engine/object/instance.hpp"

namespace korvanith {

class obj_panner : public engine::Instance {
  ENGINE_OBJECT(obj_panner, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;
 public:
  void onCreate() override;
  void onStep() override;

  double panx = 0, pany = 0;  // pixels added to the view per step
  double panmax = 1;          // steps
  // Early in the story a pan starts one count behind, so it moves the view
  // one step more than asked.
  double pantimer = 0;
};

}  // namespace korvanith
