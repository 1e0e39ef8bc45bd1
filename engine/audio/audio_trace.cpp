// What the audio model tells the trace: voices started and stopped, gains
// and pitches set (see engine/trace/trace.hpp).
#include "engine/audio/audio.hpp"
#include "engine/trace/trace.hpp"

namespace engine {

// `source` is a bank index for a sound but a key of `streams_` for a stream, so `isStream` must
// match it. A stream no longer in the map gives an empty name.
std::string Audio::sourceName(bool isStream, std::int64_t source) const {
  if (!isStream) return bank_.info(static_cast<int>(source)).name;
  auto it = streams_.find(source);
  return it == streams_.end() ? std::string() : it->second.name;
}

// Reports the target gains, so a fade under way does not show: voice 0.5 times source 0.8 gives
// 0.4. Only a stream's "play" carries a length; others pass -1.
void Audio::traceVoice(Trace& trace, const char* action, const Voice& v) const {
  const SourceSettings* s = settingsOf(v);
  const double gain = v.gain.target() * (s ? s->gain.target() : 1.0);
  const bool song = v.isStream && std::string_view(action) == "play";
  trace.sound(action, sourceName(v.isStream, v.source), v.isStream, effectivePitchOf(v), gain, 0, song ? v.length : -1);
}

void Audio::traceGain(Trace& trace, bool isStream, std::int64_t source, const GainFade& now, double pitch,
                      double gain, double fadeMs) const {
  const bool fades = fadeMs > 0;
  // Both are compared because a fade already heading for `gain` has that target but not yet that
  // value, and cutting it short is a change.
  if (!fades && now.target() == gain && now.value() == gain) return;
  trace.sound("gain", sourceName(isStream, source), isStream, pitch, gain, fades ? fadeMs : 0);
}

void Audio::tracePitch(Trace& trace, bool isStream, std::int64_t source, double before, double pitch,
                       double gain) const {
  if (before == pitch) return;
  trace.sound("pitch", sourceName(isStream, source), isStream, pitch, gain);
}

}  // namespace engine
