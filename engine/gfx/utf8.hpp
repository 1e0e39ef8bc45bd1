#pragma once
// UTF-8 to code points for text drawing and metrics. A malformed byte becomes
// U+FFFD and decoding goes on, so a broken string still shows something.
#include <string>

namespace engine {

std::u32string decodeUtf8(const std::string& text);

}  // namespace engine
