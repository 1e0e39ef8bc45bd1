#pragma once
// The picture of a sprite that has no sheet: a frame of the right size in the
// sprite's own colour (a 1-pixel outline over a translucent fill) with the
// frame number in the corner, so a missing sheet is obvious but the scene
// still reads.
struct SDL_Surface;

namespace engine {

struct SpriteInfo;

inline constexpr unsigned char kPlaceholderFillAlpha = 96;

// A new RGBA32 surface of the sprite's size; the caller frees it.
SDL_Surface* makePlaceholderFrame(const SpriteInfo& info, int frame);

}  // namespace engine
