/*
 * Answers the system type from the kind given at construction, and the language from the
 * configured override.
 */
#include "engine/platform/stand_in_platform.hpp"

namespace engine {

OsType StandInPlatform::osType() const {
  switch (kind_) {
    case PlatformKind::Switch:
      return config().switchSecondGeneration ? OsType::SwitchSecondGeneration : OsType::Switch;
    case PlatformKind::PS4: return OsType::PS4;
    case PlatformKind::PS5: return OsType::PS5;
    case PlatformKind::Android: return OsType::Android;
    // Desktop leaves the switch and is reported as Linux below.
    case PlatformKind::Desktop: break;
  }
  return OsType::Linux;
}

std::string StandInPlatform::language() const { return languageOverride().value_or("en"); }

}  // namespace engine
