// The build's sound step: makes the placeholder sound effects and songs of a
// manifest.
//   korvanith_sound MANIFEST OUTDIR
#include <cstdio>

#include "engine/assets/sound/sound_generator.hpp"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s MANIFEST OUTDIR\n", argv[0]);
    return 2;
  }
  const engine::sound::SoundGenerateResult r = engine::sound::generateSounds(argv[1], argv[2]);
  for (const auto& w : r.warnings) std::fprintf(stderr, "sound: warning: %s\n", w.c_str());
  for (const auto& e : r.errors) std::fprintf(stderr, "sound: error: %s\n", e.c_str());
  std::printf("sound: %d files made, %d unchanged, %d removed, in %s\n", r.written, r.unchanged, r.removed, argv[2]);
  return r.ok() ? 0 : 1;
}
