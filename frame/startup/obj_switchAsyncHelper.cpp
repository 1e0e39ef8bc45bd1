#include "frame/startup/obj_switchAsyncHelper.hpp"

#include "frame/startup/startup_scripts.hpp"

namespace korvanith {

void obj_switchAsyncHelper::onAsync(const engine::AsyncEvent& event) {
  if (event.kind == engine::AsyncKind::System) switch_asyncPause(event.data);
}

void obj_switchAsyncHelper::onDrawGui() {
  if (docheck) switch_asyncResume();
}

ENGINE_REGISTER_OBJECT(obj_switchAsyncHelper);

}  // namespace korvanith
