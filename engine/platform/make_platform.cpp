/*
 * Builds the platform for a kind: Desktop has its own class, and all other kinds share one that is
 * told its kind.
 */
#include "engine/platform/desktop_platform.hpp"
#include "engine/platform/stand_in_platform.hpp"

namespace engine {

std::unique_ptr<Platform> makePlatform(PlatformKind kind, PlatformConfig config) {
  if (kind == PlatformKind::Desktop) return std::make_unique<DesktopPlatform>(std::move(config));
  return std::make_unique<StandInPlatform>(kind, std::move(config));
}

}  // namespace engine
