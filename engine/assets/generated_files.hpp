#pragma once
// What the build's asset steps (the art and the sound) share: reading their
// manifest, writing a made file only when its bytes changed, and removing
// the files of entries that have left the manifest.
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/generate_result.hpp"

namespace engine::assets {

// The manifest parsed; a discarded value when it cannot be read or is not
// valid JSON, the reason added to `errors`.
nlohmann::json readManifestDocument(const std::filesystem::path& manifest, std::vector<std::string>& errors);

// Whether each folder is there or could be made; the first that cannot be
// made is added to `errors`.
bool makeFolders(const std::vector<std::filesystem::path>& folders, std::vector<std::string>& errors);

// Writes `bytes` as `target` unless the file already holds them. The bytes
// go beside the target and are renamed over it, so a build that stops half
// way never leaves a cut file for the game to read.
WriteOutcome writeIfChanged(const std::filesystem::path& target, const std::string& bytes);

// Removes the files of `folder` with `extension` (".png") whose names are
// not in `keep`; gives how many were removed.
int removeStaleFiles(const std::filesystem::path& folder, std::string_view extension,
                     const std::set<std::string>& keep);

}  // namespace engine::assets
