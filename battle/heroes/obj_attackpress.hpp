#pragma once
// The FIGHT timing bars, made by scr_attackphase inside the open panel.
//
// Stand-in: the bars, their strikes and damage come with the heroes' own
// work. This one ends the way the bars end when nobody is left to strike:
// after a short wait the enemies' turn begins (`myfight` -1, `mnfight` 1),
// or the victory when no enemy is left.
#include "engine/object/instance.hpp"

namespace korvanith {

class obj_attackpress : public engine::Instance {
  ENGINE_OBJECT(obj_attackpress, engine::Instance)
 public:
  void onStep() override;
  void onDraw() override {}

  double timer = 0;
};

}  // namespace korvanith
