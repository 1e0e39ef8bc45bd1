#pragma once
// Writes a whole file so that a crash leaves either the old file or the new
// one, never half of either: a temporary file beside it, flushed to the
// disk, then renamed over it.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// On failure `error` says why and the old file is untouched.
bool writeFileAtomically(const std::filesystem::path& file, std::string_view bytes, std::string& error);

}  // namespace engine
