/*
 * Tries OpenAL only on request; an empty pointer falls through to silence.
 */
#include "engine/audio/audio_backend.hpp"

namespace engine {

std::unique_ptr<AudioBackend> makeAudioBackend(bool wantReal) {
  if (wantReal) {
    if (auto real = makeOpenAlBackend()) return real;
  }
  return makeNullBackend();
}

}  // namespace engine
