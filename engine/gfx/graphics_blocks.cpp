// Blocks painted by hand (gradients, rounded corners, textures under a mapping
// that SDL's exact copy cannot express) reach the target through one
// streaming texture, copied 1:1, so every renderer shows the same pixels.
#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/gfx/canvas.hpp"
#include "engine/gfx/graphics.hpp"
#include "engine/gfx/texture_format.hpp"

namespace engine {

raster::Bounds Graphics::clipBounds() const {
  int w = 0, h = 0;
  targetSize(w, h);
  const raster::Bounds whole{0, 0, w, h};
  if (!targets_.empty() || !viewSet_) return whole;
  return whole.meet(raster::Bounds{port_.x, port_.y, port_.x + port_.w, port_.y + port_.h});
}

void Graphics::drawBlock() {
  SDL_Renderer* r = renderer();
  const int w = block_.width(), h = block_.height();
  if (!r || block_.at.empty()) return;
  if (!blockTexture_ || blockTextureW_ < w || blockTextureH_ < h) {
    if (blockTexture_) SDL_DestroyTexture(blockTexture_);
    // Grown in steps, so that a few sizes settle on one texture.
    blockTextureW_ = std::max(blockTextureW_, (w + 63) / 64 * 64);
    blockTextureH_ = std::max(blockTextureH_, (h + 63) / 64 * 64);
    blockTexture_ = SDL_CreateTexture(r, kTextureFormat, SDL_TEXTUREACCESS_STREAMING, blockTextureW_, blockTextureH_);
    if (!blockTexture_) {
      logOnce("gfx:block-texture", std::string("gfx: no texture for drawn shapes: ") + SDL_GetError());
      blockTextureW_ = blockTextureH_ = 0;
      return;
    }
    SDL_SetTextureScaleMode(blockTexture_, SDL_ScaleModeNearest);
  }
  const SDL_Rect src{0, 0, w, h};
  // The block is painted as the game's colours (ABGR8888), and reaches the
  // texture in the layout of every other one.
  void* texels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(blockTexture_, &src, &texels, &pitch) != 0) return;
  SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_ABGR8888, block_.px.data(), w * 4, kTextureFormat, texels, pitch);
  SDL_UnlockTexture(blockTexture_);
  SDL_SetTextureBlendMode(blockTexture_, blendMode());
  const SDL_Rect dst{block_.at.l, block_.at.t, w, h};
  SDL_RenderCopy(r, blockTexture_, &src, &dst);
}

SDL_Surface* Graphics::pixelsOf(const Source& source) {
  SDL_Surface* px = source.pixels;
  if (!px && source.sprite != kNoSprite) px = textures_.pixels(source.sprite, source.frame);
  if (!px && source.texture && canvas_) {
    // A surface: its pixels live in the renderer only.
    int w = 0, h = 0;
    SDL_QueryTexture(source.texture, nullptr, nullptr, &w, &h);
    if (readBack_) SDL_FreeSurface(readBack_);
    readBack_ = canvas_->read(source.texture, 0, 0, w, h);
    applyTargetState();
    px = readBack_;
  }
  if (!px || px->format->format != SDL_PIXELFORMAT_RGBA32 || SDL_MUSTLOCK(px)) {
    logOnce("gfx:pixels", "gfx: a texture's pixels could not be read; a turned or shaded draw was skipped");
    return nullptr;
  }
  return px;
}

}  // namespace engine
