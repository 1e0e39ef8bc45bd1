#pragma once
// Pictures as PNG bytes: 8-bit RGBA, the same row filter everywhere, zlib at
// a fixed level and no time stamp, so the same picture always gives the same
// bytes.
#include <string>

#include "engine/assets/art/pixmap.hpp"

namespace engine::art {

std::string encodePng(const Pixmap& p);

}  // namespace engine::art
