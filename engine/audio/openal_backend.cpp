// The backend of the windowed game: one OpenAL source per voice, sounds from
// whole decoded buffers, music streamed (engine/audio/openal_stream.hpp).
#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <map>
#include <memory>

#include "engine/audio/audio_backend.hpp"
#include "engine/audio/openal_stream.hpp"
#include "engine/core/log.hpp"

namespace engine {
namespace {

// A voice enters `voices_` only once its source is fully set up. One that is silent or failed to
// start is simply absent, so later calls with its id find nothing and do nothing.
class OpenAlBackend final : public AudioBackend {
 public:
  OpenAlBackend(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {}

  // The order matters: sources go first because OpenAL refuses to delete a buffer still attached
  // to one, and both need the context, which must stop being current before it is destroyed. The
  // device closes last.
  ~OpenAlBackend() override {
    for (auto& [id, v] : voices_) release(v);
    voices_.clear();
    for (auto& [pcm, entry] : buffers_) alDeleteBuffers(1, &entry.buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
  }

  bool audible() const override { return true; }

  void start(const VoiceStart& s) override {
    if (!s.pcm && s.streamPath.empty()) return;  // silence needs no source
    ALuint buffer = 0;
    if (s.pcm && !(buffer = bufferFor(s.pcm))) return;
    // Clears any older error, since OpenAL keeps the first one until it is read; otherwise the
    // check below could blame `alGenSources` for it.
    alGetError();
    Voice v;
    alGenSources(1, &v.source);
    if (alGetError() != AL_NO_ERROR) {
      logOnce("audio-al-sources", "audio: OpenAL has no free source; some sounds are not heard");
      return;
    }
    // Sounds are not placed in space: no distance, no panning.
    alSourcei(v.source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(v.source, AL_POSITION, 0.f, 0.f, 0.f);
    alSourcef(v.source, AL_ROLLOFF_FACTOR, 0.f);
    alSourcef(v.source, AL_GAIN, static_cast<ALfloat>(s.gain));
    // Both fields must be set before `applyPlayState` runs at the end, as they decide whether the
    // source starts or waits.
    v.paused = s.paused;
    v.pitch = s.pitch;
    applyPitch(v);
    if (s.pcm) {
      v.length = s.pcm->seconds();
      alSourcei(v.source, AL_BUFFER, static_cast<ALint>(buffer));
      alSourcei(v.source, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
      if (s.position > 0) alSourcef(v.source, AL_SEC_OFFSET, clampOffset(v, s.position));
    } else {
      v.stream = std::make_unique<OpenAlStream>(v.source, s.loop);
      if (!v.stream->open(s.streamPath, s.position)) {
        logOnce("audio-al-stream:" + s.streamPath,
                "audio: music '" + s.streamPath + "' cannot be streamed; it plays as silence");
        // `Voice` has no destructor that frees its source, so a voice given up here must be
        // released by hand.
        release(v);
        return;
      }
    }
    applyPlayState(v);
    voices_.emplace(s.voice.value, std::move(v));
  }

  void stop(VoiceId id) override {
    auto it = voices_.find(id.value);
    if (it == voices_.end()) return;
    release(it->second);
    voices_.erase(it);
  }

  void setGain(VoiceId id, double gain) override {
    if (Voice* v = find(id)) alSourcef(v->source, AL_GAIN, static_cast<ALfloat>(gain));
  }

  // Crossing 0 changes the play state as well as the rate: going from 1 to 0 pauses the source,
  // and going back to 1 resumes it where it stood.
  void setPitch(VoiceId id, double pitch) override {
    if (Voice* v = find(id)) {
      v->pitch = pitch;
      applyPitch(*v);
      applyPlayState(*v);
    }
  }

  void setPaused(VoiceId id, bool paused) override {
    if (Voice* v = find(id)) {
      v->paused = paused;
      applyPlayState(*v);
    }
  }

  void seek(VoiceId id, double seconds) override {
    Voice* v = find(id);
    if (!v) return;
    if (v->stream) {
      v->stream->seek(seconds);
    } else {
      alSourcef(v->source, AL_SEC_OFFSET, clampOffset(*v, seconds));
    }
    // A source that had played out (or was stopped to seek) starts again from
    // the new offset.
    v->running = false;
    applyPlayState(*v);
  }

  void update() override {
    // `refill` must run even for a paused stream, so it comes before `shouldRun` in the condition.
    // A source that ran dry is restarted only when the voice is meant to be heard.
    for (auto& [id, v] : voices_)
      if (v.stream && v.stream->refill() && shouldRun(v)) alSourcePlay(v.source);
  }

 private:
  struct Voice {
    ALuint source = 0;
    std::unique_ptr<OpenAlStream> stream;
    double length = 0.0;
    double pitch = 1.0;
    bool paused = false;
    // True once the source has been started since creation or the last seek. Together with
    // AL_STOPPED it tells a sound that played out from one still waiting to start.
    bool running = false;
  };
  struct Buffer {
    std::shared_ptr<const Pcm> pcm;  // keeps the samples' key alive
    ALuint buffer = 0;
  };

  Voice* find(VoiceId id) {
    auto it = voices_.find(id.value);
    return it == voices_.end() ? nullptr : &it->second;
  }

  // Pitch 0 stands still in the model; OpenAL cannot play at rate 0, so such
  // a voice is held paused instead.
  static bool shouldRun(const Voice& v) { return !v.paused && v.pitch > 0; }

  // Leaves the source's last rate in place at pitch 0; `applyPlayState` does the holding.
  static void applyPitch(const Voice& v) {
    if (v.pitch > 0) alSourcef(v.source, AL_PITCH, static_cast<ALfloat>(v.pitch));
  }

  // Brings the source in line with `paused` and `pitch`, and may be called at any time. A source
  // that is stopped with `running` set has played out, so a later pitch change or unpause does not
  // replay it. After a seek `running` is false, so the same stopped state does start.
  static void applyPlayState(Voice& v) {
    ALint state = 0;
    alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    if (shouldRun(v) && state != AL_PLAYING && !(state == AL_STOPPED && v.running)) {
      alSourcePlay(v.source);
      v.running = true;
    } else if (!shouldRun(v) && state == AL_PLAYING) {
      alSourcePause(v.source);
    }
  }

  // A sound of 0.5 s has its last offset at 0.499, so a seek to 2.0 lands there and a negative one
  // at 0. A sound shorter than a millisecond gives 0.
  static ALfloat clampOffset(const Voice& v, double seconds) {
    // An offset at or past the end is refused by OpenAL; stay just inside.
    double last = std::max(0.0, v.length - 0.001);
    return static_cast<ALfloat>(std::clamp(seconds, 0.0, last));
  }

  // Stopping comes first because OpenAL lets go of queued buffers only once they count as played.
  // Zeroing `source` makes a second call harmless.
  void release(Voice& v) {
    if (!v.source) return;
    alSourceStop(v.source);
    v.stream.reset();  // unqueues and frees its buffers while the source lives
    alSourcei(v.source, AL_BUFFER, 0);
    alDeleteSources(1, &v.source);
    v.source = 0;
  }

  // Uploads a sound on first use and shares the buffer among its voices afterwards. Returns 0 when
  // there is nothing playable, which `start` takes as a reason to create no voice.
  ALuint bufferFor(const std::shared_ptr<const Pcm>& pcm) {
    if (auto it = buffers_.find(pcm.get()); it != buffers_.end()) return it->second.buffer;
    if (pcm->samples.empty() || (pcm->channels != 1 && pcm->channels != 2)) return 0;
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, pcm->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16,
                 pcm->samples.data(),
                 static_cast<ALsizei>(pcm->samples.size() * sizeof(std::int16_t)), pcm->rate);
    if (alGetError() != AL_NO_ERROR) {
      logOnce("audio-al-buffer", "audio: OpenAL refused a sound buffer; that sound is not heard");
      alDeleteBuffers(1, &buffer);
      return 0;
    }
    // The key is a bare address, so the entry holds the samples too; if they were freed, another
    // sound could get the same address and play this buffer.
    buffers_.emplace(pcm.get(), Buffer{pcm, buffer});
    return buffer;
  }

  ALCdevice* device_;
  ALCcontext* context_;
  std::map<std::int64_t, Voice> voices_;
  std::map<const Pcm*, Buffer> buffers_;
};

}  // namespace

std::unique_ptr<AudioBackend> makeOpenAlBackend() {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    logLine("audio: no sound device could be opened; the game runs without sound");
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  // Each step that fails undoes the earlier ones, in reverse order, since no backend exists yet to
  // own the device and context.
  if (!context || alcMakeContextCurrent(context) != ALC_TRUE) {
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    logLine("audio: the sound device could not be set up; the game runs without sound");
    return nullptr;
  }
  return std::make_unique<OpenAlBackend>(device, context);
}

}  // namespace engine
