#include "engine/gfx/sprite_textures.hpp"

#include <SDL.h>

#include <string>

#include "engine/core/log.hpp"
#include "engine/gfx/placeholder_art.hpp"
#include "engine/gfx/texture_format.hpp"

namespace engine {

namespace {

void destroyAll(std::vector<SDL_Texture*>& list) {
  for (SDL_Texture* t : list)
    if (t) SDL_DestroyTexture(t);
  list.clear();
}

void freeAll(std::vector<SDL_Surface*>& list) {
  for (SDL_Surface* s : list)
    if (s) SDL_FreeSurface(s);
  list.clear();
}

// A view of one frame of a sheet, sharing its pixels; or the placeholder.
SDL_Surface* frameSurface(SDL_Surface* sheet, const SpriteInfo& info, int frame) {
  if (!sheet) return makePlaceholderFrame(info, frame);
  auto* pixels = static_cast<uint8_t*>(sheet->pixels) + frame * info.width * 4;
  return SDL_CreateRGBSurfaceWithFormatFrom(pixels, info.width, info.height, 32, sheet->pitch, SDL_PIXELFORMAT_RGBA32);
}

}  // namespace

SpriteTextures::~SpriteTextures() { clear(); }

void SpriteTextures::setRenderer(SDL_Renderer* renderer) {
  clear();
  renderer_ = renderer;
}

void SpriteTextures::clear() {
  for (Entry& e : entries_) {
    destroyAll(e.frames);
    destroyAll(e.silhouettes);
    freeAll(e.pixels);
  }
  entries_.clear();
}

void SpriteTextures::forget(SpriteIndex s) {
  if (s < 0 || s >= static_cast<int>(entries_.size())) return;
  Entry& e = entries_[static_cast<size_t>(s)];
  destroyAll(e.frames);
  destroyAll(e.silhouettes);
  freeAll(e.pixels);
  e.loaded = false;
}

int SpriteTextures::uploadedSprites() const {
  int n = 0;
  for (const Entry& e : entries_) n += e.loaded ? 1 : 0;
  return n;
}

SpriteTextures::Entry* SpriteTextures::entry(SpriteIndex s) {
  if (!renderer_ || !sprites_.valid(s)) return nullptr;
  if (s >= static_cast<int>(entries_.size())) entries_.resize(static_cast<size_t>(s) + 1);
  return &entries_[static_cast<size_t>(s)];
}

SDL_Texture* SpriteTextures::makeTexture(SDL_Surface* pixels, bool silhouette) {
  if (!pixels) return nullptr;
  SDL_Surface* source = pixels;
  if (silhouette) {
    // White with the frame's alpha; a colour mod then paints it flat.
    source = SDL_ConvertSurfaceFormat(pixels, SDL_PIXELFORMAT_RGBA32, 0);
    if (!source) return nullptr;
    SDL_LockSurface(source);
    for (int y = 0; y < source->h; ++y) {
      auto* row = static_cast<uint8_t*>(source->pixels) + y * source->pitch;
      for (int x = 0; x < source->w; ++x) row[x * 4] = row[x * 4 + 1] = row[x * 4 + 2] = 255;
    }
    SDL_UnlockSurface(source);
  }
  SDL_Texture* t = textureOfPixels(renderer_, source);
  if (source != pixels) SDL_FreeSurface(source);
  if (!t) {
    logOnce("gfx:texture", std::string("gfx: a sprite texture could not be made: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}

void SpriteTextures::upload(SpriteIndex s) {
  Entry* e = entry(s);
  if (!e || e->loaded) return;
  e->loaded = true;
  const SpriteInfo& info = sprites_.info(s);
  SDL_Surface* sheet = sprites_.sheet(s);
  e->frames.assign(static_cast<size_t>(info.frames), nullptr);
  e->silhouettes.assign(static_cast<size_t>(info.frames), nullptr);
  e->pixels.assign(static_cast<size_t>(info.frames), nullptr);
  for (int f = 0; f < info.frames; ++f) {
    SDL_Surface* px = frameSurface(sheet, info, f);
    e->frames[static_cast<size_t>(f)] = makeTexture(px, false);
    if (px) SDL_FreeSurface(px);
  }
}

SDL_Texture* SpriteTextures::frame(SpriteIndex s, int frame) {
  upload(s);
  Entry* e = entry(s);
  if (!e || frame < 0 || frame >= static_cast<int>(e->frames.size())) return nullptr;
  return e->frames[static_cast<size_t>(frame)];
}

SDL_Texture* SpriteTextures::silhouette(SpriteIndex s, int frame) {
  upload(s);
  Entry* e = entry(s);
  if (!e || frame < 0 || frame >= static_cast<int>(e->silhouettes.size())) return nullptr;
  SDL_Texture*& t = e->silhouettes[static_cast<size_t>(frame)];
  if (!t) {
    SDL_Surface* px = frameSurface(sprites_.sheet(s), sprites_.info(s), frame);
    t = makeTexture(px, true);
    if (px) SDL_FreeSurface(px);
  }
  return t;
}

SDL_Surface* SpriteTextures::pixels(SpriteIndex s, int frame) {
  upload(s);
  Entry* e = entry(s);
  if (!e || frame < 0 || frame >= static_cast<int>(e->pixels.size())) return nullptr;
  SDL_Surface*& px = e->pixels[static_cast<size_t>(frame)];
  if (!px) px = frameSurface(sprites_.sheet(s), sprites_.info(s), frame);
  return px;
}

}  // namespace engine
