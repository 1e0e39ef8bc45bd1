/*
 * Reads the manifest, draws a sheet for each usable entry and clears out sheets whose names are
 * gone. Problems inside the manifest become warnings and the work goes on; an unreadable document
 * or a folder that can't be made ends it early, before anything is removed.
 */
#include "engine/assets/art/art_generator.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/assets/art/art_draw.hpp"
#include "engine/assets/art/png_writer.hpp"
#include "engine/assets/art/wide_letters.hpp"
#include "engine/assets/generated_files.hpp"

namespace engine::art {

namespace fs = std::filesystem;

GenerateResult generateSheets(const fs::path& manifest, const fs::path& outDir) {
  GenerateResult result;
  const nlohmann::json doc = assets::readManifestDocument(manifest, result.errors);
  if (doc.is_discarded()) return result;
  std::vector<std::string> problems;
  const ArtManifest art = readArtManifest(doc, problems);
  for (const auto& p : problems) result.warnings.push_back(manifest.string() + ": " + p);

  if (!assets::makeFolders({outDir}, result.errors)) return result;
  // Any byte from 0x80 up counts, which in UTF-8 means any character outside ASCII.
  bool japanese = false;
  for (const ArtEntry& e : art.entries)
    for (const std::string& t : e.texts)
      japanese =
          japanese || std::any_of(t.begin(), t.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
  if (japanese && !wideLettersReady())
    result.warnings.push_back(std::string("no Japanese font at ") + kWideFontPath +
                              " (fonts-misaki); Japanese words are drawn as boxes");
  std::set<std::string> names;
  for (const ArtEntry& e : art.entries) {
    // Names become file names: keep to the manifest's own kind of name.
    if (e.name.empty() || e.name.find_first_of("/\\.") != std::string::npos) {
      result.warnings.push_back(manifest.string() + ": " + e.name + ": not a sprite name; skipped");
      continue;
    }
    // Noted before the write, so a sheet that fails to be written keeps its older file:
    // removeStaleFiles gets its name among those to keep.
    names.insert(e.name + ".png");
    const std::string png = encodePng(drawSheet(e, art.palette));
    const fs::path target = outDir / (e.name + ".png");
    result.count(assets::writeIfChanged(target, png), target, "cannot be written");
  }
  result.removed = assets::removeStaleFiles(outDir, ".png", names);
  return result;
}

}  // namespace engine::art
