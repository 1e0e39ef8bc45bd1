/*
 * Converts between UTF-8 bytes and code points, and measures and cuts UTF-8 text by character.
 * Cutting works on byte offsets from charStarts without decoding, so the bytes of a slice are
 * copied unchanged.
 */
#include "engine/core/utf8.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

std::u32string decodeUtf8(const std::string& text) {
  std::u32string out;
  out.reserve(text.size());
  const size_t n = text.size();
  size_t i = 0;
  while (i < n) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    int extra = 0;
    char32_t cp = 0;
    if (b0 < 0x80) {
      cp = b0;
    } else if ((b0 & 0xE0) == 0xC0) {
      extra = 1;
      cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
      extra = 2;
      cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
      extra = 3;
      cp = b0 & 0x07;
    } else {
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    // The last continuation byte must lie within the text: a three-byte lead at i = 4 needs n of
    // at least 7.
    bool ok = i + static_cast<size_t>(extra) < n;
    for (int k = 1; ok && k <= extra; ++k) {
      const auto b = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
      if ((b & 0xC0) != 0x80)
        ok = false;
      else
        cp = (cp << 6) | (b & 0x3F);
    }
    if (!ok) {
      out.push_back(U'\uFFFD');
      // Skips only the lead byte, so a valid character right after a broken sequence is still
      // decoded.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

std::string utf8Of(char32_t cp) {
  std::string out;
  auto byte = [&](unsigned v) { out.push_back(static_cast<char>(v)); };
  if (cp < 0x80) {
    byte(cp);
  } else if (cp < 0x800) {
    byte(0xC0 | (cp >> 6));
    byte(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    byte(0xE0 | (cp >> 12));
    byte(0x80 | ((cp >> 6) & 0x3F));
    byte(0x80 | (cp & 0x3F));
  } else {
    byte(0xF0 | (cp >> 18));
    byte(0x80 | ((cp >> 12) & 0x3F));
    byte(0x80 | ((cp >> 6) & 0x3F));
    byte(0x80 | (cp & 0x3F));
  }
  return out;
}

std::string utf8Of(const std::u32string& text) {
  std::string out;
  for (char32_t cp : text) out += utf8Of(cp);
  return out;
}

namespace {

// Byte offsets of each code point of `text`, plus the end.
std::vector<std::size_t> charStarts(std::string_view text) {
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Bytes of the form 10xxxxxx continue a character. A stray one therefore joins the character
    // before it, whereas decodeUtf8 makes it a replacement character of its own.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
  }
  starts.push_back(text.size());
  return starts;
}

}  // namespace

double utf8Length(std::string_view text) { return static_cast<double>(charStarts(text).size() - 1); }

std::string utf8Substr(std::string_view text, double pos) {
  // To the end: no tail is longer than the text.
  return utf8Substr(text, pos, utf8Length(text));
}

std::string utf8Substr(std::string_view text, double pos, double len) {
  const std::vector<std::size_t> starts = charStarts(text);
  const double length = static_cast<double>(starts.size() - 1);
  // Negative positions count from the end: in a text of 5 characters, -1 becomes 5, the last one.
  if (pos < 0) pos = length + 1 + pos;
  pos = std::floor(pos);
  len = std::floor(len);
  // Written as a negation so that a NaN length also gives an empty result.
  if (!(len > 0)) return {};
  // A position before the first character starts at it.
  if (pos < 1) pos = 1;
  if (pos > length) return {};
  // Positions count from 1 and last is inclusive. For pos 2 and len 3 in 5 characters, last is 4
  // and the slice runs from starts[1] to starts[4]; the closing entry of starts serves a slice
  // that reaches the end.
  const double last = std::min(length, pos + len - 1);
  const std::size_t from = starts[static_cast<std::size_t>(pos - 1)];
  const std::size_t to = starts[static_cast<std::size_t>(last)];
  return std::string(text.substr(from, to - from));
}

}  // namespace engine
