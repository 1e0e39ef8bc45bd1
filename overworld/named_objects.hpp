#pragma once
// Objects of the layers above the field (the chase enemies, the hazards,
// the room content) that field code makes and sets up: found by name at run
// time, their fields through the fields they show. An object this build
// lacks is logged once, and what was asked of it is skipped. (Reading and
// writing the fields of scenes already in the room: frame/scenes.)
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/object/instance.hpp"

namespace korvanith {

// A new instance of `object` at (x, y); null when the build has none.
engine::Instance* createNamed(std::string_view object, double x, double y);
// The number field `field` of `instance`; nothing when it shows none such.
std::optional<double> namedField(engine::Instance& instance, std::string_view field);
// Writes the number field `field` of `instance`; false (logged once) when it
// shows none such.
bool setNamedField(engine::Instance& instance, std::string_view field, double value);
// Every instance of `object` (none when the build lacks it).
void withNamed(std::string_view object, const std::function<void(engine::Instance&)>& fn);

}  // namespace korvanith
