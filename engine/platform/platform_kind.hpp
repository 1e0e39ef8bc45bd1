#pragma once
// Which system the game runs on, and the system-type numbers it tests.
#include <optional>
#include <string_view>

namespace engine {

enum class PlatformKind { Desktop, Switch, PS4, PS5, Android };

// The system type as the game tests it. The Switch family reports one of
// two types, depending on the console generation.
enum class OsType { Windows, MacOs, Linux, Android, Switch, SwitchSecondGeneration, PS4, PS5 };

// "desktop", "switch", "ps4", "ps5", "android"; nothing for any other name.
std::optional<PlatformKind> platformKindByName(std::string_view name);
std::string_view platformKindName(PlatformKind kind);

inline bool isConsole(PlatformKind k) {
  return k == PlatformKind::Switch || k == PlatformKind::PS4 || k == PlatformKind::PS5;
}
inline bool isPlayStation(PlatformKind k) { return k == PlatformKind::PS4 || k == PlatformKind::PS5; }
inline bool isSwitchOs(OsType t) { return t == OsType::Switch || t == OsType::SwitchSecondGeneration; }

}  // namespace engine
