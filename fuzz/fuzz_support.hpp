#pragma once
// What every fuzz target shares: the input as text, the log kept quiet, and
// a check that stops the run (so libFuzzer keeps the input) when a reader
// breaks one of its own promises.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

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

inline void check(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "fuzz: %s\n", what);
  std::abort();
}

}  // namespace fuzz
