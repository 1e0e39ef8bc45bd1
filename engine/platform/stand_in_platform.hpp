#pragma once
// A console or Android, pretended on this machine: the system type and the
// services of that system, answered as it would answer them.
#include "engine/platform/platform.hpp"

namespace engine {

class StandInPlatform final : public Platform {
 public:
  StandInPlatform(PlatformKind kind, PlatformConfig config) : Platform(std::move(config)), kind_(kind) {}
  PlatformKind kind() const override { return kind_; }
  OsType osType() const override;
  // The system language is the config's override; "en" without one.
  std::string language() const override;

 private:
  PlatformKind kind_;
};

}  // namespace engine
