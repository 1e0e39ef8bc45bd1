/*
 * Picks the folder the shipped files are read from and checks it in two stages. dataFolderProblem
 * looks only at whether the folder and its required files exist; dataFolderFaults then reads the
 * room order and the sound manifest. The second expects the first to have returned an empty
 * string, since it does not tell an absent file from an empty one.
 */
#include "engine/runner/data_folder.hpp"

#include <SDL.h>

#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/files/json_text.hpp"
#include "engine/files/whole_file.hpp"
#include "engine/room/rooms.hpp"

namespace engine {

namespace fs = std::filesystem;

namespace {
// Without these a run would start in an empty room.
constexpr const char* kRoomOrder = "data/rooms/order.txt";
constexpr const char* kSoundManifest = "data/sounds.json";
constexpr const char* kRequiredFiles[] = {kRoomOrder, "data/sprites.json", kSoundManifest};

// A file that cannot be read counts as empty text, so callers judge the content and get no read
// error.
std::string textOf(const fs::path& file) { return readWholeFile(file).value_or(std::string()); }
}  // namespace

std::string installedOrBuiltFolder(const std::string& installed, const std::string& built) {
  if (installed.empty()) return built;
  char* base = SDL_GetBasePath();
  if (!base) return built;
  // The ".." parts are resolved by text alone: base "/opt/game/bin/" with "../share" gives
  // "/opt/game/share".
  const fs::path candidate = (fs::path(base) / installed).lexically_normal();
  SDL_free(base);
  std::error_code ec;
  // With the error code a failed lookup yields false instead of throwing, so it falls back to
  // `built`.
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
    // Three missing files read "a, b and c": the last one gets " and ", the middle one a comma.
    if (i > 0) list += i + 1 == missing.size() ? " and " : ", ";
    list += missing[i];
  }
  return named + " lacks " + list;
}

std::vector<std::string> dataFolderFaults(const std::string& folder) {
  std::vector<std::string> faults;
  RoomOrder order;
  order.load(textOf(fs::path(folder) / kRoomOrder), kRoomOrder, faults);
  // Said only when the load reported nothing, so an order with bad lines is not also called empty.
  if (order.count() == 0 && faults.empty()) faults.push_back(std::string(kRoomOrder) + " lists no room");
  // Sounds may all be missing (a silent game), but the manifest must say so.
  const nlohmann::json sounds = parseJsonDocument(textOf(fs::path(folder) / kSoundManifest), kSoundManifest);
  // One of the two keys is enough, and an empty list under it passes.
  if (!sounds.is_object() || (!sounds.contains("sounds") && !sounds.contains("music")))
    faults.push_back(std::string(kSoundManifest) +
                     " is not a sound manifest: it lists neither \"sounds\" nor \"music\"");
  return faults;
}

}  // namespace engine
