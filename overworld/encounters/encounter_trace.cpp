/*
 * Adds the step's name to the caller's fields and emits them as one event, or does nothing when no
 * trace is active.
 */
#include "overworld/encounters/encounter_trace.hpp"

#include "engine/trace/trace.hpp"

namespace korvanith {

void traceEncounter(const char* step, nlohmann::ordered_json fields) {
  engine::Trace* t = engine::activeTrace();
  if (!t) return;
  fields["step"] = step;
  t->emit("encounter", std::move(fields));
}

}  // namespace korvanith
