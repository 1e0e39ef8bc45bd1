#include "overworld/doors.hpp"

#include "engine/game.hpp"

namespace korvanith {

void obj_doorparent::onCreate() {
  // A 20 x 20 zone that rooms stretch over the doorway; the art shows the door.
  sprite_index = game().sprites().get("spr_door");
  visible = false;
  touched = 0;
}

ENGINE_REGISTER_OBJECT(obj_doorparent);
ENGINE_REGISTER_OBJECT(obj_doorA);
ENGINE_REGISTER_OBJECT(obj_doorB);
ENGINE_REGISTER_OBJECT(obj_doorC);
ENGINE_REGISTER_OBJECT(obj_doorD);
ENGINE_REGISTER_OBJECT(obj_doorE);
ENGINE_REGISTER_OBJECT(obj_doorF);
ENGINE_REGISTER_OBJECT(obj_doorX);
ENGINE_REGISTER_OBJECT(obj_doorX_musfade);

}  // namespace korvanith
