#pragma once
// The build's art step: a PNG sheet for every sprite of the manifest, drawn
// by role, written as NAME.png into one folder. Sheets of sprites that have
// left the manifest are removed; other files are left alone.
#include <filesystem>
#include <string>
#include <vector>

namespace engine::art {

struct GenerateResult {
  int written = 0;    // sheets whose bytes changed (or were new)
  int unchanged = 0;  // sheets already there with the same bytes
  int removed = 0;
  std::vector<std::string> warnings;  // manifest problems: the sheet is still drawn
  std::vector<std::string> errors;    // what could not be read or written
  bool ok() const { return errors.empty(); }
};

GenerateResult generateSheets(const std::filesystem::path& manifest, const std::filesystem::path& outDir);

}  // namespace engine::art
