#pragma once
// The build's art step: a PNG sheet for every sprite of the manifest, drawn
// by role, written as NAME.png into one folder. Sheets of sprites that have
// left the manifest are removed; other files are left alone.
#include <filesystem>

#include "engine/assets/generate_result.hpp"

namespace engine::art {

using GenerateResult = assets::GenerateResult;

GenerateResult generateSheets(const std::filesystem::path& manifest, const std::filesystem::path& outDir);

}  // namespace engine::art
