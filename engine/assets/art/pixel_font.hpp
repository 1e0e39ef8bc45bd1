#pragma once
// A 3 x 5 pixel font built in (capital letters, digits and a few signs), for
// the words and numbers on placeholder art: it needs no font file and still
// reads on a 16 x 16 button.
#include <string>
#include <string_view>
#include <vector>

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

// The words of labels and buttons: one set of letters at one scale for all
// the words of a sprite, so that its frames (a button's states) differ in
// colour and frame only. Large letters (5 x 7) where they fit, the small
// ones otherwise, and Japanese in the wide letters (8 x 8, see
// wide_letters.hpp), or the tall wide ones (16 x 16) where a sprite asks
// for letters 16 pixels tall.
inline constexpr int kLargeGlyphWidth = 5;
inline constexpr int kLargeGlyphHeight = 7;
inline constexpr int kLargeGlyphAdvance = 6;

enum class LetterSet { Small, Large, Wide, TallWide };
struct LabelLook {
  LetterSet set = LetterSet::Small;
  int scale = 1;
};
// The look at which every one of `texts` fits in w x h: with `letterHeight`
// above 0, the set and scale of letters that tall where they fit.
LabelLook fittingLook(const std::vector<std::string>& texts, int w, int h, int letterHeight = 0);
int labelTextWidth(std::string_view text, LabelLook look);
int labelTextHeight(LabelLook look);
void drawLabelText(Pixmap& p, int x, int y, std::string_view text, LabelLook look, Rgba c);
void drawLabelCentred(Pixmap& p, int x, int y, int w, int h, std::string_view text, LabelLook look, Rgba c);

}  // namespace engine::art
