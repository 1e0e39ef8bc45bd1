#pragma once
// What plays the audio model. The model (engine/audio/audio.hpp) decides
// everything: which voices exist, their gain, pitch, pause and position. A
// backend only mirrors those decisions on a device, or does nothing at all.
#include <memory>
#include <string>

#include "engine/audio/audio_ids.hpp"
#include "engine/audio/ogg_file.hpp"

namespace engine {

// How a new voice sounds. Exactly one of `pcm` and `streamPath` is set for an
// audible voice; neither for a silent one.
struct VoiceStart {
  VoiceId voice;
  std::shared_ptr<const Pcm> pcm;  // a whole sound, decoded
  std::string streamPath;          // an Ogg file streamed in pieces
  bool loop = false;
  double gain = 1.0;   // effective: voice x sound x group x master
  double pitch = 1.0;  // effective: voice x sound, 1 is normal
  double position = 0.0;  // seconds from the start
  bool paused = false;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // Whether anything is heard; the model decodes sounds only for a backend
  // that plays them.
  virtual bool audible() const = 0;

  virtual void start(const VoiceStart& start) = 0;
  virtual void stop(VoiceId voice) = 0;
  virtual void setGain(VoiceId voice, double gain) = 0;
  virtual void setPitch(VoiceId voice, double pitch) = 0;
  virtual void setPaused(VoiceId voice, bool paused) = 0;
  virtual void seek(VoiceId voice, double seconds) = 0;
  // Once per frame: refills stream buffers and frees finished sources.
  virtual void update() = 0;
};

// The backend of headless runs and tests: plays nothing.
std::unique_ptr<AudioBackend> makeNullBackend();
// An OpenAL device, or an empty pointer (with one logged line) when no device
// can be opened.
std::unique_ptr<AudioBackend> makeOpenAlBackend();
// The real backend when asked for and available, otherwise the null one.
std::unique_ptr<AudioBackend> makeAudioBackend(bool wantReal);

}  // namespace engine
