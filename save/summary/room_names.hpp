#pragma once
// The place names of the rooms a save can stand in, as the menus show them.
#include <string>

namespace korvanith {

// The place name of a room index: "---" for room 0, " " for a room without
// a name.
std::string scr_roomname(double index);

}  // namespace korvanith
