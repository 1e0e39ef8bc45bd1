#pragma once
// What both chains do with their links and the attack's box.
#include <vector>

#include "engine/object/instance.hpp"

namespace korvanith {

// A link of a chain at (x, y), given back.
engine::Instance* leaveLink(double x, double y, double angle, uint32_t colour);
// The box of the chain attack (the one without walls), or null.
engine::Instance* chainBox();
// Pushes the present value onto a history whose entries 0 and 1 hold the
// present and entry k the value of k - 1 frames ago.
void pushHistory(std::vector<double>& history, double present);
// Removes every link of `links` that still exists.
void removeLinks(std::vector<engine::InstanceId>& links);

}  // namespace korvanith
