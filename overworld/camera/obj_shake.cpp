#include "overworld/camera/obj_shake.hpp"
#include "frame/state/flags.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/state/game_state.hpp"

namespace korvanith {

namespace {

// An alarm of 0 or below never fires, which would leave the shake (and the
// player's follow) stuck for good; such a speed swings every frame instead.
double swingFrames(double shakespeed) {
  if (shakespeed > 0) return shakespeed;
  engine::logOnce("obj_shake:shakespeed", "obj_shake: shakespeed " + std::to_string(shakespeed) +
                                              " would never swing; swinging every frame");
  return 1;
}
}

bool screenShakeOff() { return engine::req(global().flag[flags::kShakeOff], 1); }

void obj_shake::onCreate() { visible = false; }

void obj_shake::throwView() {
  if (screenShakeOff()) return;
  engine::ViewSpec& view = game().room().view;
  view.x = camerax + shakex * shakesign;
  view.y = cameray + shakey * shakesign;
}

void obj_shake::onStep() {
  if (engine::truthy(active)) return;
  const engine::ViewSpec& view = game().room().view;
  camerax = view.x;
  cameray = view.y;
  throwView();
  shakesign = -1;
  active = 1;
  alarm[0] = swingFrames(shakespeed);
}

void obj_shake::onAlarm(int index) {
  if (index != 0) return;
  throwView();
  if (!engine::truthy(permashake)) {
    if (shakex > 0) shakex -= 1;
    if (shakey > 0) shakey -= 1;
  }
  shakesign = -shakesign;
  alarm[0] = swingFrames(shakespeed);
  if (engine::rle(shakex, 0) && engine::rle(shakey, 0)) destroy();
}

void obj_shake::onDestroy() {
  // A shake that never started has not touched the view and has no place to
  // go back to.
  if (!engine::truthy(active)) return;
  engine::ViewSpec& view = game().room().view;
  view.x = camerax;
  view.y = cameray;
}

void obj_shake::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, camera);
  ENGINE_FIELD(v, shakex);
  ENGINE_FIELD(v, shakey);
  ENGINE_FIELD(v, shakespeed);
  ENGINE_FIELD(v, shakesign);
  ENGINE_FIELD(v, permashake);
  ENGINE_FIELD(v, active);
  ENGINE_FIELD(v, camerax);
  ENGINE_FIELD(v, cameray);
}

ENGINE_REGISTER_OBJECT(obj_shake);

}  // namespace korvanith
