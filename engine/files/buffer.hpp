#pragma once
// A growable byte buffer with a read and write position, as the game uses
// for its binary saves. Numbers are stored little-endian whatever the host.
// Writes at the position overwrite and grow the buffer; reads past the end
// give 0 or "" and leave the position at the end (logged once per buffer).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Buffer {
 public:
  // No offset or size from the game can grow a buffer beyond this.
  static constexpr std::size_t kMaxSize = std::size_t{1} << 30;

  Buffer() = default;
  explicit Buffer(std::string_view bytes);

  std::size_t size() const { return bytes_.size(); }
  std::size_t tell() const { return pos_; }
  // Moves the position; past the end it stops at the end.
  void seek(std::size_t pos);
  void resize(std::size_t size);  // refused (logged) past kMaxSize

  // Reals outside the type's range wrap as the integer would; NaN writes 0.
  void writeU8(double v);
  void writeS32(double v);
  void writeU32(double v);
  void writeF64(double v);
  // The bytes followed by a zero.
  void writeString(std::string_view s);
  // The bytes alone.
  void writeText(std::string_view s);
  // Places `bytes` at `offset` without moving the position, growing the
  // buffer as needed (what a load into the buffer does).
  // False (logged) when it would grow the buffer past kMaxSize.
  bool writeAt(std::size_t offset, std::string_view bytes);

  double readU8();
  double readS32();
  double readU32();
  double readF64();
  // Up to the next zero, which is skipped.
  std::string readString();
  // Everything from the position to the end.
  std::string readText();

  // Bytes [offset, offset + size), cut at the end.
  std::string_view view(std::size_t offset = 0, std::size_t size = SIZE_MAX) const;

 private:
  void put(const std::uint8_t* p, std::size_t n);
  bool take(std::uint8_t* p, std::size_t n);
  void notePastEnd();

  std::vector<std::uint8_t> bytes_;
  std::size_t pos_ = 0;
  bool loggedPastEnd_ = false;
};

}  // namespace engine
