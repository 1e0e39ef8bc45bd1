#pragma once
// The audio model: every voice that plays, with its sound, priority, gain and
// fade, pitch, loop, position and pause. It is the single truth about what is
// heard; a backend mirrors it on a device (or, headless, does nothing), and
// tests read it directly.
//
// Time moves only through `update(seconds)`, called once per frame with the
// frame's length, so fades, positions and the ends of voices fall on the same
// frames in every run, with or without a sound device.
//
// Rules:
// - A voice's effective gain is its own gain x its sound's (or stream's) gain
//   x its audio group's gain x the master gain. Its rate is its own pitch x
//   its sound's pitch; pitch 1 is normal speed, 0 stands still.
// - A non-looping voice ends on the update where its position reaches the
//   sound's length; a looping one wraps and never ends.
// - A paused voice is frozen: neither its position nor its fade moves. It is
//   still playing (it exists) until stopped.
// - At most `voiceLimit()` voices exist. When all are taken, a new voice takes
//   the place of the lowest-priority voice (the oldest among equals) if its
//   own priority is at least as high; otherwise it is not played and `play`
//   gives an invalid id.
// - Sound gain and pitch set on a sound or stream apply to its voices playing
//   now and to those started later.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.hpp"
#include "engine/audio/audio_ids.hpp"
#include "engine/audio/gain_fade.hpp"
#include "engine/audio/sound_bank.hpp"

namespace engine {

class Trace;

class Audio {
 public:
  static constexpr int kDefaultVoiceLimit = 128;

  // Without a backend the model plays through the null backend.
  explicit Audio(std::unique_ptr<AudioBackend> backend = nullptr);
  ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  SoundBank& bank() { return bank_; }
  const SoundBank& bank() const { return bank_; }

  // Takes effect for the next voice played; voices already playing stay.
  void setVoiceLimit(int limit);
  int voiceLimit() const { return voiceLimit_; }

  // Playing. An invalid sound or closed stream gives an invalid id.
  VoiceId play(int sound, double priority, bool loop);
  VoiceId play(StreamId stream, double priority, bool loop);

  void stop(VoiceId voice);
  void stop(int sound);  // every voice of the sound
  void stop(StreamId stream);
  void stopAll();

  bool isPlaying(VoiceId voice) const;
  bool isPlaying(int sound) const;  // any voice of the sound
  bool isPlaying(StreamId stream) const;

  // Gain, fading linearly from the present value over `fadeMs` (0: at once).
  void setGain(VoiceId voice, double gain, double fadeMs);
  void setGain(int sound, double gain, double fadeMs);
  void setGain(StreamId stream, double gain, double fadeMs);
  double gain(VoiceId voice) const;  // the voice's own gain, 0 for nothing
  double gain(int sound) const;
  double gain(StreamId stream) const;
  double effectiveGain(VoiceId voice) const;

  void setPitch(VoiceId voice, double pitch);
  void setPitch(int sound, double pitch);
  void setPitch(StreamId stream, double pitch);
  double pitch(VoiceId voice) const;  // the voice's own pitch, 1 for nothing
  double pitch(int sound) const;
  double pitch(StreamId stream) const;
  double effectivePitch(VoiceId voice) const;

  void pause(VoiceId voice);
  void resume(VoiceId voice);
  void pause(int sound);
  void resume(int sound);
  void pause(StreamId stream);
  void resume(StreamId stream);
  void pauseAll();
  void resumeAll();
  bool isPaused(VoiceId voice) const;

  void setMasterGain(double gain);
  double masterGain() const { return masterGain_; }

  // Seconds from the start of the sound; 0 for nothing.
  double position(VoiceId voice) const;
  // Clamped to the sound (wrapped for a looping voice). A non-looping voice
  // moved to its end ends on the next update.
  void seek(VoiceId voice, double seconds);
  double length(int sound) const;
  double length(StreamId stream) const;
  // The sound a voice plays, or -1 (for a stream or nothing).
  int soundOf(VoiceId voice) const;
  // The stream a voice plays, or an invalid id for a sound's voice or an ended one.
  StreamId streamOf(VoiceId voice) const;

  // Audio groups. A group asked for reports loaded from the next update on,
  // as a background load would.
  void loadGroup(int group);
  bool groupLoaded(int group) const;
  void setGroupGain(int group, double gain, double fadeMs);
  double groupGain(int group) const;

  // Music. A missing or unreadable file still gives a valid stream: silence
  // of length 0, which plays forever when looped and ends at once otherwise.
  // The file is logged once per path. `path` is opened as given: the caller
  // decides where music lives.
  StreamId openStream(const std::string& path);
  // The same, with a file to use instead when `path` is missing (silently)
  // or cannot be read (logged once): the build's placeholder of the song.
  StreamId openStream(const std::string& path, const std::string& placeholder);
  void closeStream(StreamId stream);  // stops its voices first
  bool streamOpen(StreamId stream) const;

  // Advances the clock by one frame.
  void update(double seconds);

  // The voices that exist, oldest first.
  std::vector<VoiceId> voices() const;
  int voiceCount() const { return static_cast<int>(voices_.size()); }

 private:
  // What a sound or a stream carries for all of its voices.
  struct SourceSettings {
    GainFade gain{1.0};
    double pitch = 1.0;
  };
  struct Stream {
    std::string name;  // the file's name, for the trace
    std::string path;  // empty when the file could not be read
    double length = 0.0;
    SourceSettings settings;
  };
  struct Group {
    bool loaded = false;
    bool pending = false;
    GainFade gain{1.0};
  };
  struct Voice {
    VoiceId id;
    bool isStream = false;
    std::int64_t source = -1;  // sound index or stream id
    double priority = 0.0;
    bool loop = false;
    GainFade gain{1.0};
    double pitch = 1.0;
    bool paused = false;
    double position = 0.0;
    double length = 0.0;
    // What the backend was last told, to tell it only of changes.
    double sentGain = -1.0;
    double sentPitch = -1.0;
  };

  VoiceId startVoice(bool isStream, std::int64_t source, double priority, bool loop);
  bool makeRoom(double priority);
  // `stopped`: ended by the game rather than by reaching its end.
  void endVoice(std::size_t index, bool stopped = true);
  Voice* findVoice(VoiceId id);
  const Voice* findVoice(VoiceId id) const;
  const SourceSettings* settingsOf(const Voice& v) const;
  SourceSettings* soundSettings(int sound);
  SourceSettings* streamSettings(StreamId stream);
  double groupGainOf(const Voice& v) const;
  double effectiveGainOf(const Voice& v) const;
  double effectivePitchOf(const Voice& v) const;
  void sync(Voice& v);
  void syncAll();
  template <class Fn> void forVoicesOf(bool isStream, std::int64_t source, Fn fn);

  // The trace's lines (audio_trace.cpp); callers test the trace first.
  std::string sourceName(bool isStream, std::int64_t source) const;
  void traceVoice(Trace& trace, const char* action, const Voice& v) const;
  // A gain set on a voice (`v`) or on a sound or stream (`s`), before it
  // takes effect: told when it fades or changes the target.
  void traceGain(Trace& trace, bool isStream, std::int64_t source, const GainFade& now, double pitch, double gain,
                 double fadeMs) const;
  void tracePitch(Trace& trace, bool isStream, std::int64_t source, double before, double pitch, double gain) const;

  SoundBank bank_;
  std::unique_ptr<AudioBackend> backend_;
  std::vector<Voice> voices_;
  std::map<int, SourceSettings> soundSettings_;
  std::map<std::int64_t, Stream> streams_;
  std::map<int, Group> groups_;
  std::int64_t nextVoice_ = 0;
  std::int64_t nextStream_ = 0;
  int voiceLimit_ = kDefaultVoiceLimit;
  double masterGain_ = 1.0;
};

}  // namespace engine
