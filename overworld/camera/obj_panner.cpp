#include "overworld/camera/obj_panner.hpp"

#include "engine/core/real.hpp"
#include "engine/game.hpp"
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
  if (engine::rge(pantimer, panmax)) destroy();
}

ENGINE_REGISTER_OBJECT(obj_panner);

}  // namespace korvanith
