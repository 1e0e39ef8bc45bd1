#pragma once
// The build's sound step: an Ogg Vorbis file for every sound effect
// (snd/NAME.ogg) and every song (mus/FILE) of the manifest, written into one
// folder. Files of entries that have left the manifest are removed; other
// files are left alone.
#include <filesystem>
#include <string>
#include <vector>

namespace engine::sound {

struct SoundGenerateResult {
  int written = 0;    // files whose bytes changed (or were new)
  int unchanged = 0;  // files already there with the same bytes
  int removed = 0;
  std::vector<std::string> warnings;  // manifest problems: a file is still made where it can be
  std::vector<std::string> errors;    // what could not be read, made or written
  bool ok() const { return errors.empty(); }
};

SoundGenerateResult generateSounds(const std::filesystem::path& manifest, const std::filesystem::path& outDir);

}  // namespace engine::sound
