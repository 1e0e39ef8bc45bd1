/*
 * Reads which font file and size each font key uses per language, and finds font files by name in
 * the system's folders. Reading starts from a complete default for each pair of key and language
 * and overwrites it only where the manifest has a usable entry, so callers get a full map even
 * from a broken file. Finding a file uses an index built from the folder list on first use and
 * kept until the program ends; later changes to the environment or the folders have no effect on
 * it.
 */
#include "frame/language/fonts_manifest.hpp"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/files/json_text.hpp"

namespace korvanith {
namespace {

const FontChoice kDefaultFont{"unifont.otf", 16, "fonts-unifont"};

std::string envOr(const char* name, const std::string& fallback) {
  // A variable that is set but empty counts as unset and gives the fallback.
  const char* v = std::getenv(name);
  return v && *v ? std::string(v) : fallback;
}

std::vector<std::string> splitColons(const std::string& s) {
  std::vector<std::string> parts;
  std::stringstream in(s);
  // Empty parts are dropped, so "/a::/b" gives two folders. Kept, an empty part would become the
  // relative path "fonts" in fontFolders.
  for (std::string part; std::getline(in, part, ':');)
    if (!part.empty()) parts.push_back(part);
  return parts;
}

}  // namespace

FontManifest readFontManifest(const std::filesystem::path& path) {
  // Stays null unless a valid manifest is read. The loop below relies on that: null gives the
  // defaults without a log line per entry, as the file's failure has been logged once already.
  nlohmann::json fonts;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    engine::logLine("fonts: " + path.string() + " cannot be read; every font is GNU Unifont at 16 px");
  } else {
    std::ostringstream text;
    text << in.rdbuf();
    const auto doc = engine::parseJsonDocument(text.str(), path.string());
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("fonts") || !doc["fonts"].is_object())
      engine::logLine("fonts: " + path.string() + " is not a font manifest; every font is GNU Unifont at 16 px");
    else
      fonts = doc["fonts"];
  }
  FontManifest manifest;
  for (const char* key : kFontKeys) {
    for (const char* lang : kFontLanguages) {
      FontChoice choice = kDefaultFont;
      nlohmann::json entry;
      if (fonts.is_object() && fonts.contains(key) && fonts[key].is_object() && fonts[key].contains(lang))
        entry = fonts[key][lang];
      // The order matters: `value` throws on anything but an object, and the size is converted
      // only once it is known to be an integer. A size of 0 or "16" written as text fails and
      // leaves the default choice.
      const bool good = entry.is_object() && entry.value("file", nlohmann::json()).is_string() &&
                        entry.value("size", nlohmann::json()).is_number_integer() && entry["size"].get<int>() > 0;
      if (good) {
        choice.file = entry["file"].get<std::string>();
        choice.size = entry["size"].get<int>();
        if (entry.contains("package") && entry["package"].is_string()) choice.package = entry["package"].get<std::string>();
        if (entry.contains("smooth") && entry["smooth"].is_boolean()) choice.smooth = entry["smooth"].get<bool>();
      } else if (fonts.is_object()) {
        engine::logLine("fonts: " + path.string() + ": " + key + " (" + lang +
                        ") needs a \"file\" and a positive \"size\"; using GNU Unifont at 16 px");
      }
      manifest[key][lang] = choice;
    }
  }
  return manifest;
}

std::vector<std::filesystem::path> fontFolders() {
  const std::string home = envOr("HOME", "");
  std::vector<std::filesystem::path> folders;
  const std::string dataHome = envOr("XDG_DATA_HOME", home.empty() ? "" : home + "/.local/share");
  if (!dataHome.empty()) folders.emplace_back(std::filesystem::path(dataHome) / "fonts");
  if (!home.empty()) folders.emplace_back(std::filesystem::path(home) / ".fonts");
  for (const std::string& dir : splitColons(envOr("XDG_DATA_DIRS", "/usr/local/share:/usr/share")))
    folders.emplace_back(std::filesystem::path(dir) / "fonts");
  return folders;
}

std::optional<std::filesystem::path> findFontFile(const std::string& fileName) {
  // The folders are walked once per run; fonts are not installed while the
  // game runs.
  static const std::map<std::string, std::filesystem::path> index = [] {
    std::map<std::string, std::filesystem::path> found;
    for (const auto& folder : fontFolders()) {
      std::error_code ec;
      // Folders that do not exist are normal here and are passed over silently.
      if (!std::filesystem::is_directory(folder, ec)) continue;
      const auto opts = std::filesystem::directory_options::skip_permission_denied;
      // The error_code overloads keep a failed step from throwing. Such an error ends the walk of
      // this folder only; files found so far stay in the index.
      for (auto it = std::filesystem::recursive_directory_iterator(folder, opts, ec);
           !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        // emplace leaves an existing name alone, so the earlier folder wins: a copy under the
        // user's data folder hides one of the same name under /usr/share.
        if (it->is_regular_file(ec)) found.emplace(it->path().filename().string(), it->path());
      }
    }
    return found;
  }();
  const auto it = index.find(fileName);
  if (it == index.end()) return std::nullopt;
  return it->second;
}

}  // namespace korvanith
