/*
 * Keeps the bytes in a vector with one position shared by reads and writes. The typed writers turn
 * a value into little-endian bytes and pass them to put(), and the fixed-size readers get theirs
 * from take(); both advance the position, which never lies beyond the end. writeAt() and view()
 * work by offset and leave the position alone.
 */
#include "engine/files/buffer.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "engine/core/log.hpp"

namespace engine {
namespace {

// The low bits of a real's whole part, as an integer cast would keep them,
// without the undefined behaviour of casting an out-of-range real.
std::uint64_t wrapped(double v, double modulus) {
  // NaN and both infinities become 0.
  if (!std::isfinite(v)) return 0;
  double m = std::fmod(std::trunc(v), modulus);
  // fmod keeps the sign of its input. With modulus 256, -1 stays -1 here and becomes 255, while
  // 300 has already become 44.
  if (m < 0) m += modulus;
  return static_cast<std::uint64_t>(m);
}

void littleEndian(std::uint64_t v, std::uint8_t* out, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::uint64_t fromLittleEndian(const std::uint8_t* in, std::size_t n) {
  std::uint64_t v = 0;
  // The cast comes before the shift: a byte promotes only to int, too narrow for the upper bytes
  // of an eight-byte value.
  for (std::size_t i = 0; i < n; ++i) v |= static_cast<std::uint64_t>(in[i]) << (8 * i);
  return v;
}

}  // namespace

// The position stays at 0, so the bytes can be read at once.
Buffer::Buffer(std::string_view bytes) { writeAt(0, bytes); }

void Buffer::seek(std::size_t pos) { pos_ = std::min(pos, bytes_.size()); }

void Buffer::resize(std::size_t size) {
  if (size > kMaxSize) {
    logLine("files: a buffer of " + std::to_string(size) + " bytes is too large; not resized");
    return;
  }
  // Growing appends zero bytes; shrinking drops the tail, and the position is pulled back with it.
  bytes_.resize(size);
  pos_ = std::min(pos_, size);
}

void Buffer::put(const std::uint8_t* p, std::size_t n) {
  if (pos_ + n > bytes_.size()) bytes_.resize(pos_ + n);
  std::memcpy(bytes_.data() + pos_, p, n);
  pos_ += n;
}

bool Buffer::take(std::uint8_t* p, std::size_t n) {
  // The subtraction cannot wrap because pos_ is at most the size. A short read uses up the rest:
  // with 3 bytes left, readS32 gives 0 and the position moves to the end.
  if (bytes_.size() - pos_ < n) {
    pos_ = bytes_.size();
    notePastEnd();
    return false;
  }
  std::memcpy(p, bytes_.data() + pos_, n);
  pos_ += n;
  return true;
}

void Buffer::notePastEnd() {
  if (loggedPastEnd_) return;
  loggedPastEnd_ = true;
  logLine("files: read past the end of a buffer of " + std::to_string(bytes_.size()) + " bytes; reading 0");
}

void Buffer::writeU8(double v) {
  std::uint8_t b[1];
  littleEndian(wrapped(v, 256.0), b, 1);
  put(b, 1);
}

void Buffer::writeS32(double v) {
  std::uint8_t b[4];
  littleEndian(wrapped(v, 4294967296.0), b, 4);
  put(b, 4);
}

void Buffer::writeU32(double v) { writeS32(v); }  // the same bits; only reading tells them apart

void Buffer::writeF64(double v) {
  std::uint8_t b[8];
  // The bit pattern is stored unchanged, so NaN and minus zero survive, unlike in the integer
  // writers.
  littleEndian(std::bit_cast<std::uint64_t>(v), b, 8);
  put(b, 8);
}

void Buffer::writeString(std::string_view s) {
  writeText(s);
  std::uint8_t zero = 0;
  put(&zero, 1);
}

void Buffer::writeText(std::string_view s) {
  put(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
}

bool Buffer::writeAt(std::size_t offset, std::string_view bytes) {
  // Compared by subtraction because offset plus size could overflow; the first test keeps the
  // subtraction from wrapping.
  if (offset > kMaxSize || bytes.size() > kMaxSize - offset) {
    logLine("files: " + std::to_string(bytes.size()) + " bytes at offset " + std::to_string(offset) +
            " do not fit a buffer; not written");
    return false;
  }
  // An offset beyond the end leaves a gap of zero bytes.
  if (offset + bytes.size() > bytes_.size()) bytes_.resize(offset + bytes.size());
  std::memcpy(bytes_.data() + offset, bytes.data(), bytes.size());
  return true;
}

double Buffer::readU8() {
  std::uint8_t b[1];
  return take(b, 1) ? static_cast<double>(b[0]) : 0.0;
}

double Buffer::readS32() {
  std::uint8_t b[4];
  if (!take(b, 4)) return 0.0;
  // Narrowing to 32 bits and then to signed restores the sign: four bytes of 0xFF give -1 here and
  // 4294967295 in readU32.
  return static_cast<double>(static_cast<std::int32_t>(static_cast<std::uint32_t>(fromLittleEndian(b, 4))));
}

double Buffer::readU32() {
  std::uint8_t b[4];
  return take(b, 4) ? static_cast<double>(fromLittleEndian(b, 4)) : 0.0;
}

double Buffer::readF64() {
  std::uint8_t b[8];
  return take(b, 8) ? std::bit_cast<double>(fromLittleEndian(b, 8)) : 0.0;
}

std::string Buffer::readString() {
  auto start = bytes_.begin() + static_cast<std::ptrdiff_t>(pos_);
  auto zero = std::find(start, bytes_.end(), std::uint8_t{0});
  // Without a closing zero the remaining bytes are skipped, not returned.
  if (zero == bytes_.end()) {
    pos_ = bytes_.size();
    notePastEnd();
    return "";
  }
  std::string out(start, zero);
  pos_ += out.size() + 1;
  return out;
}

std::string Buffer::readText() {
  std::string out(bytes_.begin() + static_cast<std::ptrdiff_t>(pos_), bytes_.end());
  pos_ = bytes_.size();
  return out;
}

// The view points into the buffer, so a call that grows or resizes the buffer can leave it
// dangling. An offset at or past the end gives an empty view.
std::string_view Buffer::view(std::size_t offset, std::size_t size) const {
  if (offset >= bytes_.size()) return {};
  std::size_t n = std::min(size, bytes_.size() - offset);
  return std::string_view(reinterpret_cast<const char*>(bytes_.data()) + offset, n);
}

}  // namespace engine
