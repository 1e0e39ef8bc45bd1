#pragma once
// The console save container as the stand-ins keep it: one file per
// container name in a folder.
#include <filesystem>
#include <string>

namespace engine {

// A container name is a plain file name: no folders, no "..", no control
// characters, so a name can never reach outside the folder.
bool isSafeContainerName(const std::string& name);

struct ContainerRead {
  std::string error;  // "", "not_found" or "read_failed"
  std::string text;
};
ContainerRead readContainer(const std::filesystem::path& folder, const std::string& name);

// Replaces the file atomically; false when it could not be written.
bool writeContainer(const std::filesystem::path& folder, const std::string& name, const std::string& text);

}  // namespace engine
