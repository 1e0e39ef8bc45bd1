#pragma once
// A 3 x 5 pixel font built in (capital letters, digits and a few signs), for
// the words and numbers on placeholder art: it needs no font file and still
// reads on a 16 x 16 button.
#include <string_view>

#include "engine/assets/art/pixmap.hpp"

namespace engine::art {

inline constexpr int kGlyphWidth = 3;
inline constexpr int kGlyphHeight = 5;
inline constexpr int kGlyphAdvance = 4;  // one blank column between letters

// The width of `text` at `scale`, without the last blank column.
int textWidth(std::string_view text, int scale);
// Draws `text` with its top left at (x, y); letters are upper-cased, except
// 'v' and '^', the down and up arrows. A sign the font lacks draws as a box.
void drawText(Pixmap& p, int x, int y, std::string_view text, int scale, Rgba c);
// The largest scale (at least 1) at which `text` fits in w x h.
int fittingScale(std::string_view text, int w, int h);
// Draws `text` centred in the box, at the largest scale that fits.
void drawTextCentred(Pixmap& p, int x, int y, int w, int h, std::string_view text, Rgba c);

}  // namespace engine::art
