#include "engine/audio/ogg_file.hpp"

#include <algorithm>
#include <bit>
#include <cmath>

// The header's static callback tables are unused here and would only warn.
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

namespace engine {
namespace {

// A sound effect longer than this is a broken file, not a sound effect; it is
// cut rather than allowed to fill memory.
constexpr double kMaxDecodedSeconds = 600.0;
// A damaged file can report a hole again and again; give up after this many.
constexpr int kMaxHolesInARow = 64;

const char* describe(int code) {
  switch (code) {
    case OV_EREAD: return "read error";
    case OV_ENOTVORBIS: return "not an Ogg Vorbis file";
    case OV_EVERSION: return "unsupported Vorbis version";
    case OV_EBADHEADER: return "bad Vorbis header";
    case OV_EFAULT: return "decoder fault";
    default: return "unreadable Ogg data";
  }
}

void setError(std::string* error, const std::string& text) {
  if (error) *error = text;
}

}  // namespace

struct OggReader::File {
  OggVorbis_File vf{};
};

OggReader::OggReader() = default;

OggReader::~OggReader() { close(); }

bool OggReader::open(const std::string& path, std::string* error) {
  close();
  auto file = std::make_unique<File>();
  int rc = ov_fopen(path.c_str(), &file->vf);
  if (rc != 0) {
    // ov_fopen frees what it allocated when it fails, except when the file
    // could not be opened at all; either way there is nothing to clear.
    setError(error, rc == -1 ? "cannot open file" : describe(rc));
    return false;
  }
  vorbis_info* info = ov_info(&file->vf, -1);
  if (!info || info->channels < 1 || info->channels > 2 || info->rate <= 0) {
    ov_clear(&file->vf);
    setError(error, "only mono and stereo Vorbis files are played");
    return false;
  }
  channels_ = info->channels;
  rate_ = static_cast<int>(info->rate);
  double total = ov_time_total(&file->vf, -1);
  // Unseekable or damaged files report a negative length.
  length_ = std::isfinite(total) && total > 0 ? total : 0.0;
  file_ = std::move(file);
  open_ = true;
  return true;
}

void OggReader::close() {
  if (open_) ov_clear(&file_->vf);
  file_.reset();
  open_ = false;
  channels_ = 0;
  rate_ = 0;
  length_ = 0.0;
}

std::size_t OggReader::read(std::int16_t* out, std::size_t maxSamples) {
  if (!open_) return 0;
  constexpr int kBigEndian = std::endian::native == std::endian::big ? 1 : 0;
  // Keep whole frames so that channels never swap places mid-buffer.
  maxSamples -= maxSamples % static_cast<std::size_t>(channels_);
  std::size_t done = 0;
  int holes = 0;
  while (done < maxSamples) {
    std::size_t bytesLeft = (maxSamples - done) * sizeof(std::int16_t);
    int request = static_cast<int>(std::min<std::size_t>(bytesLeft, 1 << 16));
    int section = 0;
    long got = ov_read(&file_->vf, reinterpret_cast<char*>(out + done), request, kBigEndian, 2, 1,
                       &section);
    if (got == OV_HOLE && ++holes < kMaxHolesInARow) continue;
    if (got <= 0) break;
    holes = 0;
    done += static_cast<std::size_t>(got) / sizeof(std::int16_t);
  }
  return done;
}

bool OggReader::seek(double seconds) {
  if (!open_) return false;
  if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
  if (length_ > 0 && seconds > length_) seconds = length_;
  return ov_time_seek(&file_->vf, seconds) == 0;
}

std::shared_ptr<const Pcm> decodeOggFile(const std::string& path, std::string* error) {
  OggReader reader;
  if (!reader.open(path, error)) return nullptr;
  auto pcm = std::make_shared<Pcm>();
  pcm->channels = reader.channels();
  pcm->rate = reader.rate();
  const auto limit = static_cast<std::size_t>(kMaxDecodedSeconds * reader.rate()) *
                     static_cast<std::size_t>(reader.channels());
  constexpr std::size_t kChunk = 1 << 15;
  while (pcm->samples.size() < limit) {
    std::size_t at = pcm->samples.size();
    pcm->samples.resize(at + kChunk);
    std::size_t got = reader.read(pcm->samples.data() + at, std::min(kChunk, limit - at));
    pcm->samples.resize(at + got);
    if (got == 0) break;
  }
  if (pcm->samples.empty()) {
    setError(error, "no audio data");
    return nullptr;
  }
  return pcm;
}

std::optional<double> probeOggLength(const std::string& path, std::string* error) {
  OggReader reader;
  if (!reader.open(path, error)) return std::nullopt;
  return reader.lengthSeconds();
}

}  // namespace engine
