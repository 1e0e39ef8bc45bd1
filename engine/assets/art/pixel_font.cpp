#include "engine/assets/art/pixel_font.hpp"

#include <algorithm>
#include <array>
#include <cctype>

namespace engine::art {

namespace {

struct Glyph {
  char c;
  std::array<const char*, kGlyphHeight> rows;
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
    {'+', {"...", ".#.", "###", ".#.", "..."}}, {'_', {"...", "...", "...", "...", "###"}}, {'=', {"...", "###", "...", "###", "..."}},
    {'/', {"..#", "..#", ".#.", "#..", "#.."}}, {'?', {"##.", "..#", ".#.", "...", ".#."}},
    {'!', {".#.", ".#.", ".#.", "...", ".#."}}, {'.', {"...", "...", "...", "...", ".#."}},
    {'#', {"###", "#.#", "#.#", "#.#", "###"}}, {'^', {".#.", "###", "#.#", "...", "..."}},
    {'v', {"...", "...", "#.#", "###", ".#."}}, {'<', {"..#", ".##", "###", ".##", "..#"}},
    {'>', {"#..", "##.", "###", "##.", "#.."}}, {'|', {".#.", ".#.", ".#.", ".#.", ".#."}},
};

constexpr Glyph kMissing{'\0', {"###", "#.#", "#.#", "#.#", "###"}};

const Glyph& glyphOf(char c) {
  // The arrows are lower-case signs; everything else is looked up upper-cased.
  const char key = (c == 'v' || c == '^') ? c : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const Glyph& g : kGlyphs)
    if (g.c == key) return g;
  return kMissing;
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
        if (g.rows[static_cast<size_t>(row)][col] == '#') p.fillRect(gx + col * scale, y + row * scale, scale, scale, c);
  }
}

int fittingScale(std::string_view text, int w, int h) {
  const int byWidth = text.empty() ? h : (w + 1) / (static_cast<int>(text.size()) * kGlyphAdvance);
  return std::max(1, std::min(byWidth, h / kGlyphHeight));
}

void drawTextCentred(Pixmap& p, int x, int y, int w, int h, std::string_view text, Rgba c) {
  const int scale = fittingScale(text, w, h);
  drawText(p, x + (w - textWidth(text, scale)) / 2, y + (h - kGlyphHeight * scale) / 2, text, scale, c);
}

}  // namespace engine::art
