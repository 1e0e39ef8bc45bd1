#include "engine/assets/art/wide_letters.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <string>

#include "engine/core/utf8.hpp"

namespace engine::art {
namespace {

// The fonts, opened on first use and kept for the run of the generator.
TTF_Font* openFont(const char* path, int size) {
  if (TTF_WasInit() == 0 && TTF_Init() != 0) return nullptr;
  return TTF_OpenFont(path, size);
}
TTF_Font* wideFont(bool tall) {
  static TTF_Font* font = openFont(kWideFontPath, kWideGlyphHeight);
  static TTF_Font* tallFont = openFont(kTallWideFontPath, kTallWideGlyphHeight);
  return tall ? tallFont : font;
}

// Full-width letters are as wide as the font is tall; half-width ones half.
int advanceOf(TTF_Font* font, char32_t cp, int height) {
  int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
  if (font && TTF_GlyphMetrics32(font, static_cast<Uint32>(cp), &minx, &maxx, &miny, &maxy, &adv) == 0 && adv > 0)
    return adv;
  return cp < 0x80 ? height / 2 : height;
}

}  // namespace

bool wideLettersReady(bool tall) { return wideFont(tall) != nullptr; }

int wideTextWidth(std::string_view text, bool tall) {
  TTF_Font* font = wideFont(tall);
  const int height = tall ? kTallWideGlyphHeight : kWideGlyphHeight;
  int w = 0;
  for (char32_t cp : decodeUtf8(std::string(text))) w += advanceOf(font, cp, height);
  return w;
}

void drawWideText(Pixmap& p, int x, int y, std::string_view text, int scale, Rgba c, bool tall) {
  TTF_Font* font = wideFont(tall);
  const int height = tall ? kTallWideGlyphHeight : kWideGlyphHeight;
  // A font's line is taller than its letters: the room above and below
  // them is left off, so that the letters fill their cell.
  const int lift = font ? std::max(0, TTF_FontHeight(font) - height) / 2 : 0;
  int pen = x;
  for (char32_t cp : decodeUtf8(std::string(text))) {
    const int adv = advanceOf(font, cp, height);
    SDL_Surface* glyph =
        font ? TTF_RenderGlyph32_Solid(font, static_cast<Uint32>(cp), SDL_Color{255, 255, 255, 255}) : nullptr;
    if (!glyph) {
      if (cp != U' ') p.strokeRect(pen, y, (adv - 1) * scale, (height - 1) * scale, c);
    } else {
      // A solid render is 8-bit: index 0 is the background.
      SDL_LockSurface(glyph);
      for (int gy = 0; gy < glyph->h; ++gy) {
        const auto* row = static_cast<const uint8_t*>(glyph->pixels) + gy * glyph->pitch;
        for (int gx = 0; gx < glyph->w; ++gx)
          if (row[gx] != 0) p.fillRect(pen + gx * scale, y + (gy - lift) * scale, scale, scale, c);
      }
      SDL_UnlockSurface(glyph);
      SDL_FreeSurface(glyph);
    }
    pen += adv * scale;
  }
}

}  // namespace engine::art
