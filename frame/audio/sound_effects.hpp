#pragma once
// The game's sound scripts over the runtime's audio model. Each takes a
// sound, a stream or a playing instance (see SoundRef) and does nothing with
// nothing; the ones that start a sound give the playing instance as a
// number, 0 when nothing plays.
#include "frame/audio/sound_ref.hpp"

namespace korvanith {

// Effects give way to music when the voices run out, never the other way.
inline constexpr double kSoundPriority = 50;
inline constexpr double kMusicPriority = 90;

double snd_play(const SoundRef& sound);  // once, at priority 50
double snd_loop(const SoundRef& sound);  // looping, at priority 50
void snd_stop(const SoundRef& sound);
void snd_stop_all();
bool snd_is_playing(const SoundRef& sound);
// 1 is normal.
void snd_pitch(const SoundRef& sound, double pitch);
// Fades the gain to `gain` over `frames` frames; 0 frames sets it at once.
void snd_volume(const SoundRef& sound, double gain, double frames);
// The same with `gain` times the music volume `flag[16]`.
void mus_volume(const SoundRef& sound, double gain, double frames);
// On the consoles the gain is set to 0 at once before pausing, and to 1 (not
// the music volume) at once before resuming; elsewhere it is left alone.
void snd_pause(const SoundRef& sound);
void snd_resume(const SoundRef& sound);
// Moves a playing instance to `seconds` from the start of its sound.
void snd_seek(const SoundRef& sound, double seconds);

// Plays at a priority; the music scripts share it. A stream's voice is
// recorded with the stream's holder, so that pausing the stream reaches it.
double audio_play_at(const SoundRef& sound, double priority, bool loop);

}  // namespace korvanith
