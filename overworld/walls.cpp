#include "overworld/walls.hpp"

#include "engine/game.hpp"

namespace korvanith {
namespace {

// The sprite only gives the wall its shape; the room's art shows the wall.
void shapeAsWall(engine::Instance& self) {
  self.sprite_index = self.game().sprites().get("spr_solidblock");
  self.visible = false;
}

}  // namespace

void obj_solidblock::onCreate() { shapeAsWall(*this); }

void obj_solidlong::onCreate() {
  obj_solidblock::onCreate();
  image_xscale = 200;
}

void obj_solidenemy::onCreate() { shapeAsWall(*this); }
void obj_solidenemy_left::onCreate() { shapeAsWall(*this); }

ENGINE_REGISTER_OBJECT(obj_solidblock);
ENGINE_REGISTER_OBJECT(obj_solidenemy);
ENGINE_REGISTER_OBJECT(obj_solidenemy_left);
ENGINE_REGISTER_OBJECT(obj_soliddark);
ENGINE_REGISTER_OBJECT(obj_solidlong);

}  // namespace korvanith
