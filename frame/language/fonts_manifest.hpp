#pragma once
// The font manifest (data/fonts.json): for each font key and language, the
// font file by its file name, its pixel size and the Debian package that
// installs it. Font files are found by name in the system's font folders, so
// no path of one machine is written anywhere.
//
//   {"fonts": {"main": {"en": {"file": "unifont.otf", "size": 16,
//                              "package": "fonts-unifont"}, "ja": {...}}, ...}}
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace korvanith {

inline constexpr const char* kFontKeys[] = {"main", "mainbig", "small", "tinyriduvo", "dotumche", "comicsans"};
inline constexpr const char* kFontLanguages[] = {"en", "ja"};

struct FontChoice {
  std::string file;     // a file name, found in the font folders
  int size = 16;        // pixels
  std::string package;  // where the file comes from (for people, and the setup script)
  bool smooth = true;   // false: drawn without anti-aliasing, every pixel on or off
};

// key -> language -> font. Every key of kFontKeys has both languages: an
// entry the file lacks (or a file that is missing or broken) gets GNU
// Unifont at 16 px, with one log line.
using FontManifest = std::map<std::string, std::map<std::string, FontChoice>>;
FontManifest readFontManifest(const std::filesystem::path& path);

// The system's font folders: $XDG_DATA_HOME/fonts (or ~/.local/share/fonts),
// ~/.fonts and each folder of $XDG_DATA_DIRS (or /usr/local/share and
// /usr/share) with "/fonts".
std::vector<std::filesystem::path> fontFolders();
// The first file of that name in the font folders, searched in order and
// recursively; nothing when none has it.
std::optional<std::filesystem::path> findFontFile(const std::string& fileName);

}  // namespace korvanith
