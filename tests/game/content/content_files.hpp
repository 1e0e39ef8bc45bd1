#pragma once
// Reading the game's data files in the content tests, relative to the source
// tree (KORVANITH_DATA_DIR).
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/files/table_file.hpp"
#include "engine/files/whole_file.hpp"
#include "engine/room/rooms.hpp"
#include "tests/game/test_session.hpp"

namespace korvanith::content_test {

inline std::filesystem::path dataRoot() { return gametest::projectDataDir(); }
inline std::filesystem::path roomsDir() { return dataRoot() / "data" / "rooms"; }

// The room order as the runtime reads it; problems go to `errors`.
inline engine::RoomOrder loadOrder(std::vector<std::string>& errors) {
  engine::RoomOrder order;
  const auto path = roomsDir() / "order.txt";
  std::string text;
  if (!engine::readWholeFile(path, text)) {
    errors.push_back(path.string() + ": cannot be read");
    return order;
  }
  order.load(text, path.string(), errors);
  return order;
}

// The sprite manifest (data/sprites.json); empty when it is missing or broken.
inline nlohmann::json loadManifest(std::string& error) {
  const auto path = dataRoot() / "data" / "sprites.json";
  std::string text;
  if (!engine::readWholeFile(path, text)) {
    error = path.string() + ": cannot be read";
    return {};
  }
  auto doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.contains("sprites") || !doc["sprites"].is_object()) {
    error = path.string() + ": not a manifest ({\"sprites\": {...}})";
    return {};
  }
  return doc["sprites"];
}

inline std::set<std::string> manifestNames(const nlohmann::json& sprites) {
  std::set<std::string> names;
  for (auto it = sprites.begin(); it != sprites.end(); ++it) names.insert(it.key());
  return names;
}

// A comma-separated list of the build's (KORVANITH_GAME_DIRS, ...).
inline std::vector<std::string> splitList(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream in(text);
  for (std::string item; std::getline(in, item, ',');)
    if (!item.empty()) out.push_back(item);
  return out;
}

// The game's source folders, as the build lists them.
inline const std::vector<std::string> kGameDirs = splitList(KORVANITH_GAME_DIRS);

// The data tables: the table files at the top of data/.
inline std::vector<std::filesystem::path> dataTableFiles() {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(dataRoot() / "data"))
    if (entry.is_regular_file() && entry.path().extension() == ".txt") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

// The column tables that name sprites and objects: the regular enemies'.
inline std::vector<std::filesystem::path> namingColumnTableFiles() {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(dataRoot() / "data" / "enemies"))
    if (entry.is_regular_file() && entry.path().extension() == ".txt") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

// Names in string literals of the game's sources, and in the fields of its
// data tables (a field "room=NAME" names NAME), that match `pattern`, each
// with the first place ("file:line") that names it.
inline std::map<std::string, std::string> namesInSources(const std::string& pattern) {
  std::map<std::string, std::string> found;
  const std::regex whole(pattern);
  std::vector<std::filesystem::path> tableFiles = dataTableFiles();
  for (const auto& path : namingColumnTableFiles()) tableFiles.push_back(path);
  for (const auto& path : tableFiles) {
    std::string text;
    if (!engine::readWholeFile(path, text)) continue;
    const engine::TableFile table = engine::parseTableText(text, path.string());
    for (const engine::TableRow& row : table.rows) {
      for (const std::string& field : row.fields) {
        const std::string name = field.substr(field.find('=') == std::string::npos ? 0 : field.find('=') + 1);
        if (std::regex_match(name, whole)) found.emplace(name, path.string() + ":" + std::to_string(row.line));
      }
    }
  }
  const std::regex literal("\"(" + pattern + ")\"");
  for (const std::string& dir : kGameDirs) {
    const auto root = dataRoot() / dir;
    if (!std::filesystem::exists(root)) continue;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
      const auto ext = entry.path().extension();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".hpp" && ext != ".h")) continue;
      std::string text;
      if (!engine::readWholeFile(entry.path(), text)) continue;
      int line = 1;
      auto lineStart = text.cbegin();
      for (std::sregex_iterator it(text.cbegin(), text.cend(), literal), end; it != end; ++it) {
        const auto at = text.cbegin() + it->position(0);
        line += static_cast<int>(std::count(lineStart, at, '\n'));
        lineStart = at;
        found.emplace((*it)[1].str(), entry.path().string() + ":" + std::to_string(line));
      }
    }
  }
  return found;
}

}  // namespace korvanith::content_test
