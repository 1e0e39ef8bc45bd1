#pragma once
// Placeholder art for a sprite of the manifest, drawn from its entry alone:
// the same entry always gives the same pixels.
#include <string>

#include "engine/assets/art/art_manifest.hpp"
#include "engine/assets/art/pixmap.hpp"

namespace engine::art {

// One frame, of the sprite's size.
Pixmap drawFrame(const ArtEntry& e, const ArtPalette& palette, int frame);
// Every frame side by side in one row: the layout of a sprite sheet.
Pixmap drawSheet(const ArtEntry& e, const ArtPalette& palette);

// The body of a speech bubble of that size and shape, in sprite pixels: the
// part its tail leaves, below it ("bubble", "bubble_v") or at its right
// ("bubble_r"). What a bubble says must stay inside it.
struct BubbleBody {
  int x = 0, y = 0, w = 0, h = 0;
};
BubbleBody bubbleBody(int w, int h, const std::string& kind);

}  // namespace engine::art
