#include "overworld/field_kinds.hpp"

#include "engine/game.hpp"

namespace korvanith {

void obj_overworldheart::onCreate() { sprite_index = game().sprites().get("spr_heart"); }

ENGINE_REGISTER_OBJECT(obj_backgrounderparent);
ENGINE_REGISTER_OBJECT(obj_overworldbulletparent);
ENGINE_REGISTER_OBJECT(obj_overworldheart);

}  // namespace korvanith
