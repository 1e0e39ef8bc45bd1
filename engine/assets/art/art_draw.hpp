#pragma once
// Placeholder art for a sprite of the manifest, drawn from its entry alone:
// the same entry always gives the same pixels.
#include "engine/assets/art/art_manifest.hpp"
#include "engine/assets/art/pixmap.hpp"

namespace engine::art {

// One frame, of the sprite's size.
Pixmap drawFrame(const ArtEntry& e, const ArtPalette& palette, int frame);
// Every frame side by side in one row: the layout of a sprite sheet.
Pixmap drawSheet(const ArtEntry& e, const ArtPalette& palette);

}  // namespace engine::art
