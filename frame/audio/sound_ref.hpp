#pragma once
// What the audio scripts take: a sound by name or by number, a music stream,
// or a playing instance. The game keeps these in its number globals
// (`currentsong`, `batmusic`) and in instance fields, so each one is also a
// single number, in ranges that never overlap:
//   0, negatives, fractions and anything else unlisted: nothing;
//   1 up to kStreamBase: the sound at bank index (number - 1);
//   kStreamBase + id: a music stream;
//   kVoiceBase + id: a playing instance.
// Every script does nothing with nothing. Sounds start at 1 so that a fresh
// game's `currentsong[1]` (0) can never stop or pause a sound effect.
#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/audio/audio_ids.hpp"

namespace engine {
class Audio;
}

namespace korvanith {

class SoundRef {
 public:
  enum class Kind { None, Sound, Stream, Voice };

  static constexpr double kStreamBase = 1e6;
  static constexpr double kVoiceBase = 1e9;

  SoundRef() = default;
  // Any number, as the globals hold it.
  template <class T>
    requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>)
  SoundRef(T number) : SoundRef(fromReal(static_cast<double>(number))) {}
  // A sound by its name in the sound manifest; an unknown name is logged once
  // and plays as half a second of silence (the sound bank's placeholder).
  SoundRef(const char* name);
  SoundRef(const std::string& name);
  SoundRef(engine::VoiceId voice);
  SoundRef(engine::StreamId stream);
  static SoundRef sound(int bankIndex);

  Kind kind() const { return kind_; }
  bool none() const { return kind_ == Kind::None; }
  int soundIndex() const { return kind_ == Kind::Sound ? static_cast<int>(value_) : -1; }
  engine::StreamId stream() const { return kind_ == Kind::Stream ? engine::StreamId{value_} : engine::StreamId{}; }
  engine::VoiceId voice() const { return kind_ == Kind::Voice ? engine::VoiceId{value_} : engine::VoiceId{}; }

  // The number to keep in a global; 0 for nothing.
  double real() const;

  friend bool operator==(const SoundRef&, const SoundRef&) = default;

 private:
  SoundRef(Kind kind, std::int64_t value) : kind_(kind), value_(value) {}
  static SoundRef fromReal(double number);

  Kind kind_ = Kind::None;
  std::int64_t value_ = -1;
};

// The number of a sound by name, for code that keeps a sound in a field.
double snd_asset(const std::string& name);

// The running game's audio model, or null outside a game or without one.
engine::Audio* gameAudio();

}  // namespace korvanith
