#pragma once
// A file read whole into memory, for the data files the game loads at start
// and the tools that check them.
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The file's bytes; nothing when it cannot be opened or its read fails.
std::optional<std::string> readWholeFile(const std::filesystem::path& path);
// The same into `text`; false (and `text` untouched) when it cannot be read.
bool readWholeFile(const std::filesystem::path& path, std::string& text);

}  // namespace engine
