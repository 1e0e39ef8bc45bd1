#pragma once
// The writer walks its pages by character (code point), as the game's
// strings count from 1; these helpers turn code points back into the UTF-8
// that the drawing layer and the message buffer hold.
#include <string>

namespace korvanith {

std::string utf8Of(char32_t cp);
std::string utf8Of(const std::u32string& text);

}  // namespace korvanith
