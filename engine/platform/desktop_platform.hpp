#pragma once
// The real platform: a desktop system, with no console services.
#include "engine/platform/platform.hpp"

namespace engine {

class DesktopPlatform final : public Platform {
 public:
  using Platform::Platform;
  PlatformKind kind() const override { return PlatformKind::Desktop; }
  OsType osType() const override;
  // The override of the config, else the locale of the environment.
  std::string language() const override;
};

}  // namespace engine
