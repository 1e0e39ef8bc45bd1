/*
 * Converts a surface to the shared pixel layout and uploads it, since SDL_UpdateTexture copies
 * bytes without changing their layout; the converted surface is freed whether the upload works or
 * not, and the caller owns the texture.
 */
#include "engine/gfx/texture_format.hpp"

namespace engine {

SDL_Texture* textureOfPixels(SDL_Renderer* renderer, SDL_Surface* pixels) {
  if (!renderer || !pixels) return nullptr;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(pixels, kTextureFormat, 0);
  if (!converted) return nullptr;
  SDL_Texture* t = SDL_CreateTexture(renderer, kTextureFormat, SDL_TEXTUREACCESS_STATIC, converted->w, converted->h);
  if (t && SDL_UpdateTexture(t, nullptr, converted->pixels, converted->pitch) != 0) {
    SDL_DestroyTexture(t);
    t = nullptr;
  }
  SDL_FreeSurface(converted);
  return t;
}

}  // namespace engine
