#include "engine/platform/desktop_platform.hpp"

#include "engine/platform/locale_language.hpp"

namespace engine {

OsType DesktopPlatform::osType() const {
#if defined(_WIN32)
  return OsType::Windows;
#elif defined(__APPLE__)
  return OsType::MacOs;
#else
  return OsType::Linux;
#endif
}

std::string DesktopPlatform::language() const {
  if (auto chosen = languageOverride()) return *chosen;
  return languageFromEnvironment(config().environment);
}

}  // namespace engine
