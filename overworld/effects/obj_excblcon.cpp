/*
 * Shows a balloon sprite at a fixed depth and has alarm 0 destroy it when its time is up.
 */
#include "overworld/effects/obj_excblcon.hpp"

#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/player/dark_world_scale.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_excblcon);

namespace {

constexpr double kShownFrames = 20;
constexpr double kDepth = -500;  // over the actors

}  // namespace

void obj_excblcon::onCreate() {
  sprite_index = game().sprites().get("spr_excblcon");
  // Only in the dark zone is the balloon enlarged to match the actors; elsewhere it keeps its
  // scale.
  if (engine::req(global().darkzone, 1)) image_xscale = image_yscale = kDarkWorldScale;
  depth = kDepth;
  alarm[0] = kShownFrames;
}

void obj_excblcon::onAlarm(int index) {
  if (index == 0) destroy();
}

}  // namespace korvanith
