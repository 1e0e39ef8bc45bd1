// Textures that repeat (walls, floors, tiles), doors and backdrops. Every
// texture is made of rows and columns that divide the frame, and its details
// repeat every two bricks (or boards, or stones), so copies laid side by side
// join up, and a frame twice the size is the small one repeated.
#include <algorithm>

#include "engine/assets/art/art_roles.hpp"

namespace engine::art {

namespace {

// The number of equal parts of `length` closest to `size` each, at least 1.
int partsOf(int length, int size) { return std::max(1, (length + size / 2) / size); }

}  // namespace

void drawWall(Pixmap& p, const ArtEntry& e, const ArtPalette& palette) {
  const Rgba base = palette.worldOf(e.world).wall;
  if (drawTexture(p, e.shapeOf(0), base, e.name)) return;
  const int w = e.width, h = e.height;
  // An even number of brick rows, so the offset rows repeat downwards too.
  const int rows = std::max(2, partsOf(h, 5) / 2 * 2);
  const int columns = std::max(1, partsOf(w, 10));
  const uint32_t seed = artHash(e.name);
  for (int y = 0; y < h; ++y) {
    const int row = y * rows / h;
    const int rowTop = row * h / rows, rowBottom = (row + 1) * h / rows - 1;
    for (int x = 0; x < w; ++x) {
      // Odd rows are shifted by half a brick, wrapping around the frame.
      const int sx = (x + (row % 2) * w / (2 * columns)) % w;
      const int column = sx * columns / w;
      const int brickRight = (column + 1) * w / columns - 1;
      Rgba c = base;
      if (y == rowBottom || sx == brickRight) c = shade(base, 62);
      else if (y == rowTop) c = shade(base, 115);
      else if (artSpeckle(x % (2 * (w / columns)), y % (2 * (h / rows)), seed) % 9 == 0)
        c = shade(base, 90);
      p.set(x, y, c);
    }
  }
}

void drawFloor(Pixmap& p, const ArtEntry& e, const ArtPalette& palette) {
  const Rgba base = e.world.empty() ? shade(namedColour(e.name), 70) : palette.worldOf(e.world).floor;
  if (drawTexture(p, e.shapeOf(0), base, e.name)) return;
  const int w = e.width, h = e.height;
  const uint32_t seed = artHash(e.name);
  if (e.world == "light") {
    // Boards running across, their ends staggered from row to row.
    const int rows = partsOf(h, 5);
    const int rowH = std::max(1, h / rows);
    // Board ends every 20 pixels where the frame allows it.
    const int period = w % 20 == 0 ? 20 : w;
    for (int y = 0; y < h; ++y) {
      const int row = y * rows / h;
      const int rowBottom = (row + 1) * h / rows - 1;
      const int seam = ((row % 4) * 7 + 3) % period;
      for (int x = 0; x < w; ++x) {
        Rgba c = base;
        if (y == rowBottom || x % period == seam) c = shade(base, 70);
        else if (artSpeckle(x % period, y % (4 * rowH), seed) % 5 == 0)
          c = shade(base, 108);
        p.set(x, y, c);
      }
    }
    return;
  }
  // Square flagstones with a bevel.
  const int across = partsOf(w, 10), down = partsOf(h, 10);
  for (int y = 0; y < h; ++y) {
    const int top = (y * down / h) * h / down, bottom = (y * down / h + 1) * h / down - 1;
    for (int x = 0; x < w; ++x) {
      const int left = (x * across / w) * w / across, right = (x * across / w + 1) * w / across - 1;
      Rgba c = base;
      if (y == bottom || x == right) c = shade(base, 60);
      else if (y == top || x == left) c = shade(base, 135);
      else if (artSpeckle(x % (2 * (w / across)), y % (2 * (h / down)), seed) % 7 == 0)
        c = shade(base, 115);
      p.set(x, y, c);
    }
  }
}

void drawTile(Pixmap& p, const ArtEntry& e, int frame) {
  // Tufts of grass on clear ground, swaying with the frame.
  const Rgba base = e.world.empty() ? namedColour(e.name) : mix(namedColour(e.name), rgb(0xa060e0), 50);
  const int w = e.width, h = e.height;
  const int tufts = std::max(1, partsOf(w, 7));
  const int sway = (frame % 4 == 1) ? 1 : (frame % 4 == 3 ? -1 : 0);
  for (int t = 0; t < tufts; ++t) {
    const int x = t * w / tufts + w / (2 * tufts);
    const int row = static_cast<int>(artHash(e.name + std::to_string(t)) % 3);
    const int bottom = h - 1 - row * h / 4;
    const int tall = std::max(2, h / 4);
    for (int blade = -1; blade <= 1; ++blade) {
      const int tipX = x + blade * 2 + sway;
      const Rgba c = blade == 0 ? shade(base, 120) : base;
      for (int k = 0; k < tall; ++k) {
        const int bx = x + blade + (tipX - x - blade) * k / tall;
        p.set(((bx % w) + w) % w, bottom - k, c);
      }
    }
  }
}

void drawDoor(Pixmap& p, const ArtEntry& e, const ArtPalette& palette, int frame) {
  const int w = e.width, h = e.height;
  // A door of a world sits in a frame of that world's wall, darkened.
  const bool inWorld = palette.worlds.count(e.world) != 0;
  const Rgba frameWood = inWorld ? shade(palette.worldOf(e.world).wall, 55) : rgb(0x5a3418);
  const Rgba wood = rgb(0x9a6434), knob = rgb(0xf0d040);
  p.fill(frameWood);
  const int b = std::max(1, std::min(w, h) / 10);
  // An animated door opens: the later the frame, the narrower its leaf.
  const int innerW = w - 2 * b, innerH = h - b;
  const int open = e.frames > 1 ? innerW * frame / (e.frames - 1) * 3 / 4 : 0;
  p.fillRect(b, b, innerW, innerH, rgb(0x100808));
  const int leafW = innerW - open;
  p.fillRect(b, b, leafW, innerH, wood);
  // Two panels and a knob.
  const int pw = std::max(1, leafW - 4 * b);
  if (pw > 1 && innerH > 8 * b) {
    p.strokeRect(b + 2 * b, b + 2 * b, pw, innerH / 2 - 3 * b, shade(wood, 75));
    p.strokeRect(b + 2 * b, b + innerH / 2 + b, pw, innerH / 2 - 3 * b, shade(wood, 75));
  }
  if (leafW > 3 * b) p.fillRect(b + leafW - 2 * b - std::max(1, b), b + innerH / 2, std::max(2, b), std::max(2, b), knob);
  p.fillRect(0, h - b, w, b, shade(frameWood, 80));
}

void drawBackdrop(Pixmap& p, const ArtEntry& e, int frame) {
  const int w = e.width, h = e.height;
  const Rgba top = shade(namedColour(e.name), 35), bottom = shade(namedColour(e.name + "!"), 75);
  const int cell = std::max(8, std::min(w, h) / 6);
  const int shift = frame * cell / std::max(1, e.frames);
  for (int y = 0; y < h; ++y) {
    const Rgba row = mix(top, bottom, y * 100 / std::max(1, h - 1));
    for (int x = 0; x < w; ++x) {
      // Faint diamonds, drifting with the frame.
      const int dx = (x + shift) % cell - cell / 2, dy = y % cell - cell / 2;
      const bool line = std::abs(std::abs(dx) + std::abs(dy) - cell / 3) == 0;
      p.set(x, y, line ? shade(row, 130) : row);
    }
  }
}

}  // namespace engine::art
