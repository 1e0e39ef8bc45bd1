/*
 * Decodes Ogg data into one scratch area and copies it into buffers queued on the caller's source.
 * Opening, refilling and seeking all go through `fill`, which also handles looping and remembers
 * the end of the file. Starting the source is left to the caller, after `open` and `seek` and
 * whenever `refill` returns true.
 */
#include "engine/audio/openal_stream.hpp"

namespace engine {
namespace {
// Each buffer holds a quarter second, so four of them ride out a frame that
// takes up to three quarters of a second.
constexpr double kBufferSeconds = 0.25;
}  // namespace

OpenAlStream::OpenAlStream(ALuint source, bool loop) : source_(source), loop_(loop) {}

OpenAlStream::~OpenAlStream() {
  if (!haveBuffers_) return;
  // Stopping marks every queued buffer as played, and OpenAL unqueues only those.
  alSourceStop(source_);
  unqueueAll();
  alDeleteBuffers(kBuffers, buffers_.data());
}

bool OpenAlStream::open(const std::string& path, double seconds) {
  if (!reader_.open(path)) return false;
  alGetError();
  alGenBuffers(kBuffers, buffers_.data());
  if (alGetError() != AL_NO_ERROR) return false;
  haveBuffers_ = true;
  // At 44100 Hz in stereo this is 11025 frames times 2, or 22050 samples.
  scratch_.resize(static_cast<std::size_t>(reader_.rate() * kBufferSeconds) *
                  static_cast<std::size_t>(reader_.channels()));
  if (seconds > 0) reader_.seek(seconds);
  queueAll();
  return true;
}

bool OpenAlStream::fill(ALuint buffer) {
  if (ended_) return false;
  std::size_t filled = 0;
  bool wrapped = false;
  while (filled < scratch_.size()) {
    std::size_t got = reader_.read(scratch_.data() + filled, scratch_.size() - filled);
    if (got > 0) {
      filled += got;
      wrapped = false;
      continue;
    }
    // One wrap per empty read: a file that yields nothing even from its start
    // must not spin here.
    if (!loop_ || wrapped || !reader_.seek(0)) break;
    wrapped = true;
  }
  // A short last piece is still queued; only an empty one marks the end.
  if (filled == 0) {
    ended_ = true;
    return false;
  }
  ALenum format = reader_.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
  alBufferData(buffer, format, scratch_.data(),
               static_cast<ALsizei>(filled * sizeof(std::int16_t)), reader_.rate());
  return true;
}

void OpenAlStream::queueAll() {
  for (ALuint b : buffers_)
    if (fill(b)) alSourceQueueBuffers(source_, 1, &b);
}

void OpenAlStream::unqueueAll() {
  ALint queued = 0;
  alGetSourcei(source_, AL_BUFFERS_QUEUED, &queued);
  for (ALint i = 0; i < queued; ++i) {
    ALuint b = 0;
    alSourceUnqueueBuffers(source_, 1, &b);
  }
}

bool OpenAlStream::refill() {
  if (!haveBuffers_) return false;
  ALint processed = 0;
  alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
  for (ALint i = 0; i < processed; ++i) {
    ALuint b = 0;
    alSourceUnqueueBuffers(source_, 1, &b);
    if (fill(b)) alSourceQueueBuffers(source_, 1, &b);
  }
  ALint state = 0;
  ALint queued = 0;
  alGetSourcei(source_, AL_SOURCE_STATE, &state);
  alGetSourcei(source_, AL_BUFFERS_QUEUED, &queued);
  // An empty queue on a stopped source means the song is over, so no restart is asked for.
  return state == AL_STOPPED && queued > 0;
}

void OpenAlStream::seek(double seconds) {
  if (!haveBuffers_) return;
  alSourceStop(source_);
  unqueueAll();
  // Without this a song that had finished would stay silent after seeking back.
  ended_ = false;
  reader_.seek(seconds);
  queueAll();
}

}  // namespace engine
