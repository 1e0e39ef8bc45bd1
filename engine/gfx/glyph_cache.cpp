/*
 * Draws a character once in white, keeps it as both a texture and a pixel copy, and hands out the
 * stored entry from then on. Entries belong to the current renderer, so changing it empties the
 * cache first.
 */
#include "engine/gfx/glyph_cache.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/gfx/fonts.hpp"
#include "engine/gfx/texture_format.hpp"

namespace engine {

GlyphCache::~GlyphCache() { clear(); }

void GlyphCache::setRenderer(SDL_Renderer* renderer) {
  clear();
  renderer_ = renderer;
}

void GlyphCache::clear() {
  for (auto& [key, g] : glyphs_) {
    if (g.texture) SDL_DestroyTexture(g.texture);
    if (g.pixels) SDL_FreeSurface(g.pixels);
  }
  glyphs_.clear();
}

const GlyphTexture& GlyphCache::glyph(int face, char32_t cp) {
  static const GlyphTexture none;
  if (!renderer_) return none;
  const FontFace& f = fonts_.face(face);
  // The serial fills the upper 32 bits and the code point the lower. A replaced font has a new
  // serial, so its old entries are no longer found, though they stay in memory until clear.
  const uint64_t key = (f.serial << 32) | cp;
  auto it = glyphs_.find(key);
  if (it != glyphs_.end()) return it->second;
  GlyphTexture g;
  SDL_Surface* s = nullptr;
  if (f.kind == FontKind::Ttf && cp != U' ' && !f.smooth) {
    // A palette surface with a colour key: made RGBA, each pixel is white or clear.
    if (SDL_Surface* hard = TTF_RenderGlyph32_Solid(f.ttf, static_cast<Uint32>(cp), SDL_Color{255, 255, 255, 255})) {
      s = SDL_ConvertSurfaceFormat(hard, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(hard);
    }
  } else if (f.kind == FontKind::Ttf && cp != U' ') {
    s = TTF_RenderGlyph32_Blended(f.ttf, static_cast<Uint32>(cp), SDL_Color{255, 255, 255, 255});
  } else if (f.kind == FontKind::Box && cp != U' ') {
    // Without any font file every character is an outlined box of its cell.
    const int w = static_cast<int>(fonts_.advance(face, cp));
    s = SDL_CreateRGBSurfaceWithFormat(0, w, kBoxFontHeight, 32, SDL_PIXELFORMAT_RGBA32);
    if (s) {
      const uint32_t on = SDL_MapRGBA(s->format, 255, 255, 255, 255);
      // For a cell 8 wide the outline covers columns 1 to 6 and rows 2 to 13, which leaves a clear
      // column at each side.
      const SDL_Rect edges[4] = {{1, 2, w - 2, 1}, {1, 13, w - 2, 1}, {1, 2, 1, 12}, {w - 2, 2, 1, 12}};
      for (const SDL_Rect& e : edges) SDL_FillRect(s, &e, on);
    }
  }
  if (s) {
    g.texture = textureOfPixels(renderer_, s);
    g.pixels = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    g.w = s->w;
    g.h = s->h;
    SDL_FreeSurface(s);
    if (g.texture) {
      SDL_SetTextureScaleMode(g.texture, SDL_ScaleModeNearest);
      SDL_SetTextureBlendMode(g.texture, SDL_BLENDMODE_BLEND);
    }
  }
  // Blank and failed glyphs are stored as well, so they are not tried again. The reference stays
  // good while other glyphs are added, and ends with clear.
  return glyphs_.emplace(key, g).first->second;
}

}  // namespace engine
