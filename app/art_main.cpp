// The build's art step: draws the placeholder sprite sheets of a manifest.
//   korvanith_art MANIFEST OUTDIR
#include <cstdio>

#include "engine/assets/art/art_generator.hpp"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s MANIFEST OUTDIR\n", argv[0]);
    return 2;
  }
  const engine::art::GenerateResult r = engine::art::generateSheets(argv[1], argv[2]);
  for (const auto& w : r.warnings) std::fprintf(stderr, "art: warning: %s\n", w.c_str());
  for (const auto& e : r.errors) std::fprintf(stderr, "art: error: %s\n", e.c_str());
  std::printf("art: %d sheets drawn, %d unchanged, %d removed, in %s\n", r.written, r.unchanged, r.removed, argv[2]);
  return r.ok() ? 0 : 1;
}
