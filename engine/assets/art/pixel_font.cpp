/*
 * Measures short texts and draws them as filled squares, from letter shapes kept as strings in
 * tables. The plain path uses the small set alone: fittingScale picks a scale, textWidth measures
 * and drawText paints. The label path first has fittingLook settle one letter set and scale for a
 * whole group of words; that same LabelLook must then go to both measuring and drawing, or the
 * text will not sit where it was measured. Texts in the wide sets are handed on to the functions
 * for wide letters. Nothing here keeps state between calls.
 */
#include "engine/assets/art/pixel_font.hpp"

#include <algorithm>
#include <array>
#include <cctype>

#include "engine/assets/art/wide_letters.hpp"

namespace engine::art {

namespace {

// The drawing loops read kGlyphWidth characters of each row by index, without looking for the
// string's end, so every row must be given and be at least that long.
struct Glyph {
  char c;
  std::array<const char*, kGlyphHeight> rows;
};

struct LargeGlyph {
  char c;
  std::array<const char*, kLargeGlyphHeight> rows;
};

// '#' lit, '.' blank.
constexpr Glyph kGlyphs[] = {
    {'A', {".#.", "#.#", "###", "#.#", "#.#"}}, {'B', {"##.", "#.#", "##.", "#.#", "##."}},
    {'C', {".##", "#..", "#..", "#..", ".##"}}, {'D', {"##.", "#.#", "#.#", "#.#", "##."}},
    {'E', {"###", "#..", "##.", "#..", "###"}}, {'F', {"###", "#..", "##.", "#..", "#.."}},
    {'G', {".##", "#..", "#.#", "#.#", ".##"}}, {'H', {"#.#", "#.#", "###", "#.#", "#.#"}},
    {'I', {"###", ".#.", ".#.", ".#.", "###"}}, {'J', {"..#", "..#", "..#", "#.#", ".#."}},
    {'K', {"#.#", "#.#", "##.", "#.#", "#.#"}}, {'L', {"#..", "#..", "#..", "#..", "###"}},
    {'M', {"#.#", "###", "###", "#.#", "#.#"}}, {'N', {"##.", "#.#", "#.#", "#.#", "#.#"}},
    {'O', {".#.", "#.#", "#.#", "#.#", ".#."}}, {'P', {"##.", "#.#", "##.", "#..", "#.."}},
    {'Q', {".#.", "#.#", "#.#", "##.", ".##"}}, {'R', {"##.", "#.#", "##.", "#.#", "#.#"}},
    {'S', {".##", "#..", ".#.", "..#", "##."}}, {'T', {"###", ".#.", ".#.", ".#.", ".#."}},
    {'U', {"#.#", "#.#", "#.#", "#.#", "###"}}, {'V', {"#.#", "#.#", "#.#", "#.#", ".#."}},
    {'W', {"#.#", "#.#", "###", "###", "#.#"}}, {'X', {"#.#", "#.#", ".#.", "#.#", "#.#"}},
    {'Y', {"#.#", "#.#", ".#.", ".#.", ".#."}}, {'Z', {"###", "..#", ".#.", "#..", "###"}},
    {'0', {"###", "#.#", "#.#", "#.#", "###"}}, {'1', {".#.", "##.", ".#.", ".#.", "###"}},
    {'2', {"##.", "..#", ".#.", "#..", "###"}}, {'3', {"##.", "..#", ".#.", "..#", "##."}},
    {'4', {"#.#", "#.#", "###", "..#", "..#"}}, {'5', {"###", "#..", "##.", "..#", "##."}},
    {'6', {".##", "#..", "###", "#.#", "###"}}, {'7', {"###", "..#", ".#.", ".#.", ".#."}},
    {'8', {"###", "#.#", "###", "#.#", "###"}}, {'9', {"###", "#.#", "###", "..#", "##."}},
    {' ', {"...", "...", "...", "...", "..."}}, {'-', {"...", "...", "###", "...", "..."}},
    {'+', {"...", ".#.", "###", ".#.", "..."}}, {'_', {"...", "...", "...", "...", "###"}},
    {'=', {"...", "###", "...", "###", "..."}}, {'/', {"..#", "..#", ".#.", "#..", "#.."}},
    {'?', {"##.", "..#", ".#.", "...", ".#."}}, {'!', {".#.", ".#.", ".#.", "...", ".#."}},
    {'.', {"...", "...", "...", "...", ".#."}}, {'#', {"###", "#.#", "#.#", "#.#", "###"}},
    {'^', {".#.", "###", "#.#", "...", "..."}}, {'v', {"...", "...", "#.#", "###", ".#."}},
    {'<', {"..#", ".##", "###", ".##", "..#"}}, {'>', {"#..", "##.", "###", "##.", "#.."}},
    {'|', {".#.", ".#.", ".#.", ".#.", ".#."}},
};

// Returned once the search has failed, so its '\0' key is never compared. In the small set '0' and
// '#' have this same picture.
constexpr Glyph kMissing{'\0', {"###", "#.#", "#.#", "#.#", "###"}};

// The larger letters, for labels with room for them: the small set's
// capitals cannot draw an M or a W that reads as one when scaled up.
constexpr LargeGlyph kLargeGlyphs[] = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'J', {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
    {' ', {".....", ".....", ".....", ".....", ".....", ".....", "....."}},
    {'-', {".....", ".....", ".....", "#####", ".....", ".....", "....."}},
    {'+', {".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."}},
    {'_', {".....", ".....", ".....", ".....", ".....", ".....", "#####"}},
    {'=', {".....", ".....", "#####", ".....", "#####", ".....", "....."}},
    {'/', {"....#", "....#", "...#.", "..#..", ".#...", "#....", "#...."}},
    {'?', {".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."}},
    {'!', {"..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."}},
    {'.', {".....", ".....", ".....", ".....", ".....", ".##..", ".##.."}},
    {':', {".....", ".##..", ".##..", ".....", ".##..", ".##..", "....."}},
    {'#', {".#.#.", ".#.#.", "#####", ".#.#.", "#####", ".#.#.", ".#.#."}},
    {'^', {"..#..", ".###.", "#.#.#", "..#..", "..#..", "..#..", "....."}},
    {'v', {".....", "..#..", "..#..", "..#..", "#.#.#", ".###.", "..#.."}},
    {'<', {"...#.", "..##.", ".###.", "####.", ".###.", "..##.", "...#."}},
    {'>', {".#...", ".##..", ".###.", ".####", ".###.", ".##..", ".#..."}},
    {'|', {"..#..", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
};

constexpr LargeGlyph kLargeMissing{'\0', {"#####", "#...#", "#...#", "#...#", "#...#", "#...#", "#####"}};

// The arrows are lower-case signs; everything else is looked up upper-cased.
char keyOf(char c) {
  // 'V' is the letter and 'v' the down arrow, so a word must come with a capital 'V' to show the
  // letter. The cast to unsigned char is needed because toupper is undefined for most negative
  // values, which a signed char holds from 0x80 up.
  return (c == 'v' || c == '^') ? c : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

// The reference points into a constant table and stays valid for the whole run. The small table
// has no ':', so that sign comes out as the box here, though the large set can draw it.
const Glyph& glyphOf(char c) {
  const char key = keyOf(c);
  for (const Glyph& g : kGlyphs)
    if (g.c == key) return g;
  return kMissing;
}

const LargeGlyph& largeGlyphOf(char c) {
  const char key = keyOf(c);
  for (const LargeGlyph& g : kLargeGlyphs)
    if (g.c == key) return g;
  return kLargeMissing;
}

// In UTF-8 a byte of 0x80 or more is part of a multi-byte character, which neither table can draw.
// The bytes must be read as unsigned char, since a signed one never reaches 0x80. An empty text
// counts as plain.
bool plainAscii(std::string_view text) {
  for (unsigned char c : text)
    if (c >= 0x80) return false;
  return true;
}

// The advance includes the blank column. It is right for Small and Large alone: a wide set would
// get the small advance, which is why unscaledWidth deals with those first.
int cellWidth(LetterSet set) { return set == LetterSet::Large ? kLargeGlyphAdvance : kGlyphAdvance; }
int cellHeight(LetterSet set) {
  switch (set) {
    case LetterSet::Large:
      return kLargeGlyphHeight;
    case LetterSet::Wide:
      return kWideGlyphHeight;
    case LetterSet::TallWide:
      return kTallWideGlyphHeight;
    default:
      return kGlyphHeight;
  }
}

int unscaledWidth(std::string_view text, LetterSet set) {
  if (set == LetterSet::Wide || set == LetterSet::TallWide) return wideTextWidth(text, set == LetterSet::TallWide);
  if (text.empty()) return 0;
  // The last letter's blank column is taken off: "OK" is 2 * 6 - 1 = 11 wide in the large set and
  // 2 * 4 - 1 = 7 in the small. An empty text would come to -1, hence the early return.
  return static_cast<int>(text.size()) * cellWidth(set) - 1;
}

}  // namespace

int textWidth(std::string_view text, int scale) {
  if (text.empty()) return 0;
  return (static_cast<int>(text.size()) * kGlyphAdvance - 1) * scale;
}

void drawText(Pixmap& p, int x, int y, std::string_view text, int scale, Rgba c) {
  for (size_t i = 0; i < text.size(); ++i) {
    const Glyph& g = glyphOf(text[i]);
    const int gx = x + static_cast<int>(i) * kGlyphAdvance * scale;
    for (int row = 0; row < kGlyphHeight; ++row)
      for (int col = 0; col < kGlyphWidth; ++col)
        if (g.rows[static_cast<size_t>(row)][col] == '#')
          p.fillRect(gx + col * scale, y + row * scale, scale, scale, c);
  }
}

int fittingScale(std::string_view text, int w, int h) {
  // The + 1 makes up for the blank column the last letter does not need: "OK" is 7 wide at scale
  // 1, and (7 + 1) / 8 = 1. An empty text would divide by zero, so it takes h, which leaves the
  // height to decide.
  const int byWidth = text.empty() ? h : (w + 1) / (static_cast<int>(text.size()) * kGlyphAdvance);
  return std::max(1, std::min(byWidth, h / kGlyphHeight));
}

void drawTextCentred(Pixmap& p, int x, int y, int w, int h, std::string_view text, Rgba c) {
  const int scale = fittingScale(text, w, h);
  // For a text larger than the box the differences are negative, so it hangs over on both sides
  // instead of being cut to fit.
  drawText(p, x + (w - textWidth(text, scale)) / 2, y + (h - kGlyphHeight * scale) / 2, text, scale, c);
}

int labelTextWidth(std::string_view text, LabelLook look) { return unscaledWidth(text, look.set) * look.scale; }
int labelTextHeight(LabelLook look) { return cellHeight(look.set) * look.scale; }

LabelLook fittingLook(const std::vector<std::string>& texts, int w, int h, int letterHeight) {
  // Japanese words need the wide letters; the others take the large ones
  // where every word fits, else the small ones.
  const bool wide = std::any_of(texts.begin(), texts.end(), [](const std::string& t) { return !plainAscii(t); });
  // Gives the largest scale at which every text fits, or 0 if one does not fit even unscaled. The
  // longest word decides: for "START" and "OK" in 64 x 16, large letters allow 16 / 7 = 2 by
  // height, then 64 / 29 = 2 and 64 / 11 = 5 by width, so 2. Empty texts have no width and are
  // skipped.
  auto scaleFor = [&](LetterSet set) {
    int scale = h / cellHeight(set);
    for (const std::string& t : texts) {
      const int tw = unscaledWidth(t, set);
      if (tw > 0) scale = std::min(scale, w / tw);
    }
    return scale;
  };
  // The tall set is used only at scale 1 and only when exactly its height is asked for. Readiness
  // is tested before scaleFor, so the tall letters are not measured until they are ready. If any
  // test fails, the whole group takes the wide set.
  if (wide && letterHeight == kTallWideGlyphHeight && wideLettersReady(true) && scaleFor(LetterSet::TallWide) >= 1)
    return {LetterSet::TallWide, 1};
  if (wide) return {LetterSet::Wide, std::max(1, scaleFor(LetterSet::Wide))};
  // A requested height counts only if it is a whole multiple of a set's own: 14 means large
  // letters at scale 2, 10 small ones at scale 2, and 35, a multiple of both, tries the large set
  // first. The scale stays as requested even where a bigger one would fit.
  for (LetterSet set : {LetterSet::Large, LetterSet::Small})
    if (letterHeight > 0 && letterHeight % cellHeight(set) == 0 && scaleFor(set) >= letterHeight / cellHeight(set))
      return {set, letterHeight / cellHeight(set)};
  // Reached when no height was requested or the request could not be met. A scale of 0 rules the
  // large set out; the small set is the last resort and is held at 1, even if a word then runs
  // over.
  if (const int large = scaleFor(LetterSet::Large); large >= 1) return {LetterSet::Large, large};
  return {LetterSet::Small, std::max(1, scaleFor(LetterSet::Small))};
}

void drawLabelText(Pixmap& p, int x, int y, std::string_view text, LabelLook look, Rgba c) {
  if (look.set == LetterSet::Small) {
    drawText(p, x, y, text, look.scale, c);
    return;
  }
  if (look.set == LetterSet::Wide || look.set == LetterSet::TallWide) {
    drawWideText(p, x, y, text, look.scale, c, look.set == LetterSet::TallWide);
    return;
  }
  // Only Large is left at this point, so a new LetterSet needs a branch of its own above.
  for (size_t i = 0; i < text.size(); ++i) {
    const LargeGlyph& g = largeGlyphOf(text[i]);
    const int gx = x + static_cast<int>(i) * kLargeGlyphAdvance * look.scale;
    for (int row = 0; row < kLargeGlyphHeight; ++row)
      for (int col = 0; col < kLargeGlyphWidth; ++col)
        if (g.rows[static_cast<size_t>(row)][col] == '#')
          p.fillRect(gx + col * look.scale, y + row * look.scale, look.scale, look.scale, c);
  }
}

// The size is not chosen here: pass the look that fittingLook found for all the words of a sprite,
// so that the letters keep their size from frame to frame.
void drawLabelCentred(Pixmap& p, int x, int y, int w, int h, std::string_view text, LabelLook look, Rgba c) {
  drawLabelText(p, x + (w - labelTextWidth(text, look)) / 2, y + (h - labelTextHeight(look)) / 2, text, look, c);
}

}  // namespace engine::art
