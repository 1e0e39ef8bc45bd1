#pragma once
// Where the game's shipped files are, and whether a folder holds them.
#include <string>
#include <vector>

namespace engine {

// A folder of the game's shipped files: `installed`, taken relative to the
// folder of the running program, when that folder exists (an installed copy
// runs from anywhere); else `built` (where the program was built).
std::string installedOrBuiltFolder(const std::string& installed, const std::string& built);

// What is wrong with a data folder, in words for the player ("the data
// folder 'x' does not exist", "... lacks data/sprites.json"); empty when it
// holds the room order and the manifests the runtime starts from.
std::string dataFolderProblem(const std::string& folder);

// What is wrong inside a folder that holds those files: the room order's bad
// lines ("data/rooms/order.txt:LINE: ...") or an order that lists no room,
// and a sound manifest that is not one. Each is a fault of the game's data,
// which refuses the start as a faulty table does; empty when there is none.
std::vector<std::string> dataFolderFaults(const std::string& folder);

}  // namespace engine
