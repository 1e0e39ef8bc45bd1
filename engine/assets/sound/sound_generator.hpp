#pragma once
// The build's sound step: an Ogg Vorbis file for every sound effect
// (snd/NAME.ogg) and every song (mus/FILE) of the manifest, written into one
// folder. Files of entries that have left the manifest are removed; other
// files are left alone.
#include <filesystem>

#include "engine/assets/generate_result.hpp"

namespace engine::sound {

using SoundGenerateResult = assets::GenerateResult;

SoundGenerateResult generateSounds(const std::filesystem::path& manifest, const std::filesystem::path& outDir);

}  // namespace engine::sound
