#include "engine/assets/art/art_generator.hpp"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <system_error>

#include "engine/assets/art/art_draw.hpp"
#include "engine/assets/art/png_writer.hpp"
#include "engine/assets/art/wide_letters.hpp"
#include "engine/files/json_text.hpp"

namespace engine::art {

namespace fs = std::filesystem;

namespace {

bool readAll(const fs::path& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  text = s.str();
  return true;
}

// Writes beside the target and renames over it, so a build that stops half
// way never leaves a cut sheet for the game to read.
bool writeReplacing(const fs::path& target, const std::string& bytes) {
  fs::path temp = target;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) return false;
  }
  std::error_code ec;
  fs::rename(temp, target, ec);
  return !ec;
}

}  // namespace

GenerateResult generateSheets(const fs::path& manifest, const fs::path& outDir) {
  GenerateResult result;
  std::string text;
  if (!readAll(manifest, text)) {
    result.errors.push_back(manifest.string() + ": cannot be read");
    return result;
  }
  const nlohmann::json doc = engine::parseJsonDocument(text, manifest.string());
  if (doc.is_discarded()) {
    result.errors.push_back(manifest.string() + ": not valid JSON");
    return result;
  }
  std::vector<std::string> problems;
  const ArtManifest art = readArtManifest(doc, problems);
  for (const auto& p : problems) result.warnings.push_back(manifest.string() + ": " + p);

  std::error_code ec;
  fs::create_directories(outDir, ec);
  if (ec) {
    result.errors.push_back(outDir.string() + ": cannot be made: " + ec.message());
    return result;
  }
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
    names.insert(e.name + ".png");
    const std::string png = encodePng(drawSheet(e, art.palette));
    const fs::path target = outDir / (e.name + ".png");
    std::string old;
    if (readAll(target, old) && old == png) {
      ++result.unchanged;
      continue;
    }
    if (writeReplacing(target, png)) ++result.written;
    else result.errors.push_back(target.string() + ": cannot be written");
  }
  for (const auto& entry : fs::directory_iterator(outDir, ec)) {
    const std::string file = entry.path().filename().string();
    if (entry.path().extension() != ".png" || names.count(file)) continue;
    if (fs::remove(entry.path(), ec)) ++result.removed;
  }
  return result;
}

}  // namespace engine::art
