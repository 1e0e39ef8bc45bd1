#pragma once
// Key names as the scripted input file writes them: "z", "enter", "f4", ...
#include <optional>
#include <string_view>

namespace engine {

// The virtual-key code of a key name, ignoring case; nothing for an unknown
// name.
std::optional<int> keyCodeByName(std::string_view name);

}  // namespace engine
