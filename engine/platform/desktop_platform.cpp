/*
 * Answers for a desktop system: the OS type is fixed at compile time, and the language comes from
 * a valid override or else the environment. To start a program, the name is first resolved to a
 * path, which then goes to the launcher with the folder and arguments.
 */
#include "engine/platform/desktop_platform.hpp"

#include "engine/core/log.hpp"
#include "engine/platform/locale_language.hpp"

namespace engine {

OsType DesktopPlatform::osType() const {
#if defined(_WIN32)
  return OsType::Windows;
#elif defined(__APPLE__)
  return OsType::MacOs;
#else
  // Every build that is neither Windows nor Apple reports Linux.
  return OsType::Linux;
#endif
}

std::string DesktopPlatform::language() const {
  if (auto chosen = languageOverride()) return *chosen;
  return languageFromEnvironment(config().environment);
}

bool DesktopPlatform::startProgram(const std::filesystem::path& folder, const std::string& name,
                                   const std::vector<std::string>& arguments) {
  std::string why;
  const auto program = findProgram(folder, name, why);
  if (!program) {
    logLine("platform: cannot start a program: " + why);
    return false;
  }
  if (!launcher_->start(*program, folder, arguments, why)) {
    logLine("platform: " + why);
    return false;
  }
  logLine("platform: started " + program->string());
  return true;
}

void DesktopPlatform::setProcessLauncher(std::unique_ptr<ProcessLauncher> launcher) {
  // startProgram and processLauncher() dereference `launcher_` without a check, so it must never
  // become null.
  if (!launcher) {
    logLine("platform: no process launcher given; keeping the current one");
    return;
  }
  launcher_ = std::move(launcher);
}

}  // namespace engine
