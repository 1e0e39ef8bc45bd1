#pragma once
// Music played through OpenAL a piece at a time: a few buffers queued on one
// source and refilled from the Ogg file as the source finishes them, so a
// long song never sits in memory whole.
#include <AL/al.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/ogg_file.hpp"

namespace engine {

class OpenAlStream {
 public:
  // The source belongs to the caller, which must outlive the stream.
  OpenAlStream(ALuint source, bool loop);
  ~OpenAlStream();
  OpenAlStream(const OpenAlStream&) = delete;
  OpenAlStream& operator=(const OpenAlStream&) = delete;

  // Opens the file at `seconds` and queues the first buffers. False when the
  // file or the buffers are not available; the voice is then silent.
  bool open(const std::string& path, double seconds);
  // Refills the buffers the source has played. Returns true when the source
  // ran dry before the end and must be started again.
  bool refill();
  // Starts again from `seconds` with fresh buffers (the source is stopped).
  void seek(double seconds);

 private:
  static constexpr int kBuffers = 4;
  bool fill(ALuint buffer);
  void queueAll();
  void unqueueAll();

  ALuint source_;
  bool loop_;
  bool ended_ = false;
  bool haveBuffers_ = false;
  std::array<ALuint, kBuffers> buffers_{};
  OggReader reader_;
  std::vector<std::int16_t> scratch_;
};

}  // namespace engine
