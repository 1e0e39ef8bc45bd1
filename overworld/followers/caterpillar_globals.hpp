#pragma once
// The global that holds the party's followers: `cinstance[0]` is the follower
// of party slot 1 and `cinstance[1]` that of slot 2. An entry without a
// follower holds kNoone. It lives beside the game state; a new game resets
// it (resetCaterpillarGlobals), and the state dump lists it.
#include <array>

#include <nlohmann/json.hpp>

#include "engine/object/instance.hpp"

namespace korvanith {

inline constexpr std::size_t kFollowerCount = 2;

struct CaterpillarGlobals {
  std::array<engine::InstanceId, kFollowerCount> cinstance{engine::kNoone, engine::kNoone};
};

CaterpillarGlobals& caterpillarGlobals();
// No followers, as before the first frame of a run.
void resetCaterpillarGlobals();

}  // namespace korvanith
