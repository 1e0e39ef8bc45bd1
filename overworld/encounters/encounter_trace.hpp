#pragma once
// The way into battle in the trace: one "encounter" event for each step of
// it, in the frame it happens, named by `step` (alert, chase, touch,
// touched, touched_again, entry, slide_end, pose, controller; the ambushes
// add ambush_wake, ambush and bush_sprung).
#include <nlohmann/json.hpp>

namespace korvanith {

void traceEncounter(const char* step, nlohmann::ordered_json fields = nlohmann::ordered_json::object());

}  // namespace korvanith
