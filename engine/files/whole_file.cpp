/*
 * Reads a file whole, in binary so no line ending is changed, by pouring its stream buffer into a
 * string.
 */
#include "engine/files/whole_file.hpp"

#include <fstream>
#include <sstream>

namespace engine {

std::optional<std::string> readWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  // An empty file gives an empty string, not nothing: the failbit for inserting no characters
  // lands on `text`, not `in`.
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(text).str();
}

bool readWholeFile(const std::filesystem::path& path, std::string& text) {
  std::optional<std::string> bytes = readWholeFile(path);
  if (!bytes) return false;
  text = std::move(*bytes);
  return true;
}

}  // namespace engine
