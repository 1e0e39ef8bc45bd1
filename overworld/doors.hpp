#pragma once
// The doors: invisible zones that the player touches to change room. Doors A
// to F go along the room order (A one room on, B one back, C and D two, E and
// F three); X and W doors look their target up by the room they stand in.
// The _musfade doors also fade the area song out. Here they are the room
// objects and their kind; the touch, the fade and the room change come with
// the door code, and the player runs a door's touch when its box meets one.
#include "engine/object/instance.hpp"

namespace korvanith {

// The kind of every door; the player looks for touches against it.
class obj_doorparent : public engine::Instance {
  ENGINE_OBJECT(obj_doorparent, engine::Instance)
 public:
  void onCreate() override;

  int touched = 0;  // 1 once the door has armed its room change
};

class obj_doorA : public obj_doorparent {
  ENGINE_OBJECT(obj_doorA, obj_doorparent)
};
class obj_doorB : public obj_doorparent {
  ENGINE_OBJECT(obj_doorB, obj_doorparent)
};
class obj_doorC : public obj_doorparent {
  ENGINE_OBJECT(obj_doorC, obj_doorparent)
};
class obj_doorD : public obj_doorparent {
  ENGINE_OBJECT(obj_doorD, obj_doorparent)
};
class obj_doorE : public obj_doorparent {
  ENGINE_OBJECT(obj_doorE, obj_doorparent)
};
class obj_doorF : public obj_doorparent {
  ENGINE_OBJECT(obj_doorF, obj_doorparent)
};
class obj_doorX : public obj_doorparent {
  ENGINE_OBJECT(obj_doorX, obj_doorparent)
};
class obj_doorX_musfade : public obj_doorparent {
  ENGINE_OBJECT(obj_doorX_musfade, obj_doorparent)
};

}  // namespace korvanith
