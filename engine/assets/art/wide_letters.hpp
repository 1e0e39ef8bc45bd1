#pragma once
// Japanese words on placeholder art, in an 8 x 8 dot font read from the
// system (fonts-misaki, which the game's own Japanese text uses too), drawn
// dot for dot without smoothing. Where the font cannot be read the words
// are drawn as boxes of their width, and the generator says so.
#include <string_view>

#include "engine/assets/art/pixmap.hpp"

namespace engine::art {

inline constexpr const char* kWideFontPath = "/usr/share/fonts/truetype/misaki/misaki_gothic_2nd.ttf";
inline constexpr int kWideGlyphHeight = 8;

// False when the font could not be read (checked once).
bool wideLettersReady();
int wideTextWidth(std::string_view text);
void drawWideText(Pixmap& p, int x, int y, std::string_view text, int scale, Rgba c);

}  // namespace engine::art
