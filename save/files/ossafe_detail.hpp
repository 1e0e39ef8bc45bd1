#pragma once
// Helpers shared by the file layer's sources; not for the game's code.
#include <cstddef>
#include <map>
#include <optional>
#include <string>

namespace engine {
class SaveArea;
class Platform;
}  // namespace engine

namespace korvanith::ossafe_detail {

// The runtime's services, or null (logged once) when there is none.
engine::SaveArea* area();
engine::Platform* platform();

// `savepath` + name as a name of the save area. A prefix that leads outside
// the save area is dropped (logged once): the file is then the save area's.
std::string desktopName(const std::string& name);

std::string lower(const std::string& name);

// The most a player file of the layer can hold: a chapter save is about
// 31 KB and an ini a few KB, so anything far larger is damaged or foreign,
// and is refused (logged) rather than read into memory whole.
inline constexpr std::size_t kPlayerFileLimit = std::size_t{1} << 20;
// True (with a log line) when a console entry is over that limit.
bool entryTooLarge(const std::string& name, const std::string& text);

// The console map, made empty (logged once) when a write comes before any load.
std::map<std::string, std::string>& entriesForWrite();
// Puts one file into the container map (the consoles' write of a file).
void writeEntry(const std::string& name, std::string text);

// Reads a number spelled at the start of `text` (after blanks).
std::optional<double> parseNumber(const std::string& text);

}  // namespace korvanith::ossafe_detail
