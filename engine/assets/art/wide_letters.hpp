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
// The tall Japanese letters, for plates drawn at their own size, where the
// 8-dot letters merge a dakuten into its letter: VL Gothic at 16 pixels
// (fonts-vlgothic, the game's own Japanese text font), whose dakuten stay
// two strokes apart from the letter.
inline constexpr const char* kTallWideFontPath = "/usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf";
inline constexpr int kTallWideGlyphHeight = 16;

// False when the font could not be read (checked once).
bool wideLettersReady(bool tall = false);
int wideTextWidth(std::string_view text, bool tall = false);
void drawWideText(Pixmap& p, int x, int y, std::string_view text, int scale, Rgba c, bool tall = false);

}  // namespace engine::art
