/*
 * Encodes code points as UTF-8, the string form by joining the bytes of its characters one after
 * another.
 */
#include "dialogue/writer/text_utf8.hpp"

namespace korvanith {

std::string utf8Of(char32_t cp) {
  std::string out;
  auto byte = [&](unsigned v) { out.push_back(static_cast<char>(v)); };
  if (cp < 0x80) {
    byte(cp);
  } else if (cp < 0x800) {
    // U+00E9 gives 0xC3 0xA9: the top bits, 3, go in the first byte and the low six, 0x29, in the
    // second.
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

}  // namespace korvanith
