/*
 * Plays, stops, pauses and adjusts sounds through the engine's audio. Each call takes a `SoundRef`
 * and picks the engine call by its kind: a sound, a stream or one playing voice. An empty
 * reference does nothing, and without an audio engine the calls return quietly, with 0 or false
 * where a result is due. Playing gives the new voice as a number, which callers can hand back to
 * the other functions to reach that one instance.
 */
#include "frame/audio/sound_effects.hpp"
#include "frame/state/flags.hpp"

#include <functional>

#include "engine/audio/audio.hpp"
#include "engine/core/log.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/platform/platform.hpp"
#include "frame/state/game_state.hpp"
#include "frame/audio/music_holder.hpp"
#include "frame/audio/sound_fade.hpp"

namespace korvanith {
namespace {

using Kind = SoundRef::Kind;

// The Switch and the PlayStations; Android and the desktop are not.
bool onConsole() {
  // `current()` is asked for only once a game is known to exist; with no game or no platform the
  // answer is false, and pausing leaves the gain alone.
  if (!engine::Game::hasCurrent()) return false;
  const engine::Platform* p = engine::Game::current().platform();
  return p && engine::isConsole(p->kind());
}

// Despite the name, `ms` is passed on, so this also serves fades; pausing and resuming pass 0.
void setGainNow(engine::Audio& audio, const SoundRef& sound, double gain, double ms) {
  switch (sound.kind()) {
    case Kind::Sound: audio.setGain(sound.soundIndex(), gain, ms); break;
    case Kind::Stream: audio.setGain(sound.stream(), gain, ms); break;
    case Kind::Voice: audio.setGain(sound.voice(), gain, ms); break;
    case Kind::None: break;
  }
}

}  // namespace

// A voice is resolved to what it plays, and the function then calls itself with that. The copy
// takes the priority and loop given here, not those the voice was started with.
double audio_play_at(const SoundRef& sound, double priority, bool loop) {
  engine::Audio* audio = gameAudio();
  if (!audio) return 0;
  switch (sound.kind()) {
    case Kind::Sound: return SoundRef(audio->play(sound.soundIndex(), priority, loop)).real();
    case Kind::Stream: return SoundRef(audio->play(sound.stream(), priority, loop)).real();
    case Kind::Voice: {
      // A playing instance plays its sound (or stream) once more.
      const int of = audio->soundOf(sound.voice());
      // A negative index means the voice has no known sound effect, so its stream is tried next.
      if (of >= 0) return audio_play_at(SoundRef::sound(of), priority, loop);
      const engine::StreamId stream = audio->streamOf(sound.voice());
      if (stream.valid()) return audio_play_at(SoundRef(stream), priority, loop);
      engine::logOnce("snd-play-unknown-voice",
                      "audio: asked to play a sound instance whose sound is unknown (it has ended); nothing plays");
      return 0;
    }
    case Kind::None: break;
  }
  return 0;
}

double snd_play(const SoundRef& sound) { return audio_play_at(sound, kSoundPriority, false); }
double snd_loop(const SoundRef& sound) { return audio_play_at(sound, kSoundPriority, true); }

void snd_stop(const SoundRef& sound) {
  engine::Audio* audio = gameAudio();
  if (!audio) return;
  switch (sound.kind()) {
    case Kind::Sound: audio->stop(sound.soundIndex()); break;
    case Kind::Stream: audio->stop(sound.stream()); break;
    case Kind::Voice: audio->stop(sound.voice()); break;
    case Kind::None: break;
  }
}

void snd_stop_all() {
  if (engine::Audio* audio = gameAudio()) audio->stopAll();
}

bool snd_is_playing(const SoundRef& sound) {
  engine::Audio* audio = gameAudio();
  if (!audio) return false;
  switch (sound.kind()) {
    case Kind::Sound: return audio->isPlaying(sound.soundIndex());
    case Kind::Stream: return audio->isPlaying(sound.stream());
    case Kind::Voice: return audio->isPlaying(sound.voice());
    case Kind::None: break;
  }
  return false;
}

void snd_pitch(const SoundRef& sound, double pitch) {
  engine::Audio* audio = gameAudio();
  if (!audio) return;
  switch (sound.kind()) {
    case Kind::Sound: audio->setPitch(sound.soundIndex(), pitch); break;
    case Kind::Stream: audio->setPitch(sound.stream(), pitch); break;
    case Kind::Voice: audio->setPitch(sound.voice(), pitch); break;
    case Kind::None: break;
  }
}

// `frames` is a length in game frames, while the engine takes milliseconds, hence the conversion
// before the call.
void snd_volume(const SoundRef& sound, double gain, double frames) {
  if (engine::Audio* audio = gameAudio()) setGainNow(*audio, sound, gain, fadeMilliseconds(frames));
}

// The music volume is multiplied in once, at the call: a gain of 0.5 with the flag at 0.6 asks for
// 0.3. A later change of the flag does not alter a gain already set, so the caller must call
// again.
void mus_volume(const SoundRef& sound, double gain, double frames) {
  snd_volume(sound, gain * global().flag[flags::kMusicVolume], frames);
}

void snd_pause(const SoundRef& sound) {
  engine::Audio* audio = gameAudio();
  if (!audio) return;
  // On the consoles a voice is silenced before it is paused; resuming gives
  // it full gain back.
  if (onConsole()) setGainNow(*audio, sound, 0, 0);
  switch (sound.kind()) {
    case Kind::Sound: audio->pause(sound.soundIndex()); break;
    case Kind::Stream: audio->pause(sound.stream()); break;
    case Kind::Voice: audio->pause(sound.voice()); break;
    case Kind::None: break;
  }
}

void snd_resume(const SoundRef& sound) {
  engine::Audio* audio = gameAudio();
  if (!audio) return;
  // Comes before the resume, so that the voice is no longer silenced when it starts to run again.
  // Off the consoles the pause did not touch the gain, and neither does this.
  if (onConsole()) setGainNow(*audio, sound, 1, 0);
  switch (sound.kind()) {
    case Kind::Sound: audio->resume(sound.soundIndex()); break;
    case Kind::Stream: audio->resume(sound.stream()); break;
    case Kind::Voice: audio->resume(sound.voice()); break;
    case Kind::None: break;
  }
}

// A position belongs to one playing instance, so a sound or stream reference is ignored; pass the
// number that playing it returned.
void snd_seek(const SoundRef& sound, double seconds) {
  engine::Audio* audio = gameAudio();
  if (audio && sound.kind() == Kind::Voice) audio->seek(sound.voice(), seconds);
}

}  // namespace korvanith
