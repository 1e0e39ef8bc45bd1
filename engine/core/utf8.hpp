#pragma once
// UTF-8 text by code point: decoding for drawing and metrics, encoding back,
// and the game's 1-based character length and substring. A malformed byte
// decodes to U+FFFD and decoding goes on, so a broken string still shows
// something.
#include <string>
#include <string_view>

namespace engine {

std::u32string decodeUtf8(const std::string& text);
std::string utf8Of(char32_t cp);
std::string utf8Of(const std::u32string& text);

// Length in characters (code points).
double utf8Length(std::string_view text);
// From the 1-based character position `pos` (negative counts from the end),
// `len` characters (default: to the end); "" for a length of 0 or less.
std::string utf8Substr(std::string_view text, double pos);
std::string utf8Substr(std::string_view text, double pos, double len);

}  // namespace engine
