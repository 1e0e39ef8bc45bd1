#pragma once
// The drawing of each role, one frame at a time into a picture of the
// sprite's size. Shared by the files that draw them; use art_draw.hpp.
#include <cstdint>
#include <string>

#include "engine/assets/art/art_manifest.hpp"
#include "engine/assets/art/pixmap.hpp"

namespace engine::art {

// Where a standing figure's parts go in a w x h frame; the soul overlays of
// a character-sized sprite sit on the same chest.
struct FigureLayout {
  int centreX = 0;
  int headTop = 0, headW = 0, headH = 0;
  int bodyTop = 0, bodyW = 0, bodyH = 0;
  int legsTop = 0, legsH = 0;
  int unit = 1;  // the size of an eye: grows with big figures
};
FigureLayout layoutFigure(int w, int h);

// A stable number from a text, for colours and the places of details.
uint32_t artHash(const std::string& s);
// A small speckle pattern from a pixel's place: a stable number for each.
uint32_t artSpeckle(int x, int y, uint32_t seed);
// A bright colour picked from the sprite's name, for things without a palette.
Rgba namedColour(const std::string& name);

void drawCharacter(Pixmap& p, const ArtEntry& e, const ArtPalette& palette, int frame);
void drawPortrait(Pixmap& p, const ArtEntry& e, const ArtPalette& palette, int frame);

void drawWall(Pixmap& p, const ArtEntry& e, const ArtPalette& palette);
void drawFloor(Pixmap& p, const ArtEntry& e, const ArtPalette& palette);
void drawTile(Pixmap& p, const ArtEntry& e, int frame);
void drawDoor(Pixmap& p, const ArtEntry& e, const ArtPalette& palette, int frame);
void drawBackdrop(Pixmap& p, const ArtEntry& e, int frame);

// The textures of places by kind ("grass", "road", "treeline", "housefront"
// ...) in `base` and its shades; false for a kind that has none.
bool drawTexture(Pixmap& p, const std::string& kind, Rgba base, const std::string& name);
// The scenery of places by kind ("tree", "lamppost", "bed", "pillar" ...),
// tinted by the entry's world; false for a kind that has none.
bool drawScenery(Pixmap& p, const ArtEntry& e, const ArtPalette& palette, int frame);

// A named shape (round, diamond, heart, spade, club, star, shard, blade,
// chain, arrow, spike) filling the box.
void drawShape(Pixmap& p, const std::string& shape, int x, int y, int w, int h, Rgba fill);
void drawBullet(Pixmap& p, const ArtEntry& e, int frame);
void drawSoul(Pixmap& p, const ArtEntry& e, int frame);
void drawItem(Pixmap& p, const ArtEntry& e, int frame);
void drawProp(Pixmap& p, const ArtEntry& e, const ArtPalette& palette, int frame);
void drawEffect(Pixmap& p, const ArtEntry& e, int frame);

void drawUiFrame(Pixmap& p, const ArtEntry& e, const ArtPalette& palette, int frame);
void drawIcon(Pixmap& p, const ArtEntry& e, const ArtPalette& palette, int frame);
void drawFontDigit(Pixmap& p, const ArtEntry& e, int frame);
void drawLabel(Pixmap& p, const ArtEntry& e, int frame);

}  // namespace engine::art
