#pragma once
// The real platform: a desktop system, with no console services.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/platform.hpp"
#include "engine/platform/process_launcher.hpp"

namespace engine {

class DesktopPlatform final : public Platform {
 public:
  explicit DesktopPlatform(PlatformConfig config)
      : Platform(std::move(config)), launcher_(std::make_unique<SpawnProcessLauncher>()) {}
  PlatformKind kind() const override { return PlatformKind::Desktop; }
  OsType osType() const override;
  // The override of the config, else the locale of the environment.
  std::string language() const override;

  // Starts the program `name` (a plain file name) from `folder` with
  // `arguments`, as a list of words and without a shell. False, with one
  // log line, when the program is not there or cannot be started.
  bool startProgram(const std::filesystem::path& folder, const std::string& name,
                    const std::vector<std::string>& arguments);
  // Tests put a stand-in here; the real launcher is the default.
  void setProcessLauncher(std::unique_ptr<ProcessLauncher> launcher);
  ProcessLauncher& processLauncher() { return *launcher_; }

 private:
  std::unique_ptr<ProcessLauncher> launcher_;
};

}  // namespace engine
