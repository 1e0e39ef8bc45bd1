#include "engine/runner/data_folder.hpp"

#include <SDL.h>

#include <filesystem>
#include <system_error>
#include <vector>

namespace engine {

namespace fs = std::filesystem;

namespace {
// Without these a run would start in an empty room.
constexpr const char* kRequiredFiles[] = {"data/rooms/order.txt", "data/sprites.json", "data/sounds.json"};
}  // namespace

std::string installedOrBuiltFolder(const std::string& installed, const std::string& built) {
  if (installed.empty()) return built;
  char* base = SDL_GetBasePath();
  if (!base) return built;
  const fs::path candidate = (fs::path(base) / installed).lexically_normal();
  SDL_free(base);
  std::error_code ec;
  return fs::is_directory(candidate, ec) ? candidate.string() : built;
}

std::string dataFolderProblem(const std::string& folder) {
  const std::string named = "the data folder '" + folder + "'";
  std::error_code ec;
  if (!fs::exists(folder, ec)) return named + " does not exist";
  if (!fs::is_directory(folder, ec)) return named + " is not a folder";
  std::vector<std::string> missing;
  for (const char* file : kRequiredFiles)
    if (!fs::is_regular_file(fs::path(folder) / file, ec)) missing.push_back(file);
  if (missing.empty()) return "";
  std::string list;
  for (std::size_t i = 0; i < missing.size(); ++i) {
    if (i > 0) list += i + 1 == missing.size() ? " and " : ", ";
    list += missing[i];
  }
  return named + " lacks " + list;
}

}  // namespace engine
