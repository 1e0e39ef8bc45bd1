#pragma once
// The stars and sparkles that the spare and heal animations throw, kept by
// id in their owner: each frame they turn and fade, and they go with it.
#include <vector>

#include "engine/object/instance.hpp"

namespace korvanith {

// Each one still there turns by `turn` degrees and loses `fade` opacity; at
// 0 or below it is removed.
void turnAndFade(const std::vector<engine::InstanceId>& particles, double turn, double fade);
// Removes every one still there and forgets them.
void removeAll(std::vector<engine::InstanceId>& particles);

}  // namespace korvanith
