#include "engine/assets/art/png_writer.hpp"

#include <zlib.h>

#include <cstring>
#include <vector>

namespace engine::art {

namespace {

void put32(std::string& out, uint32_t v) {
  out.push_back(static_cast<char>(v >> 24));
  out.push_back(static_cast<char>(v >> 16));
  out.push_back(static_cast<char>(v >> 8));
  out.push_back(static_cast<char>(v));
}

void chunk(std::string& out, const char* type, const std::string& data) {
  put32(out, static_cast<uint32_t>(data.size()));
  const size_t start = out.size();
  out.append(type, 4);
  out += data;
  const auto* bytes = reinterpret_cast<const Bytef*>(out.data() + start);
  put32(out, static_cast<uint32_t>(crc32(0L, bytes, static_cast<uInt>(out.size() - start))));
}

}  // namespace

std::string encodePng(const Pixmap& p) {
  const size_t row = static_cast<size_t>(p.width()) * 4;
  std::vector<uint8_t> raw;
  raw.reserve((row + 1) * static_cast<size_t>(p.height()));
  // Every row as its difference from the row above ("up" filter): the many
  // plain and repeating rows of placeholder art become zeros, which deflate
  // packs quickly and small.
  for (int y = 0; y < p.height(); ++y) {
    raw.push_back(y == 0 ? 0 : 2);
    const uint8_t* line = p.bytes().data() + static_cast<size_t>(y) * row;
    if (y == 0) {
      raw.insert(raw.end(), line, line + row);
      continue;
    }
    const uint8_t* above = line - row;
    for (size_t i = 0; i < row; ++i) raw.push_back(static_cast<uint8_t>(line[i] - above[i]));
  }
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::string packed(packedSize, '\0');
  // The fastest level: after the row filter the pictures pack small anyway.
  compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 1);
  packed.resize(packedSize);

  std::string out("\x89PNG\r\n\x1a\n", 8);
  std::string header;
  put32(header, static_cast<uint32_t>(p.width()));
  put32(header, static_cast<uint32_t>(p.height()));
  header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, no filter set, no interlace
  chunk(out, "IHDR", header);
  chunk(out, "IDAT", packed);
  chunk(out, "IEND", std::string());
  return out;
}

}  // namespace engine::art
