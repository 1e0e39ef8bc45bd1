#include "engine/assets/art/wide_letters.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>

#include "engine/core/utf8.hpp"

namespace engine::art {
namespace {

constexpr int kWideAdvance = 8;  // full-width letters; half-width ones take 4

// The font, opened on first use and kept for the run of the generator.
TTF_Font* wideFont() {
  static TTF_Font* font = [] {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) return static_cast<TTF_Font*>(nullptr);
    return TTF_OpenFont(kWideFontPath, kWideGlyphHeight);
  }();
  return font;
}

int advanceOf(TTF_Font* font, char32_t cp) {
  int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
  if (font && TTF_GlyphMetrics32(font, static_cast<Uint32>(cp), &minx, &maxx, &miny, &maxy, &adv) == 0 && adv > 0)
    return adv;
  return cp < 0x80 ? kWideAdvance / 2 : kWideAdvance;
}

}  // namespace

bool wideLettersReady() { return wideFont() != nullptr; }

int wideTextWidth(std::string_view text) {
  TTF_Font* font = wideFont();
  int w = 0;
  for (char32_t cp : decodeUtf8(std::string(text))) w += advanceOf(font, cp);
  return w;
}

void drawWideText(Pixmap& p, int x, int y, std::string_view text, int scale, Rgba c) {
  TTF_Font* font = wideFont();
  int pen = x;
  for (char32_t cp : decodeUtf8(std::string(text))) {
    const int adv = advanceOf(font, cp);
    SDL_Surface* glyph =
        font ? TTF_RenderGlyph32_Solid(font, static_cast<Uint32>(cp), SDL_Color{255, 255, 255, 255}) : nullptr;
    if (!glyph) {
      if (cp != U' ') p.strokeRect(pen, y, (adv - 1) * scale, (kWideGlyphHeight - 1) * scale, c);
    } else {
      // A solid render is 8-bit: index 0 is the background.
      SDL_LockSurface(glyph);
      for (int gy = 0; gy < glyph->h; ++gy) {
        const auto* row = static_cast<const uint8_t*>(glyph->pixels) + gy * glyph->pitch;
        for (int gx = 0; gx < glyph->w; ++gx)
          if (row[gx] != 0) p.fillRect(pen + gx * scale, y + gy * scale, scale, scale, c);
      }
      SDL_UnlockSurface(glyph);
      SDL_FreeSurface(glyph);
    }
    pen += adv * scale;
  }
}

}  // namespace engine::art
