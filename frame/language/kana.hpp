#pragma once
// The text conversions with which the intro compares a Japanese name with
// its special names: katakana and half-width kana to hiragana, and the
// full-width forms of ASCII to ASCII. Texts are UTF-8.
#include <string>

namespace korvanith {

// Katakana (U+30A1..U+30F6) and half-width kana (U+FF61..U+FF9F) become
// hiragana; a half-width voicing mark after a kana that takes it joins it.
std::string string_to_hiragana(const std::string& text);
// U+FF01..U+FF5E become U+0021..U+007E, the ideographic space a space.
std::string string_to_ascii_from_full_width(const std::string& text);

}  // namespace korvanith
