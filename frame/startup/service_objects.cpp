#include "frame/startup/service_objects.hpp"

#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"

namespace korvanith {
namespace {

// A run-long service keeps one copy: a later one removes itself at once.
template <typename T>
bool keepSingle(T& self) {
  self.persistent = true;
  if (self.game().world().template count<T>() > 1) {
    self.destroy();
    return false;
  }
  return true;
}

}  // namespace


void obj_debugcontroller::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, debug);
  ENGINE_FIELD(v, god);
}

ENGINE_REGISTER_OBJECT(obj_debugcontroller);
ENGINE_REGISTER_OBJECT(obj_debug_gui);

}  // namespace korvanith
