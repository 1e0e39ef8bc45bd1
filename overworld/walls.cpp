#include "overworld/walls.hpp"

#include "engine/game.hpp"

namespace korvanith {

void obj_solidblock::onCreate() {
  // The sprite only gives the wall its shape; the room's art shows the wall.
  sprite_index = game().sprites().get("spr_solidblock");
  visible = false;
}

void obj_solidlong::onCreate() {
  obj_solidblock::onCreate();
  image_xscale = 200;
}

ENGINE_REGISTER_OBJECT(obj_solidblock);
ENGINE_REGISTER_OBJECT(obj_soliddark);
ENGINE_REGISTER_OBJECT(obj_solidlong);

}  // namespace korvanith
