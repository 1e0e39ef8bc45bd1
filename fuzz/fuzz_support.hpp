#pragma once
// What every fuzz target shares: the input as text, the log kept quiet, and
// a check that stops the run (so libFuzzer keeps the input) when a reader
// breaks one of its own promises.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/core/log.hpp"

namespace fuzz {

inline std::string text(const uint8_t* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

inline void quiet() {
  static const bool once = [] {
    engine::setLogQuiet(true);
    return true;
  }();
  (void)once;
}

// A folder of this run for the files one input makes: in memory where the
// system has such a folder, since a target writes files for every input.
// The target removes it after each input (nothing runs at the run's end).
inline const std::filesystem::path& scratchFolder() {
  static const std::filesystem::path folder = [] {
    std::error_code ec;
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : std::filesystem::temp_directory_path();
    return base / ("korvanith-fuzz-" + std::to_string(::getpid()));
  }();
  return folder;
}

inline void check(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "fuzz: %s\n", what);
  std::abort();
}

}  // namespace fuzz
