/*
 * Encodes mono samples into an Ogg Vorbis file held in memory, and measures how loud such a file
 * is once decoded. Samples enter the encoder in chunks, analysis turns them into packets, the
 * packets fill Ogg pages, and the pages are appended to the result string. decodedPeak goes the
 * other way, letting vorbisfile read the string as if it were a file.
 */
#include "engine/assets/sound/vorbis_writer.hpp"

#include <algorithm>

#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstring>

namespace engine::sound {

namespace {

// The lowest quality the encoder has: placeholders only need to be heard.
constexpr float kQuality = -0.1f;
constexpr long kChunk = 4096;

void append(std::string& out, const ogg_page& page) {
  out.append(reinterpret_cast<const char*>(page.header), static_cast<std::size_t>(page.header_len));
  out.append(reinterpret_cast<const char*>(page.body), static_cast<std::size_t>(page.body_len));
}

// Owns the encoder's state and frees it whatever way the encoding ends.
struct Encoder {
  vorbis_info info{};
  vorbis_comment comment{};
  vorbis_dsp_state dsp{};
  vorbis_block block{};
  ogg_stream_state stream{};
  // Set once the matching parts are initialised, so that after an early return the destructor
  // clears only what exists.
  bool dspReady = false, streamReady = false;

  Encoder() {
    vorbis_info_init(&info);
    vorbis_comment_init(&comment);
  }
  ~Encoder() {
    if (streamReady) ogg_stream_clear(&stream);
    if (dspReady) {
      vorbis_block_clear(&block);
      vorbis_dsp_clear(&dsp);
    }
    // The dsp state refers to the info, so the info is cleared after it.
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
  }
  // A copy would free the same library memory twice.
  Encoder(const Encoder&) = delete;
  Encoder& operator=(const Encoder&) = delete;

  // Moves every finished packet into pages; `flush` also empties a page
  // that is not full.
  void drain(std::string& out, bool flush) {
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      // With no packet given here, the block goes through the bitrate step, which hands out the
      // packets below.
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet)) ogg_stream_packetin(&stream, &packet);
    }
    ogg_page page;
    while ((flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) != 0) append(out, page);
  }
};

// The bytes of a file in memory, read through vorbisfile's callbacks.
struct MemoryFile {
  const std::string* bytes = nullptr;
  std::size_t at = 0;

  // Follows fread: the answer counts whole items, and 0 means the end. With one-byte items, asking
  // for 4096 when 100 are left copies 100 and answers 100.
  static std::size_t read(void* to, std::size_t size, std::size_t count, void* self) {
    auto* f = static_cast<MemoryFile*>(self);
    const std::size_t n = std::min(size * count, f->bytes->size() - f->at);
    std::memcpy(to, f->bytes->data() + f->at, n);
    f->at += n;
    return size == 0 ? 0 : n / size;
  }
  // The end itself is a valid position, as vorbisfile seeks there to learn the length. A refused
  // seek leaves `at` where it was.
  static int seek(void* self, ogg_int64_t offset, int whence) {
    auto* f = static_cast<MemoryFile*>(self);
    const auto size = static_cast<ogg_int64_t>(f->bytes->size());
    const ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(f->at) : size;
    const ogg_int64_t to = base + offset;
    if (to < 0 || to > size) return -1;
    f->at = static_cast<std::size_t>(to);
    return 0;
  }
  static long tell(void* self) { return static_cast<long>(static_cast<MemoryFile*>(self)->at); }
};

}  // namespace

// Bytes that do not open as Vorbis give 0, as silence does.
double decodedPeak(const std::string& bytes) {
  MemoryFile file{&bytes, 0};
  OggVorbis_File vf;
  // There is no close callback, since the string belongs to the caller.
  const ov_callbacks callbacks{&MemoryFile::read, &MemoryFile::seek, nullptr, &MemoryFile::tell};
  if (ov_open_callbacks(&file, &vf, nullptr, 0, callbacks) != 0) return 0;
  double peak = 0;
  int section = 0;
  float** pcm = nullptr;
  // Floats keep values beyond 1.0, which 16-bit output would cut off, so the overshoot can be
  // measured. The end (0) and an error (negative) both stop the loop.
  for (long n; (n = ov_read_float(&vf, &pcm, 4096, &section)) > 0;)
    for (long i = 0; i < n; ++i) peak = std::max(peak, static_cast<double>(std::fabs(pcm[0][i])));
  ov_clear(&vf);
  return peak;
}

// The result is empty if the encoder refuses its settings; with no samples it still holds the
// headers.
std::string encodeVorbis(const Samples& samples, int rate, uint32_t serial, const std::string& title) {
  Encoder e;
  if (vorbis_encode_init_vbr(&e.info, 1, rate, kQuality) != 0) return {};
  vorbis_comment_add_tag(&e.comment, "TITLE", title.c_str());
  if (vorbis_analysis_init(&e.dsp, &e.info) != 0) return {};
  vorbis_block_init(&e.dsp, &e.block);
  e.dspReady = true;
  // Dropping the top bit keeps the serial a non-negative int: 0xffffffff becomes 0x7fffffff.
  ogg_stream_init(&e.stream, static_cast<int>(serial & 0x7fffffff));
  e.streamReady = true;

  std::string out;
  ogg_packet header, comments, codebooks;
  vorbis_analysis_headerout(&e.dsp, &e.comment, &header, &comments, &codebooks);
  // Vorbis fixes the order of these three packets, and a decoder needs them before any audio.
  ogg_stream_packetin(&e.stream, &header);
  ogg_stream_packetin(&e.stream, &comments);
  ogg_stream_packetin(&e.stream, &codebooks);
  // The headers stand on pages of their own, as players expect.
  ogg_page page;
  while (ogg_stream_flush(&e.stream, &page) != 0) append(out, page);

  for (std::size_t at = 0; at < samples.size();) {
    // 10000 samples go in as 4096, 4096 and 1808.
    const long n = static_cast<long>(std::min<std::size_t>(kChunk, samples.size() - at));
    float** buffer = vorbis_analysis_buffer(&e.dsp, static_cast<int>(n));
    std::copy_n(samples.begin() + static_cast<std::ptrdiff_t>(at), n, buffer[0]);
    vorbis_analysis_wrote(&e.dsp, static_cast<int>(n));
    at += static_cast<std::size_t>(n);
    e.drain(out, false);
  }
  vorbis_analysis_wrote(&e.dsp, 0);  // the end of the stream
  // The encoder holds back samples until it knows what follows; only after the end is marked does
  // it release the last blocks, so without this call the sound would lose its tail.
  e.drain(out, true);
  return out;
}

}  // namespace engine::sound
