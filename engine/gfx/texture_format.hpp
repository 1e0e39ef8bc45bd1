#pragma once
// One pixel layout for every texture: the pictures, the surfaces, the sprite
// frames, the glyphs and the hand-painted blocks. SDL's software renderer
// blends a copy between textures of one layout with its direct blenders, a
// faded or tinted one included; a copy between two layouts goes through its
// general per-pixel converter, many times slower.
#include <SDL.h>

namespace engine {

inline constexpr Uint32 kTextureFormat = SDL_PIXELFORMAT_ARGB8888;

// A static texture holding `pixels` (any layout) in that layout; null when
// SDL cannot make it (its error says why).
SDL_Texture* textureOfPixels(SDL_Renderer* renderer, SDL_Surface* pixels);

}  // namespace engine
