#pragma once
// Handles of the audio model. Sounds are plain indices of the sound bank;
// voices and streams get their own types so that an overload taking a voice
// can never be handed a sound by mistake.
#include <cstdint>

namespace engine {

// A playing instance of a sound or stream. Ids grow and are never reused, so
// an id kept after its voice ended refers to nothing, and every operation on
// it does nothing.
struct VoiceId {
  std::int64_t value = -1;
  constexpr VoiceId() = default;
  constexpr explicit VoiceId(std::int64_t v) : value(v) {}
  constexpr bool valid() const { return value >= 0; }
  friend constexpr bool operator==(VoiceId, VoiceId) = default;
  friend constexpr auto operator<=>(VoiceId, VoiceId) = default;
};

// An opened music stream. Like voice ids, stream ids are never reused.
struct StreamId {
  std::int64_t value = -1;
  constexpr StreamId() = default;
  constexpr explicit StreamId(std::int64_t v) : value(v) {}
  constexpr bool valid() const { return value >= 0; }
  friend constexpr bool operator==(StreamId, StreamId) = default;
  friend constexpr auto operator<=>(StreamId, StreamId) = default;
};

}  // namespace engine
