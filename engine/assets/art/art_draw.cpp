/*
 * Turns one manifest entry into pixels. drawSheet calls drawFrame for each frame and pastes the
 * results in a row, and drawFrame hands the blank pixmap to the painter for the entry's role. The
 * hash helpers give colours and speckles that depend on their arguments alone, so a rebuild
 * repeats them exactly.
 */
#include "engine/assets/art/art_draw.hpp"

#include "engine/assets/art/art_roles.hpp"

namespace engine::art {

// 32-bit FNV-1a. Going through unsigned char keeps the result the same where plain char is signed.
uint32_t artHash(const std::string& s) {
  uint32_t h = 2166136261u;
  for (unsigned char c : s) h = (h ^ c) * 16777619u;
  return h;
}

// The casts to unsigned make negative positions and overflow wrap in a defined way.
uint32_t artSpeckle(int x, int y, uint32_t seed) {
  uint32_t h = seed ^ (static_cast<uint32_t>(x) * 73856093u) ^ (static_cast<uint32_t>(y) * 19349663u);
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return h;
}

Rgba namedColour(const std::string& name) {
  const uint32_t h = artHash(name);
  // One channel high, one low, one anywhere: saturated and bright enough.
  const int hi = 170 + static_cast<int>(h % 80), lo = 40 + static_cast<int>((h >> 8) % 60);
  // hi runs from 170 to 249, lo from 40 to 99 and mid from 60 to 229, so the casts to a byte below
  // lose nothing.
  const int mid = 60 + static_cast<int>((h >> 16) % 170);
  // The top byte chooses one of the six orders of the three values.
  switch ((h >> 24) % 6) {
    case 0: return {static_cast<uint8_t>(hi), static_cast<uint8_t>(mid), static_cast<uint8_t>(lo), 255};
    case 1: return {static_cast<uint8_t>(hi), static_cast<uint8_t>(lo), static_cast<uint8_t>(mid), 255};
    case 2: return {static_cast<uint8_t>(mid), static_cast<uint8_t>(hi), static_cast<uint8_t>(lo), 255};
    case 3: return {static_cast<uint8_t>(lo), static_cast<uint8_t>(hi), static_cast<uint8_t>(mid), 255};
    case 4: return {static_cast<uint8_t>(mid), static_cast<uint8_t>(lo), static_cast<uint8_t>(hi), 255};
    default: return {static_cast<uint8_t>(lo), static_cast<uint8_t>(mid), static_cast<uint8_t>(hi), 255};
  }
}

Pixmap drawFrame(const ArtEntry& e, const ArtPalette& palette, int frame) {
  Pixmap p(e.width, e.height);
  // Comes before the role, so a solid shape wins over any role. A single shape in the entry holds
  // for all its frames.
  if (e.shapeOf(frame) == "solid") {
    // A plain white block that code scales and tints into rectangles.
    p.fill(rgb(0xffffff));
    return p;
  }
  // There is no default: a role added to the enum leaves the pixmap unpainted until it has a case
  // here.
  switch (e.role) {
    case Role::Character: drawCharacter(p, e, palette, frame); break;
    case Role::Portrait:
      drawPortrait(p, e, palette, frame);
      break;
    case Role::Tile: drawTile(p, e, frame); break;
    case Role::Wall: drawWall(p, e, palette); break;
    case Role::Floor: drawFloor(p, e, palette); break;
    case Role::Door: drawDoor(p, e, palette, frame); break;
    case Role::Item: drawItem(p, e, frame); break;
    case Role::Bullet: drawBullet(p, e, frame); break;
    case Role::Soul: drawSoul(p, e, frame); break;
    case Role::UiFrame: drawUiFrame(p, e, palette, frame); break;
    case Role::Icon: drawIcon(p, e, palette, frame); break;
    case Role::FontDigit: drawFontDigit(p, e, frame); break;
    case Role::Label: drawLabel(p, e, frame); break;
    case Role::Prop:
      drawProp(p, e, palette, frame);
      break;
    case Role::Effect: drawEffect(p, e, frame); break;
    case Role::Backdrop: drawBackdrop(p, e, frame); break;
  }
  return p;
}

Pixmap drawSheet(const ArtEntry& e, const ArtPalette& palette) {
  // Three frames of width 16 make a sheet 48 wide, pasted at 0, 16 and 32.
  Pixmap sheet(e.width * e.frames, e.height);
  for (int f = 0; f < e.frames; ++f) sheet.paste(drawFrame(e, palette, f), f * e.width, 0);
  return sheet;
}

}  // namespace engine::art
