#pragma once
// Objects of a higher layer, reached by name from below, as the runtime
// finds any object: the message table moves the scenes on so, and the
// battle's attack patterns make the enemies' and bosses' bullets so. An
// object that this build does not have, or a number field its class does not
// show in its field walk, is logged once, naming the asker (`who`) and what
// is lost; the work is then lost, as it would be with no instance in the
// room.
#include <optional>
#include <string>
#include <string_view>

#include "engine/object/instance.hpp"

namespace korvanith {

// The object of that name, or kNoObject (logged once) when this build has none.
engine::ObjectId objectByName(std::string_view object, std::string_view who, std::string_view what);
// An instance of the object at (x, y), Create run; null when the build has none.
engine::Instance* createByName(std::string_view object, double x, double y, std::string_view who);
// Writes the number field; false (logged once) when the class shows none of that name.
bool setFieldByName(engine::Instance& instance, std::string_view field, double value, std::string_view who);
// The number field, or nothing when the class shows none of that name.
std::optional<double> fieldByName(engine::Instance& instance, std::string_view field);

// A number as a log line shows it: whole numbers without a fraction.
std::string numberText(double value);

}  // namespace korvanith
