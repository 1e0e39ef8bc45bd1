#pragma once
// The chapter's launch parameters and the parameter text it hands to another
// chapter.
#include <string>
#include <vector>

#include "frame/state/game_state.hpp"

namespace korvanith {

// Reads parameters 1 to the count of the running platform ("launcher",
// "switch_" + the Switch user).
LaunchParameters scr_init_launch_parameters();
// The same over a given list, without the program itself.
LaunchParameters parseLaunchParameters(const std::vector<std::string>& parameters);
// " launcher switch_<user> returning_<chapter>".
std::string get_chapter_switch_parameters();

}  // namespace korvanith
