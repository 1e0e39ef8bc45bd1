/*
 * Builds sound references from names, ids and plain numbers, and turns them back into the one
 * number a global can hold. Names are looked up in the running game's sound bank, numbers are
 * sorted by range, and real() undoes fromReal(). Input that fits no range ends as the empty
 * reference, not as an error.
 */
#include "frame/audio/sound_ref.hpp"

#include <cmath>

#include "engine/audio/audio.hpp"
#include "engine/core/log.hpp"
#include "engine/game.hpp"

namespace korvanith {
namespace {

// Doubles hold every whole number up to 2^53 exactly; beyond it ids would
// blur into one another.
constexpr double kLargestExact = 9007199254740992.0;

// A name resolved while there is no audio model gives the empty reference, and that reference
// stays empty after the audio model appears.
SoundRef byName(const std::string& name) {
  if (name.empty()) {
    engine::logOnce("snd-empty-name", "audio: a sound was asked for without a name; nothing plays");
    return {};
  }
  engine::Audio* audio = gameAudio();
  if (!audio) return {};
  return SoundRef::sound(audio->bank().find(name));
}

}  // namespace

// A null pointer is turned into an empty name first, since building a std::string from null is
// undefined.
SoundRef::SoundRef(const char* name) : SoundRef(byName(name ? std::string(name) : std::string())) {}
SoundRef::SoundRef(const std::string& name) : SoundRef(byName(name)) {}

SoundRef::SoundRef(engine::VoiceId voice)
    : kind_(voice.valid() ? Kind::Voice : Kind::None), value_(voice.valid() ? voice.value : -1) {}

SoundRef::SoundRef(engine::StreamId stream)
    : kind_(stream.valid() ? Kind::Stream : Kind::None), value_(stream.valid() ? stream.value : -1) {}

SoundRef SoundRef::sound(int bankIndex) {
  if (bankIndex < 0) return {};
  return SoundRef(Kind::Sound, bankIndex);
}

// 7 becomes bank index 6, 1000003 becomes stream 3 and 1000000002 becomes voice 2. The checks come
// before the casts because converting NaN or an out-of-range double to an integer is undefined.
SoundRef SoundRef::fromReal(double number) {
  if (!std::isfinite(number) || number < 1 || number > kLargestExact || std::floor(number) != number) return {};
  if (number < kStreamBase) return SoundRef(Kind::Sound, static_cast<std::int64_t>(number) - 1);
  if (number < kVoiceBase) return SoundRef(Kind::Stream, static_cast<std::int64_t>(number - kStreamBase));
  return SoundRef(Kind::Voice, static_cast<std::int64_t>(number - kVoiceBase));
}

double SoundRef::real() const {
  switch (kind_) {
    case Kind::Sound: return static_cast<double>(value_) + 1;
    case Kind::Stream: return kStreamBase + static_cast<double>(value_);
    case Kind::Voice: return kVoiceBase + static_cast<double>(value_);
    case Kind::None: break;
  }
  return 0;
}

double snd_asset(const std::string& name) { return SoundRef(name).real(); }

engine::Audio* gameAudio() {
  if (!engine::Game::hasCurrent()) return nullptr;
  return engine::Game::current().audio();
}

}  // namespace korvanith
