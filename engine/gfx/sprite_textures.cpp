/*
 * Makes each sprite's textures, pixel surfaces and texel runs on first request and keeps them per
 * frame until the sprite is released. Every request passes through use(), which checks the
 * indices, sizes the lists and stamps the entry with the picture count that endFrame() advances.
 * Idle sprites, forget() and clear() all end in release(), which also hands the sheet back.
 * Pointers given out therefore last only until the sprite's next release.
 */
#include "engine/gfx/sprite_textures.hpp"

#include <SDL.h>

#include <string>

#include "engine/core/log.hpp"
#include "engine/gfx/placeholder_art.hpp"
#include "engine/gfx/texture_format.hpp"

namespace engine {

namespace {

// Null slots are frames that were never made, or whose texture failed.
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
  // Frames lie side by side in the sheet, four bytes to a texel: frame 2 of a sprite 32 wide
  // starts 2 * 32 * 4 = 256 bytes in. The view keeps the sheet's pitch, so each step down lands in
  // the same frame. SDL copies nothing here, so the sheet must outlive the view.
  auto* pixels = static_cast<uint8_t*>(sheet->pixels) + frame * info.width * 4;
  return SDL_CreateRGBSurfaceWithFormatFrom(pixels, info.width, info.height, 32, sheet->pitch, SDL_PIXELFORMAT_RGBA32);
}

}  // namespace

// The sprites may be gone before the drawing layer: only textures go here.
SpriteTextures::~SpriteTextures() {
  // release() would call into sprites_, so the lists are emptied directly.
  for (Entry& e : entries_) {
    destroyAll(e.frames);
    destroyAll(e.silhouettes);
    freeAll(e.pixels);
  }
}

// SDL destroys a renderer's textures along with it, so call this while the old renderer still
// exists.
void SpriteTextures::setRenderer(SDL_Renderer* renderer) {
  clear();
  renderer_ = renderer;
}

void SpriteTextures::release(SpriteIndex s, Entry& e) {
  destroyAll(e.frames);
  destroyAll(e.silhouettes);
  freeAll(e.pixels);
  e.runs.clear();
  e.runsMade.clear();
  // An entry that was never used, or is already released, has no sheet to give back.
  if (!e.made) return;
  e.made = false;
  // The frames' pixels may be views of the sheet: they go first.
  sprites_.releaseSheet(s);
}

void SpriteTextures::clear() {
  for (size_t i = 0; i < entries_.size(); ++i) release(static_cast<SpriteIndex>(i), entries_[i]);
  entries_.clear();
}

void SpriteTextures::forget(SpriteIndex s) {
  // An index past the end belongs to a sprite that was never requested, so there is nothing to
  // drop.
  if (s < 0 || s >= static_cast<int>(entries_.size())) return;
  release(s, entries_[static_cast<size_t>(s)]);
}

void SpriteTextures::endFrame() {
  ++now_;
  // Looked over now and then: a sprite drawn in every frame is never idle.
  if (now_ % kIdleFrames != 0) return;
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    // With a sweep every 90 pictures, a sprite goes 91 to 180 pictures after its last use: one
    // last used at 10 is 80 old at the sweep of 90 and stays, then 170 old at 180 and goes.
    if (e.made && now_ - e.lastUsed > kIdleFrames) release(static_cast<SpriteIndex>(i), e);
  }
}

int SpriteTextures::madeSprites() const {
  int n = 0;
  for (const Entry& e : entries_) n += e.made ? 1 : 0;
  return n;
}

// Counts textures only; the surfaces kept for pixels() are left out.
int SpriteTextures::madeTextures() const {
  int n = 0;
  for (const Entry& e : entries_) {
    for (SDL_Texture* t : e.frames) n += t ? 1 : 0;
    for (SDL_Texture* t : e.silhouettes) n += t ? 1 : 0;
  }
  return n;
}

SpriteTextures::Entry* SpriteTextures::use(SpriteIndex s, int frame) {
  if (!renderer_ || !sprites_.valid(s)) return nullptr;
  const int frames = sprites_.info(s).frames;
  if (frame < 0 || frame >= frames) return nullptr;
  // Growing the list can move the entries, so an Entry pointer must not be held across a call for
  // another sprite.
  if (s >= static_cast<int>(entries_.size())) entries_.resize(static_cast<size_t>(s) + 1);
  Entry& e = entries_[static_cast<size_t>(s)];
  // The lists keep the frame count read here until the next release.
  if (!e.made) {
    e.made = true;
    e.frames.assign(static_cast<size_t>(frames), nullptr);
    e.silhouettes.assign(static_cast<size_t>(frames), nullptr);
    e.pixels.assign(static_cast<size_t>(frames), nullptr);
    e.runs.assign(static_cast<size_t>(frames), TexelRuns{});
    e.runsMade.assign(static_cast<size_t>(frames), false);
  }
  e.lastUsed = now_;
  return &e;
}

// The surface stays the caller's. A failure returns null and leaves the slot empty, so the next
// request tries again.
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

SDL_Texture* SpriteTextures::frame(SpriteIndex s, int frame) {
  Entry* e = use(s, frame);
  if (!e) return nullptr;
  SDL_Texture*& t = e->frames[static_cast<size_t>(frame)];
  if (!t) {
    // The surface is needed only to fill the texture and is freed at once; pixels() keeps its own.
    SDL_Surface* px = frameSurface(sprites_.sheet(s), sprites_.info(s), frame);
    t = makeTexture(px, false);
    if (px) SDL_FreeSurface(px);
  }
  return t;
}

SDL_Texture* SpriteTextures::silhouette(SpriteIndex s, int frame) {
  Entry* e = use(s, frame);
  if (!e) return nullptr;
  SDL_Texture*& t = e->silhouettes[static_cast<size_t>(frame)];
  if (!t) {
    SDL_Surface* px = frameSurface(sprites_.sheet(s), sprites_.info(s), frame);
    t = makeTexture(px, true);
    if (px) SDL_FreeSurface(px);
  }
  return t;
}

SDL_Surface* SpriteTextures::pixels(SpriteIndex s, int frame) {
  Entry* e = use(s, frame);
  if (!e) return nullptr;
  SDL_Surface*& px = e->pixels[static_cast<size_t>(frame)];
  if (!px) px = frameSurface(sprites_.sheet(s), sprites_.info(s), frame);
  return px;
}

// pixels() has checked both indices, sized the lists and marked the sprite as used, so the entry
// can be indexed directly.
const TexelRuns* SpriteTextures::runs(SpriteIndex s, int frame) {
  SDL_Surface* px = pixels(s, frame);
  if (!px) return nullptr;
  Entry& e = entries_[static_cast<size_t>(s)];
  const auto f = static_cast<size_t>(frame);
  // A flag of its own, since an empty TexelRuns can be a finished result and would otherwise be
  // computed again on each call.
  if (!e.runsMade[f]) {
    e.runs[f] = TexelRuns::of(px);
    e.runsMade[f] = true;
  }
  return &e.runs[f];
}

}  // namespace engine
