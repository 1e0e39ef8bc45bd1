#include "engine/gfx/placeholder_art.hpp"

#include <SDL.h>

#include "engine/assets/sprites.hpp"
#include "engine/gfx/colour.hpp"
#include "engine/gfx/tiny_digits.hpp"

namespace engine {

SDL_Surface* makePlaceholderFrame(const SpriteInfo& info, int frame) {
  const int w = info.width > 0 ? info.width : 1, h = info.height > 0 ? info.height : 1;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  const Rgb c = rgbOf(info.colour);
  const uint32_t fill = SDL_MapRGBA(s->format, c.r, c.g, c.b, kPlaceholderFillAlpha);
  const uint32_t line = SDL_MapRGBA(s->format, c.r, c.g, c.b, 255);
  SDL_FillRect(s, nullptr, fill);
  const SDL_Rect edges[4] = {{0, 0, w, 1}, {0, h - 1, w, 1}, {0, 0, 1, h}, {w - 1, 0, 1, h}};
  for (const SDL_Rect& e : edges) SDL_FillRect(s, &e, line);
  // Inside the outline with a pixel to spare; a frame too small for a digit
  // simply shows part of it.
  paintTinyNumber(s, 2, 2, frame, line);
  return s;
}

}  // namespace engine
