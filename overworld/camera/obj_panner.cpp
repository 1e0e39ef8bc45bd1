/*
 * Moves the view of the running room by a fixed amount per step and removes itself when its count
 * reaches panmax.
 */
#include "overworld/camera/obj_panner.hpp"

#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/state/game_state.hpp"

namespace korvanith {

namespace {
constexpr double kEarlyPanPlot = 11;
}

void obj_panner::onCreate() {
  visible = false;
  pantimer = engine::rlt(global().plot, kEarlyPanPlot) ? -1 : 0;
}

void obj_panner::onStep() {
  engine::ViewSpec& view = game().room().view;
  view.x += panx;
  view.y += pany;
  pantimer += 1;
  // Tested after the move, so a panmax of 0 still moves the view once.
  if (engine::rge(pantimer, panmax)) destroy();
}

void obj_panner::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, panx);
  ENGINE_FIELD(v, pany);
  ENGINE_FIELD(v, panmax);
  ENGINE_FIELD(v, pantimer);
}

ENGINE_REGISTER_OBJECT(obj_panner);

}  // namespace korvanith
