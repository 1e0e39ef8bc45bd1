/*
 * Keeps two pictures of one size, the one being drawn and the last finished one, so that a frame
 * can go on from the last and either can be read back. A frame runs from begin() through the draws
 * to finish(). Without a window the pictures are SDL surfaces, and finish() copies one onto the
 * other; with a window they are target textures that swap roles through `current_`, and the
 * finished one is shown. A set `finished_` marks the surface kind throughout.
 */
#include "engine/gfx/canvas.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/core/log.hpp"
#include "engine/gfx/colour.hpp"
#include "engine/gfx/letterbox.hpp"
#include "engine/gfx/texture_format.hpp"

namespace engine {

std::unique_ptr<Canvas> Canvas::createSoftware(int width, int height) {
  std::unique_ptr<Canvas> c(new Canvas());
  // In the layout of every texture, so that SDL blends onto it as onto them.
  c->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kTextureFormat);
  c->finished_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kTextureFormat);
  if (c->surface_ && c->finished_) c->renderer_ = SDL_CreateSoftwareRenderer(c->surface_);
  // Rows must be packed and need no lock, since begin() fills the pixels as one run of width *
  // height words. On failure the destructor frees what was already made.
  if (!c->renderer_ || SDL_MUSTLOCK(c->surface_) || c->surface_->pitch != width * 4 ||
      c->finished_->pitch != width * 4) {
    logLine(std::string("gfx: software renderer not available: ") + SDL_GetError());
    return nullptr;
  }
  c->width_ = width;
  c->height_ = height;
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(c->renderer_, &info) == 0 && info.name) c->rendererName_ = info.name;
  // Both start black, as the window's pictures do.
  SDL_FillRect(c->surface_, nullptr, 0xFF000000u);
  SDL_FillRect(c->finished_, nullptr, 0xFF000000u);
  SDL_SetRenderTarget(c->renderer_, nullptr);
  return c;
}

std::unique_ptr<Canvas> Canvas::createForWindow(SDL_Window* window, int width, int height) {
  if (!window) {
    logLine("gfx: no window to draw into");
    return nullptr;
  }
  std::unique_ptr<Canvas> c(new Canvas());
  c->window_ = window;
  c->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  if (!c->renderer_) {
    logLine(std::string("gfx: no accelerated renderer (") + SDL_GetError() + "); drawing in software");
    c->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!c->renderer_) {
    logLine(std::string("gfx: no renderer for the window: ") + SDL_GetError());
    return nullptr;
  }
  if (!c->makePictures(width, height)) return nullptr;
  return c;
}

bool Canvas::makePictures(int width, int height) {
  width_ = width;
  height_ = height;
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.name) rendererName_ = info.name;
  // Both pictures are cleared, as a first frame begun without clearing copies the other one, and a
  // new target texture has undefined contents.
  for (SDL_Texture*& t : pictures_) {
    t = SDL_CreateTexture(renderer_, kTextureFormat, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!t) {
      logLine(std::string("gfx: picture texture not available: ") + SDL_GetError());
      return false;
    }
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    SDL_SetRenderTarget(renderer_, t);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
  SDL_SetRenderTarget(renderer_, picture());
  return true;
}

Canvas::~Canvas() {
  // Textures go before their renderer, which would free them itself, and the surfaces after it, as
  // the software renderer draws into `surface_`.
  for (SDL_Texture* t : pictures_)
    if (t) SDL_DestroyTexture(t);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  if (finished_) SDL_FreeSurface(finished_);
}

// Direct access to the picture being drawn, null for a window's canvas. `pitch` counts pixels, not
// bytes: a row of 2560 bytes gives 640. Draws still queued are flushed first, or they would land
// over what the caller writes.
uint32_t* Canvas::pixels(int& pitch) {
  if (!finished_) return nullptr;
  SDL_RenderFlush(renderer_);
  pitch = surface_->pitch / 4;
  return static_cast<uint32_t*>(surface_->pixels);
}

void Canvas::begin(uint32_t clearColour, bool clear) {
  SDL_SetRenderTarget(renderer_, picture());
  // A clip left from earlier drawing would cut the copy of the last picture below.
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (clear && finished_) {
    // SDL's clear writes past the cache, so the frame's first draws would
    // read every pixel back from memory.
    SDL_RenderFlush(renderer_);
    const Rgb c = rgbOf(clearColour);
    // Opaque, with red above green above blue: 0x12, 0x34, 0x56 make 0xFF123456.
    const uint32_t word = 0xFF000000u | (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
    auto* px = static_cast<uint32_t*>(surface_->pixels);
    std::fill(px, px + static_cast<size_t>(width_) * static_cast<size_t>(height_), word);
  } else if (clear) {
    const Rgb c = rgbOf(clearColour);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    SDL_RenderClear(renderer_);
  } else if (finished_) {
    // The frame goes on from the last picture, whatever was drawn since.
    SDL_RenderFlush(renderer_);
    std::memcpy(surface_->pixels, finished_->pixels, static_cast<size_t>(surface_->pitch) * surface_->h);
  } else {
    // The frame goes on from the last picture, as if nothing had been swapped.
    SDL_Texture* last = pictures_[1 - current_];
    // Without blending the copy replaces the older picture still held in this texture, rather than
    // mixing with it.
    SDL_SetTextureBlendMode(last, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, last, nullptr, nullptr);
  }
}

void Canvas::finish() {
  if (finished_) {
    SDL_RenderFlush(renderer_);
    std::memcpy(finished_->pixels, surface_->pixels, static_cast<size_t>(surface_->pitch) * surface_->h);
    return;
  }
  // The swap comes before present(), which shows `1 - current_`: after drawing 0, `current_` is 1
  // and picture 0 is shown.
  current_ = 1 - current_;
  if (window_) present();
  SDL_SetRenderTarget(renderer_, picture());
}

void Canvas::present() {
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  // Drawn after the clear and before the picture, so it stays visible only where the picture does
  // not cover it.
  if (underlay) underlay(renderer_);
  const PixelRect box = letterbox(outW, outH, width_, height_);
  const SDL_Rect dst = place ? SDL_Rect{place->x, place->y, place->w, place->h} : SDL_Rect{box.x, box.y, box.w, box.h};
  SDL_Texture* last = pictures_[1 - current_];
  SDL_SetTextureBlendMode(last, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(renderer_, last, nullptr, &dst);
  SDL_RenderPresent(renderer_);
}

SDL_Surface* Canvas::readPicture(bool finished, int x, int y, int w, int h) const {
  if (!finished_) return read(pictures_[finished ? 1 - current_ : current_], x, y, w, h);
  // The corner is found by pointer arithmetic below, so the area must lie wholly inside: at width
  // 640, x 600 with w 40 passes, w 41 gives null.
  if (w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > width_ || y + h > height_) return nullptr;
  SDL_Surface* from = finished ? finished_ : surface_;
  if (!finished) SDL_RenderFlush(renderer_);
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!out) return nullptr;
  // Rows step in bytes and pixels take 4: x 10, y 2 at a pitch of 2560 is byte 5160.
  const auto* corner = static_cast<const uint8_t*>(from->pixels) + static_cast<long>(y) * from->pitch + x * 4;
  if (SDL_ConvertPixels(w, h, kTextureFormat, corner, from->pitch, SDL_PIXELFORMAT_RGBA32, out->pixels, out->pitch) !=
      0) {
    logLine(std::string("gfx: reading the picture failed: ") + SDL_GetError());
    SDL_FreeSurface(out);
    return nullptr;
  }
  return out;
}

SDL_Surface* Canvas::read(SDL_Texture* texture, int x, int y, int w, int h) const {
  if (!texture || w <= 0 || h <= 0) return nullptr;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!out) return nullptr;
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, texture);
  const SDL_Rect r{x, y, w, h};
  if (SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_RGBA32, out->pixels, out->pitch) != 0) {
    logLine(std::string("gfx: reading the picture failed: ") + SDL_GetError());
    SDL_FreeSurface(out);
    out = nullptr;
  }
  // Restored after a failed read too, so that later draws still go to the picture they were meant
  // for.
  SDL_SetRenderTarget(renderer_, previous);
  return out;
}

}  // namespace engine
