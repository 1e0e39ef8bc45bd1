#pragma once
// Mono samples as the bytes of an Ogg Vorbis file. The same samples, title
// and serial number always give the same bytes: the encoder has no clock
// and no randomness of its own.
#include <cstdint>
#include <string>

#include "engine/assets/sound/synth.hpp"

namespace engine::sound {

// Empty on failure (the encoder refused the settings).
std::string encodeVorbis(const Samples& samples, int rate, uint32_t serial, const std::string& title);

// The largest sample, in size, that the file's bytes decode to (1 is full
// scale); 0 for bytes that do not decode.
double decodedPeak(const std::string& bytes);

}  // namespace engine::sound
