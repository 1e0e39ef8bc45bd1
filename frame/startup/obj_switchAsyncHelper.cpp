/*
 * Hands system events to switch_asyncPause and resumes from the GUI draw; both calls test for the
 * Switch themselves, so on other platforms this object changes no sound.
 */
#include "frame/startup/obj_switchAsyncHelper.hpp"

#include "engine/object/instance_fields.hpp"
#include "frame/startup/startup_scripts.hpp"

namespace korvanith {

void obj_switchAsyncHelper::onAsync(const engine::AsyncEvent& event) {
  if (event.kind == engine::AsyncKind::System) switch_asyncPause(event.data);
}

void obj_switchAsyncHelper::onDrawGui() {
  if (docheck) switch_asyncResume();
}

void obj_switchAsyncHelper::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, docheck);
}

ENGINE_REGISTER_OBJECT(obj_switchAsyncHelper);

}  // namespace korvanith
