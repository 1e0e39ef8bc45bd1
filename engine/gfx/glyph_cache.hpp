#pragma once
// Rasterised glyphs of file fonts, made once per font and code point and kept
// as white textures of one renderer; drawing colour-mods them. A glyph's
// texture is its advance wide and the font's height tall, so it is drawn with
// its top-left corner at the pen position on the line's top. Its pixels stay
// too (RGBA32), for the draws that are sampled by hand.
#include <cstdint>
#include <unordered_map>

#include "engine/gfx/texel_runs.hpp"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class Fonts;

struct GlyphTexture {
  SDL_Texture* texture = nullptr;
  SDL_Surface* pixels = nullptr;
  TexelRuns runs;  // of the pixels
  int w = 0, h = 0;
};

class GlyphCache {
 public:
  explicit GlyphCache(const Fonts& fonts) : fonts_(fonts) {}
  ~GlyphCache();
  GlyphCache(const GlyphCache&) = delete;
  GlyphCache& operator=(const GlyphCache&) = delete;

  void setRenderer(SDL_Renderer* renderer);
  void clear();
  // Null texture for a blank glyph, or without a renderer.
  const GlyphTexture& glyph(int face, char32_t cp);
  int size() const { return static_cast<int>(glyphs_.size()); }

 private:
  const Fonts& fonts_;
  SDL_Renderer* renderer_ = nullptr;
  std::unordered_map<uint64_t, GlyphTexture> glyphs_;
};

}  // namespace engine
