#pragma once
// Reading Ogg Vorbis files into 16-bit PCM: whole files for sound effects,
// chunk by chunk for streamed music. Every failure is a clear result (an
// empty pointer, `false`), never an exception, so a corrupt or truncated file
// simply plays as silence.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Interleaved signed 16-bit samples in the host's byte order.
struct Pcm {
  int channels = 0;
  int rate = 0;
  std::vector<std::int16_t> samples;

  double seconds() const {
    return channels > 0 && rate > 0
               ? static_cast<double>(samples.size()) / channels / rate
               : 0.0;
  }
};

// An open Ogg Vorbis file that hands out PCM in pieces. Only mono and stereo
// files are accepted, the formats every backend can play.
class OggReader {
 public:
  OggReader();
  ~OggReader();
  OggReader(const OggReader&) = delete;
  OggReader& operator=(const OggReader&) = delete;

  // Opens `path`; on failure `error` (when given) says why.
  bool open(const std::string& path, std::string* error = nullptr);
  bool isOpen() const { return open_; }
  void close();

  int channels() const { return channels_; }
  int rate() const { return rate_; }
  double lengthSeconds() const { return length_; }

  // Fills up to `maxSamples` interleaved samples; returns how many were
  // written, 0 at the end of the file or on an unreadable stretch.
  std::size_t read(std::int16_t* out, std::size_t maxSamples);
  // Moves to `seconds` from the start, clamped to the file.
  bool seek(double seconds);

 private:
  struct File;
  std::unique_ptr<File> file_;
  bool open_ = false;
  int channels_ = 0;
  int rate_ = 0;
  double length_ = 0.0;
};

// Decodes a whole file; an empty pointer (with `error` set) when it cannot.
std::shared_ptr<const Pcm> decodeOggFile(const std::string& path, std::string* error = nullptr);

// The length of a file in seconds, without decoding it.
std::optional<double> probeOggLength(const std::string& path, std::string* error = nullptr);

}  // namespace engine
