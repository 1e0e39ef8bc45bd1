/*
 * Reads a manifest, prepares folders and keeps the made files in step with it. Problems are
 * reported through error lists, outcomes and counts. writeIfChanged compares first and hands over
 * to writeReplacing only when the bytes differ; its outcome is what GenerateResult::count tallies.
 */
#include "engine/assets/generated_files.hpp"

#include <fstream>
#include <system_error>

#include "engine/files/json_text.hpp"
#include "engine/files/whole_file.hpp"

namespace engine::assets {

namespace fs = std::filesystem;

namespace {

bool writeReplacing(const fs::path& target, const std::string& bytes) {
  fs::path temp = target;
  temp += ".tmp";
  {
    // The block closes the stream before the rename below, which would otherwise act on a file
    // still open.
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

void GenerateResult::count(WriteOutcome outcome, const fs::path& file, std::string_view failure) {
  switch (outcome) {
    case WriteOutcome::Written:
      ++written;
      break;
    case WriteOutcome::Unchanged:
      ++unchanged;
      break;
    case WriteOutcome::Failed:
      errors.push_back(file.string() + ": " + std::string(failure));
      break;
  }
}

nlohmann::json readManifestDocument(const fs::path& manifest, std::vector<std::string>& errors) {
  std::string text;
  if (!readWholeFile(manifest, text)) {
    errors.push_back(manifest.string() + ": cannot be read");
    return nlohmann::json::value_t::discarded;
  }
  nlohmann::json doc = engine::parseJsonDocument(text, manifest.string());
  if (doc.is_discarded()) errors.push_back(manifest.string() + ": not valid JSON");
  return doc;
}

bool makeFolders(const std::vector<fs::path>& folders, std::vector<std::string>& errors) {
  for (const fs::path& folder : folders) {
    // A folder that already exists leaves ec empty, so only a real failure stops the loop.
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
      errors.push_back(folder.string() + ": cannot be made: " + ec.message());
      return false;
    }
  }
  return true;
}

WriteOutcome writeIfChanged(const fs::path& target, const std::string& bytes) {
  std::string old;
  // A target that cannot be read, such as one not made yet, counts as changed and is written.
  if (readWholeFile(target, old) && old == bytes) return WriteOutcome::Unchanged;
  return writeReplacing(target, bytes) ? WriteOutcome::Written : WriteOutcome::Failed;
}

int removeStaleFiles(const fs::path& folder, std::string_view extension, const std::set<std::string>& keep) {
  int removed = 0;
  std::error_code ec;
  // With ec given, a folder that cannot be opened yields no entries and the result is 0.
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    const std::string file = entry.path().filename().string();
    // The extension is compared with its dot, and keep holds whole file names, extension included.
    if (entry.path().extension() != extension || keep.count(file)) continue;
    if (fs::remove(entry.path(), ec)) ++removed;
  }
  return removed;
}

}  // namespace engine::assets
