#pragma once
// The forest maze's controller, as far as the doors need it. The X doors of
// the two maze rooms hand a north exit to its user event 0, with `entrance`
// already set, and it picks the next maze room. Until the maze itself is
// built, this stand-in sends the player back into the maze room it stands
// in, which is where every pass of the maze starts its choice.
#include "engine/object/instance.hpp"

namespace korvanith {

class obj_forestmaze_controller : public engine::Instance {
  ENGINE_OBJECT(obj_forestmaze_controller, engine::Instance)
 public:
  void onCreate() override;
  void onUser(int index) override;
  void onDraw() override {}
};

}  // namespace korvanith
