// The looks of places: the textures of floors and walls by kind (grass,
// pavement, road, boards, checks, a line of trees, house fronts ...), and
// the scenery that stands in rooms (trees, bushes, lamp posts, fences,
// furniture, pillars, suit marks). Textures repeat across their frame like
// the plain ones; scenery is drawn in its own colours, the place's colour
// (its world) tinting what has no colour of its own.
#include <algorithm>
#include <functional>
#include <map>

#include "engine/assets/art/art_roles.hpp"

namespace engine::art {

namespace {

using Texture = std::function<void(Pixmap&, Rgba base, uint32_t seed)>;

// Floors.
void grass(Pixmap& p, Rgba base, uint32_t seed) {
  for (int y = 0; y < p.height(); ++y)
    for (int x = 0; x < p.width(); ++x) {
      const uint32_t s = artSpeckle(x, y, seed) % 23;
      p.set(x, y, s == 0 ? shade(base, 135) : s < 3 ? shade(base, 80) : base);
    }
  // Blades in pairs, each a short stroke up.
  for (int i = 0; i < p.width() * p.height() / 60; ++i) {
    const int x = static_cast<int>(artSpeckle(i, 7, seed) % static_cast<uint32_t>(p.width()));
    const int y = 2 + static_cast<int>(artSpeckle(i, 11, seed) % static_cast<uint32_t>(std::max(1, p.height() - 2)));
    p.set(x, y, shade(base, 125));
    p.set(x, y - 1, shade(base, 140));
  }
}

void paved(Pixmap& p, Rgba base, uint32_t seed, int across, int down) {
  const int w = p.width(), h = p.height();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const bool seam = (x * across) % w < across || (y * down) % h < down;
      Rgba c = seam ? shade(base, 72) : base;
      if (!seam && artSpeckle(x, y, seed) % 11 == 0) c = shade(base, 108);
      p.set(x, y, c);
    }
}

void road(Pixmap& p, Rgba base, uint32_t seed) {
  for (int y = 0; y < p.height(); ++y)
    for (int x = 0; x < p.width(); ++x) p.set(x, y, artSpeckle(x, y, seed) % 7 == 0 ? shade(base, 112) : base);
  // A dashed middle line in the frame's middle row.
  const int mid = p.height() / 2;
  p.fillRect(p.width() / 4, mid, p.width() / 2, std::max(1, p.height() / 10), rgb(0xe8e0b0));
}

void checks(Pixmap& p, Rgba base, uint32_t) {
  const int w = p.width(), h = p.height();
  const Rgba dark = shade(base, 80), light = shade(base, 112);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) p.set(x, y, ((x * 2 / w) + (y * 2 / h)) % 2 == 0 ? light : dark);
}

void carpet(Pixmap& p, Rgba base, uint32_t seed) {
  for (int y = 0; y < p.height(); ++y)
    for (int x = 0; x < p.width(); ++x) {
      const bool diamond = (x + y) % 10 == 0 || (x - y + 100) % 10 == 0;
      p.set(x, y, diamond ? shade(base, 118) : artSpeckle(x, y, seed) % 9 == 0 ? shade(base, 90) : base);
    }
}

void speckled(Pixmap& p, Rgba base, uint32_t seed, int spots, int lightPct, int darkPct) {
  for (int y = 0; y < p.height(); ++y)
    for (int x = 0; x < p.width(); ++x) {
      const uint32_t s = artSpeckle(x, y, seed) % static_cast<uint32_t>(spots);
      p.set(x, y, s == 0 ? shade(base, lightPct) : s == 1 ? shade(base, darkPct) : base);
    }
}

void boards(Pixmap& p, Rgba base, uint32_t seed) {
  const int w = p.width(), h = p.height(), rows = std::max(1, h / 5);
  for (int y = 0; y < h; ++y) {
    const int row = y * rows / h;
    const int seam = ((row % 4) * 7 + 3) % w;
    for (int x = 0; x < w; ++x) {
      Rgba c = base;
      if ((y + 1) * rows / h != row || y == h - 1 || x == seam)
        c = shade(base, 70);
      else if (artSpeckle(x, y, seed) % 6 == 0)
        c = shade(base, 108);
      p.set(x, y, c);
    }
  }
}

// Walls.
void plaster(Pixmap& p, Rgba base, uint32_t) {
  for (int y = 0; y < p.height(); ++y)
    for (int x = 0; x < p.width(); ++x) p.set(x, y, x % 10 < 5 ? base : shade(base, 94));
  // A skirting board along the bottom.
  p.fillRect(0, p.height() - std::max(2, p.height() / 6), p.width(), std::max(2, p.height() / 6), shade(base, 60));
}

void hedge(Pixmap& p, Rgba base, uint32_t seed) {
  speckled(p, base, seed, 5, 130, 70);
  for (int i = 0; i < 6; ++i) {
    const int x = static_cast<int>(artSpeckle(i, 3, seed) % static_cast<uint32_t>(p.width()));
    const int y = static_cast<int>(artSpeckle(i, 5, seed) % static_cast<uint32_t>(p.height()));
    p.fillEllipse(x - 2, y - 2, 5, 5, shade(base, 118));
  }
}

// A line of trees seen from the side: canopy above, trunks below.
void treeline(Pixmap& p, Rgba base, uint32_t seed) {
  const int w = p.width(), h = p.height();
  p.fill(shade(base, 45));
  const Rgba trunk = rgb(0x3a2418);
  for (int t = 0; t < 2; ++t) p.fillRect(t * w / 2 + w / 4 - w / 16, h / 2, std::max(2, w / 8), h / 2, trunk);
  for (int t = 0; t < 3; ++t) p.fillEllipse(t * w / 2 - w / 4, -h / 6, w / 2 + 2, h * 2 / 3, base);
  for (int y = 0; y < h / 2; ++y)
    for (int x = 0; x < w; ++x)
      if (p.at(x, y) == base && artSpeckle(x, y, seed) % 7 == 0) p.set(x, y, shade(base, 130));
}

void rockface(Pixmap& p, Rgba base, uint32_t seed) {
  const int w = p.width(), h = p.height();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Slanted strata with cracks.
      const int band = ((y * 3 + x) / 7) % 3;
      Rgba c = shade(base, 85 + band * 12);
      if ((x + 2 * y) % 13 == 0 && artSpeckle(x / 3, y, seed) % 3 == 0) c = shade(base, 55);
      p.set(x, y, c);
    }
}

void stone(Pixmap& p, Rgba base, uint32_t seed) { paved(p, base, seed, 2, 2); }

// A wall of card backs: a border and a suit in the middle.
void cards(Pixmap& p, Rgba base, uint32_t seed) {
  const int w = p.width(), h = p.height();
  p.fill(shade(base, 70));
  p.fillRect(1, 1, w - 2, h - 2, base);
  p.strokeRect(2, 2, w - 4, h - 4, shade(base, 130));
  static const char* const kSuits[] = {"spade", "heart", "diamond", "club"};
  drawShape(p, kSuits[seed % 4], w / 3, h / 3, std::max(3, w / 3), std::max(3, h / 3), shade(base, 45));
}

// The front of a house: siding with a window and a roof's eave at the top.
void housefront(Pixmap& p, Rgba base, uint32_t) {
  const int w = p.width(), h = p.height();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) p.set(x, y, y % 4 == 3 ? shade(base, 80) : base);
  const int ww = std::max(4, w / 2), wh = std::max(4, h / 2);
  p.fillRect((w - ww) / 2, (h - wh) / 2, ww, wh, rgb(0x284058));
  p.fillRect((w - ww) / 2 + 1, (h - wh) / 2 + 1, ww / 2 - 1, wh / 2 - 1, rgb(0x90b8d8));
  p.strokeRect((w - ww) / 2 - 1, (h - wh) / 2 - 1, ww + 2, wh + 2, rgb(0xf0f0e8));
}

void roof(Pixmap& p, Rgba base, uint32_t) {
  const int w = p.width(), h = p.height();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const bool edge = y % 5 == 4 || (x + (y / 5) * 5) % 10 == 0;
      p.set(x, y, edge ? shade(base, 65) : base);
    }
}

void lockers(Pixmap& p, Rgba base, uint32_t) {
  const int w = p.width(), h = p.height();
  p.fill(base);
  for (int x = 0; x < w; x += std::max(4, w / 2)) p.fillRect(x, 0, 1, h, shade(base, 55));
  for (int x = 0; x < w; x += std::max(4, w / 2)) {
    p.fillRect(x + 3, 3, std::max(1, w / 4), 1, shade(base, 60));
    p.fillRect(x + 3, 5, std::max(1, w / 4), 1, shade(base, 60));
    p.fillRect(x + w / 4, h / 2, 2, 2, rgb(0xd0d0d0));
  }
}

void shelves(Pixmap& p, Rgba base, uint32_t seed) {
  const int w = p.width(), h = p.height();
  p.fill(shade(base, 60));
  const int rows = std::max(1, h / 10);
  for (int r = 0; r < rows; ++r) {
    const int bottom = (r + 1) * h / rows - 1;
    p.fillRect(0, bottom - 1, w, 2, base);
    for (int x = 1; x < w - 1; x += 3) {
      const int tall = 3 + static_cast<int>(artSpeckle(x, r, seed) % 4);
      p.fillRect(x, bottom - 1 - tall, 2, tall, namedColour("book" + std::to_string(artSpeckle(x, r, seed) % 5)));
    }
  }
}

// The dark forest seen from above: the canopy over its walls, its floor of
// moss and fallen leaves, and the clipped hedges of the maze. Clumps are
// drawn again one frame over wherever they cross an edge, so that copies
// laid side by side join up.
void wrappedEllipse(Pixmap& p, int x, int y, int w, int h, Rgba c, bool wrapDown) {
  for (int dy : {-p.height(), 0, p.height()}) {
    if (dy != 0 && !wrapDown) continue;
    for (int dx : {-p.width(), 0, p.width()}) p.fillEllipse(x + dx, y + dy, w, h, c);
  }
}

// A round mass of leaves lit from the upper left, with a dark rim.
void leafClump(Pixmap& p, int cx, int cy, int r, Rgba base, bool wrapDown) {
  wrappedEllipse(p, cx - r - 1, cy - r - 1, 2 * r + 2, 2 * r + 2, shade(base, 38), wrapDown);
  wrappedEllipse(p, cx - r, cy - r, 2 * r, 2 * r, shade(base, 74), wrapDown);
  wrappedEllipse(p, cx - r + 1, cy - r, 2 * r - 3, 2 * r - 4, shade(base, 92), wrapDown);
  wrappedEllipse(p, cx - r / 2 - 1, cy - r + 2, r, std::max(2, r * 2 / 3), shade(base, 116), wrapDown);
}

// Single leaves picked out over what is drawn, lighter and darker.
void leafSpeckles(Pixmap& p, uint32_t seed) {
  for (int y = 0; y < p.height(); ++y)
    for (int x = 0; x < p.width(); ++x) {
      const Rgba c = p.at(x, y);
      if (c.a == 0) continue;
      const uint32_t s = artSpeckle(x, y, seed) % 11;
      if (s == 0)
        p.set(x, y, shade(c, 128));
      else if (s == 1)
        p.set(x, y, shade(c, 72));
    }
}

// Clumps on a grid of `cell` px, every other row shifted by half a cell,
// each nudged from its place: a cover of leaves without a gap.
void clumps(Pixmap& p, Rgba base, uint32_t seed, int cell, int radius) {
  const int w = p.width(), h = p.height();
  const int across = std::max(1, w / cell), down = std::max(1, h / cell);
  for (int row = 0; row < down; ++row)
    for (int col = 0; col < across; ++col) {
      const uint32_t s = artSpeckle(col, row, seed);
      const int cx = col * w / across + (row % 2) * cell / 2 + static_cast<int>(s % 5) - 2;
      const int cy = row * h / down + cell / 2 + static_cast<int>((s >> 4) % 5) - 2;
      leafClump(p, cx, cy, radius + static_cast<int>((s >> 8) % 3) - 1, base, true);
    }
}

void canopy(Pixmap& p, Rgba base, uint32_t seed) {
  p.fill(shade(base, 28));
  clumps(p, base, seed, 20, 13);
  leafSpeckles(p, seed);
}

void clippedHedge(Pixmap& p, Rgba base, uint32_t seed) {
  p.fill(shade(base, 45));
  clumps(p, base, seed, 10, 6);
  leafSpeckles(p, seed);
}

// A hedge's side: a clipped, lit lip at the top, dense leaves, and the
// shadow where it stands on the ground.
void hedgeSide(Pixmap& p, Rgba base, uint32_t seed) {
  const int w = p.width(), h = p.height();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint32_t s = artSpeckle(x, y, seed) % 7;
      const Rgba leaf = s == 0 ? shade(base, 112) : s == 1 ? shade(base, 58) : shade(base, 80);
      p.set(x, y, y < h / 8 ? shade(leaf, 130) : y >= h - h / 8 ? shade(leaf, 45) : leaf);
    }
  for (int x = 0; x < w; x += 4) p.fillRect(x, h / 8, 1, h * 3 / 4, shade(base, 64));
}

// Moss, fallen leaves and a few blades on dark ground.
void forestFloor(Pixmap& p, Rgba base, uint32_t seed) {
  const int w = p.width(), h = p.height();
  speckled(p, base, seed, 9, 112, 84);
  // Small tufts of moss here and there.
  for (int i = 0; i < w * h / 900; ++i) {
    const int x = static_cast<int>(artSpeckle(i, 1, seed) % static_cast<uint32_t>(w));
    const int y = static_cast<int>(artSpeckle(i, 2, seed) % static_cast<uint32_t>(h));
    wrappedEllipse(p, x, y, 7 + i % 5, 4 + i % 3, mix(base, rgb(0x2e5a48), 50), true);
  }
  // Fallen leaves, a few pixels each, in the dull colours of the dark.
  static const uint32_t kLeaves[] = {0x5a4058, 0x4a3a50, 0x56543e, 0x3a504a, 0x624444};
  for (int i = 0; i < w * h / 40; ++i) {
    const int x = static_cast<int>(artSpeckle(i, 5, seed) % static_cast<uint32_t>(w));
    const int y = static_cast<int>(artSpeckle(i, 9, seed) % static_cast<uint32_t>(h));
    const Rgba leaf = mix(base, rgb(kLeaves[i % 5]), 85);
    p.set(x, y, leaf);
    p.set((x + 1) % w, y, shade(leaf, 120));
    p.set((x + 1) % w, (y + 1) % h, shade(leaf, 80));
  }
  for (int i = 0; i < w * h / 160; ++i) {
    const int x = static_cast<int>(artSpeckle(i, 13, seed) % static_cast<uint32_t>(w));
    const int y = 1 + static_cast<int>(artSpeckle(i, 17, seed) % static_cast<uint32_t>(h - 1));
    p.set(x, y, shade(base, 150));
    p.set(x, y - 1, shade(base, 170));
  }
}

const std::map<std::string, Texture>& textures() {
  static const std::map<std::string, Texture> kTextures = {
      {"grass", grass},
      {"pavement", [](Pixmap& p, Rgba b, uint32_t s) { paved(p, b, s, 2, 2); }},
      {"tiles", [](Pixmap& p, Rgba b, uint32_t s) { paved(p, b, s, 1, 1); }},
      {"cobbles", [](Pixmap& p, Rgba b, uint32_t s) { paved(p, b, s, 4, 4); }},
      {"road", road},
      {"checks", checks},
      {"carpet", carpet},
      {"dirt", [](Pixmap& p, Rgba b, uint32_t s) { speckled(p, b, s, 6, 118, 82); }},
      {"rock", rockface},
      {"boards", boards},
      {"plaster", plaster},
      {"hedge", hedge},
      {"treeline", treeline},
      {"stone", stone},
      {"cards", cards},
      {"housefront", housefront},
      {"roof", roof},
      {"lockers", lockers},
      {"shelves", shelves},
      {"canopy", canopy},
      {"clippedhedge", clippedHedge},
      {"hedgeside", hedgeSide},
      {"forestfloor", forestFloor},
      {"forestglade", [](Pixmap& p, Rgba b, uint32_t s) { forestFloor(p, mix(b, rgb(0x3a6a58), 40), s); }},
  };
  return kTextures;
}

// Scenery, each drawn to fill its frame.
using Scenery = std::function<void(Pixmap&, Rgba tint, int frame)>;

void tree(Pixmap& p, Rgba tint, int) {
  const int w = p.width(), h = p.height();
  p.fillRect(w / 2 - std::max(1, w / 10), h * 3 / 5, std::max(2, w / 5), h * 2 / 5, rgb(0x4a2c18));
  p.fillEllipse(0, 0, w, h * 3 / 4, tint);
  p.fillEllipse(w / 5, h / 10, w / 2, h / 3, shade(tint, 125));
  p.outline(shade(tint, 35));
}

void bush(Pixmap& p, Rgba tint, int) {
  const int w = p.width(), h = p.height();
  p.fillEllipse(0, h / 4, w / 2 + 1, h * 3 / 4, tint);
  p.fillEllipse(w / 2 - 1, h / 4, w / 2 + 1, h * 3 / 4, tint);
  p.fillEllipse(w / 4, 0, w / 2, h * 3 / 4, shade(tint, 115));
  p.outline(shade(tint, 35));
}

void boulder(Pixmap& p, Rgba tint, int) {
  const int w = p.width(), h = p.height();
  p.fillEllipse(0, h / 5, w, h * 4 / 5, tint);
  p.fillEllipse(w / 5, h / 4, w / 3, h / 4, shade(tint, 130));
  p.outline(shade(tint, 35));
}

void lamppost(Pixmap& p, Rgba, int) {
  const int w = p.width(), h = p.height();
  p.fillRect(w / 2 - 1, h / 5, 2, h * 4 / 5, rgb(0x303038));
  p.fillRect(w / 2 - 3, h - 2, 6, 2, rgb(0x303038));
  p.fillEllipse(w / 2 - w / 4, 0, w / 2, h / 5 + 1, rgb(0xfff0a0));
  p.outline(rgb(0x181820));
}

void fence(Pixmap& p, Rgba tint, int) {
  const int w = p.width(), h = p.height();
  for (int x = 1; x < w; x += 5) p.fillRect(x, 1, 3, h - 1, tint);
  p.fillRect(0, h / 3, w, 2, shade(tint, 80));
  p.fillRect(0, h * 2 / 3, w, 2, shade(tint, 80));
}

// Furniture: a top seen from above in front, a face below it.
void furniture(Pixmap& p, Rgba top, Rgba face, int topPct) {
  const int w = p.width(), h = p.height(), topH = std::max(2, h * topPct / 100);
  p.fillRect(0, 0, w, topH, top);
  p.fillRect(0, topH, w, h - topH, face);
  p.strokeRect(0, 0, w, h, shade(face, 50));
}

void bed(Pixmap& p, Rgba tint, int) {
  const int w = p.width(), h = p.height();
  furniture(p, rgb(0xf0f0f0), rgb(0x7a5030), 80);
  p.fillRect(2, 2, w - 4, h / 4, rgb(0xffffff));
  p.fillRect(1, h / 3, w - 2, h / 2 - 2, tint);
}

void table(Pixmap& p, Rgba, int) {
  furniture(p, rgb(0xb07a48), rgb(0x6a4424), 65);
  p.fillRect(1, p.height() - 3, 2, 3, rgb(0x4a2c18));
  p.fillRect(p.width() - 3, p.height() - 3, 2, 3, rgb(0x4a2c18));
}

void desk(Pixmap& p, Rgba, int) {
  furniture(p, rgb(0xc8a070), rgb(0x806040), 55);
  p.fillRect(p.width() / 4, p.height() * 55 / 100 + 2, p.width() / 2, 2, rgb(0x403020));
}

void locker(Pixmap& p, Rgba tint, int) {
  lockers(p, tint, 0);
  p.strokeRect(0, 0, p.width(), p.height(), shade(tint, 45));
}

void shelf(Pixmap& p, Rgba, int) {
  shelves(p, rgb(0x8a6038), 7);
  p.strokeRect(0, 0, p.width(), p.height(), rgb(0x3a2414));
}

void pew(Pixmap& p, Rgba, int) {
  furniture(p, rgb(0x8a5a30), rgb(0x5a3818), 40);
  p.fillRect(0, 0, p.width(), 2, rgb(0x3a2010));
}

void pillar(Pixmap& p, Rgba tint, int) {
  const int w = p.width(), h = p.height();
  p.fillRect(w / 6, 0, w * 2 / 3, h, tint);
  p.fillRect(w / 6, 0, w / 6, h, shade(tint, 125));
  p.fillRect(0, 0, w, std::max(2, h / 10), shade(tint, 110));
  p.fillRect(0, h - std::max(2, h / 10), w, std::max(2, h / 10), shade(tint, 80));
}

void flowers(Pixmap& p, Rgba tint, int frame) {
  const int w = p.width(), h = p.height();
  static const uint32_t kPetals[] = {0xf04868, 0xf0d040, 0xf8f8f8, 0x9060f0};
  for (int i = 0; i < 4; ++i) {
    const int x = (i * w) / 4 + 1, y = h / 3 + (i % 2) * h / 4;
    p.fillRect(x + 1, y + 2, 1, h - y - 2, shade(tint, 80));
    p.fillRect(x, y, 3, 3, rgb(kPetals[(i + frame) % 4]));
  }
}

void tuft(Pixmap& p, Rgba tint, int frame) {
  const int w = p.width(), h = p.height(), sway = frame % 2;
  for (int blade = 0; blade < 3; ++blade)
    p.line(w / 2, h - 1, blade * (w - 1) / 2 + sway, 0, blade == 1 ? shade(tint, 125) : tint);
}

// A row of suit marks, one to each square of the frame, in the suits' order.
void suit(Pixmap& p, Rgba tint, int frame) {
  static const char* const kSuits[] = {"spade", "heart", "diamond", "club"};
  const int h = p.height(), marks = std::max(1, p.width() / std::max(1, h));
  for (int m = 0; m < marks; ++m) {
    const int s = (frame + m) % 4;
    const bool red = s == 1 || s == 2;
    drawShape(p, kSuits[s], m * h + 2, 2, h - 4, h - 4, red ? rgb(0xe02840) : shade(tint, 40));
  }
  p.outline(rgb(0xf0f0f0));
}

// The dark forest's scenery. Rows and edges repeat across their frame like
// the textures (their leaves wrap round the frame's sides), so one wide tile
// makes a whole line of trees.
const Rgba kBark = rgb(0x3a2432), kBarkLit = rgb(0x5c3c4c), kBarkDark = rgb(0x22141e);

// Trees standing shoulder to shoulder, seen from the front: the canopy
// closes over the top, trunks stand on roots at the ground line, the forest
// goes on dark between them. A wide frame is a long stretch that does not
// repeat itself; a room lays parts of it along its walls.
void treeRow(Pixmap& p, Rgba tint, int frame) {
  const int w = p.width(), h = p.height(), ground = h - 12;
  const uint32_t seed = 9001u + static_cast<uint32_t>(frame) * 131u;
  p.fillRect(0, 0, w, ground, shade(tint, 20));
  const int trunks = std::max(1, w / 48);
  for (int t = 0; t < trunks; ++t) {
    const uint32_t s = artSpeckle(t, frame, seed);
    const int tw = 9 + static_cast<int>(s % 8);
    const int x =
        t * w / trunks + 11 + static_cast<int>((s >> 5) % static_cast<uint32_t>(std::max(1, w / trunks - tw - 22)));
    const int top = h / 4;
    p.fillPolygon({{x - 6, ground + 3}, {x, ground - 8}, {x + tw, ground - 8}, {x + tw + 6, ground + 3}}, kBark);
    p.fillRect(x, top, tw, ground - top, kBark);
    p.fillRect(x, top, 2, ground - top, kBarkLit);
    p.fillRect(x + tw - 2, top, 2, ground - top, kBarkDark);
    for (int y = top + 4; y < ground - 6; y += 7) p.fillRect(x + 3 + (y / 7) % 3, y, 2, 3, kBarkDark);
    p.line(x + tw / 2, ground, x - 9, ground + 10, kBark);
    p.line(x + tw / 2, ground + 1, x + tw + 9, ground + 9, kBarkDark);
  }
  // Undergrowth at the trunks' feet.
  for (int x = 4; x < w; x += 14) {
    const uint32_t s = artSpeckle(x, 3, seed);
    if (s % 3 == 0) leafClump(p, x, ground - 2, 5 + static_cast<int>(s % 3), shade(tint, 75), false);
  }
  // The canopy: solid at the top, clumps hanging lower and lower.
  p.fillRect(0, 0, w, h / 6, shade(tint, 28));
  static const int kRows[][2] = {{10, 17}, {28, 15}, {46, 12}};  // height in % of the frame, radius
  for (int r = 0; r < 3; ++r) {
    const int step = kRows[r][1] * 3 / 2;
    for (int x = (r % 2) * step / 2; x < w; x += step) {
      const uint32_t s = artSpeckle(x, r, seed);
      if (r == 2 && s % 2 == 0) continue;
      const int cy = kRows[r][0] * h / 100 + static_cast<int>(s % 7);
      leafClump(p, x + static_cast<int>((s >> 3) % 5), cy, kRows[r][1] + static_cast<int>((s >> 6) % 3), tint, false);
    }
  }
  leafSpeckles(p, seed);
}

// The crowns of the nearest trees, seen from above where the trees stand
// below the ground: clumps bulging up over its lower half.
void canopyUp(Pixmap& p, Rgba tint, int) {
  const int w = p.width(), h = p.height(), depth = h / 2;
  p.fillRect(0, depth, w, h - depth, shade(tint, 28));
  for (int x = 0; x < w; x += 12) {
    const uint32_t s = artSpeckle(x, 0, 7717);
    leafClump(p, x + static_cast<int>(s % 5), depth + static_cast<int>((s >> 4) % 7),
              depth / 2 + 4 + static_cast<int>((s >> 8) % 4), tint, false);
  }
  leafSpeckles(p, 7717);
}

// Undergrowth at the trees' feet: low bushes, ferns and grass in a band
// that repeats along its frame.
void undergrowth(Pixmap& p, Rgba tint, int) {
  const int w = p.width(), h = p.height();
  for (int x = 0; x < w; x += 10) {
    const uint32_t s = artSpeckle(x, 0, 6161);
    const int r = 5 + static_cast<int>(s % 6);
    if (s % 4 != 0)
      leafClump(p, x + static_cast<int>((s >> 4) % 6), r + 1 + static_cast<int>((s >> 8) % 6), r,
                shade(tint, 70 + static_cast<int>((s >> 12) % 30)), false);
  }
  for (int x = 3; x < w; x += 7) {
    const uint32_t s = artSpeckle(x, 1, 6162);
    const int baseY = h / 2 + static_cast<int>(s % static_cast<uint32_t>(h / 2));
    p.line(x, baseY, x + static_cast<int>((s >> 5) % 7) - 3, baseY - 6 - static_cast<int>((s >> 9) % 6),
           shade(tint, 95 + static_cast<int>((s >> 13) % 40)));
  }
  leafSpeckles(p, 6163);
}

// Trees one behind another along a side of the way, seen from the front:
// each crown over the trunk of the one behind it, so that copies laid down
// the frame make a file of trees.
void treeColumn(Pixmap& p, Rgba tint, int) {
  const int w = p.width(), h = p.height(), step = 48, r = std::max(4, w * 5 / 16);
  for (int top = 0; top < h; top += step) {
    p.fillRect(w / 2 - 4, top + step / 2, 8, step / 2 + 4, kBark);
    p.fillRect(w / 2 - 4, top + step / 2, 2, step / 2 + 4, kBarkLit);
    p.line(w / 2, top + step, w / 2 - 9, top + step + 3, kBarkDark);
    p.line(w / 2, top + step, w / 2 + 9, top + step + 2, kBarkDark);
  }
  for (int top = 0; top < h; top += step) {
    const Rgba crown = (top / step) % 2 ? shade(tint, 90) : tint;
    leafClump(p, w / 2, top + r - 2, r, crown, false);
    leafClump(p, w / 2 - r / 2, top + r / 2 + 2, r / 2, shade(crown, 108), false);
  }
  leafSpeckles(p, 7719);
}

// A worn way through the trees: trodden earth with stones, its sides ragged
// where the moss grows in. A frame taller than wide runs across the room,
// a wider one runs down it.
void forestPath(Pixmap& p, Rgba tint, int) {
  const int w = p.width(), h = p.height();
  const bool across = h > w;
  const int length = across ? w : h, breadth = across ? h : w;
  const Rgba earth = mix(rgb(0x4a3c38), tint, 12);
  for (int a = 0; a < length; ++a) {
    // The sides wander, in steps that repeat with the frame.
    const int near = 2 + static_cast<int>(artSpeckle(a / 4, 1, 4242) % 5);
    const int far = 2 + static_cast<int>(artSpeckle(a / 4, 2, 4242) % 5);
    for (int b = near; b < breadth - far; ++b) {
      const uint32_t s = artSpeckle(a, b, 4243) % 17;
      // Patches of trodden mud and of paler dust, a stone here and there.
      const uint32_t patch = artSpeckle(a / 3, b / 2, 4244) % 5;
      const Rgba ground = patch == 0 ? shade(earth, 86) : patch == 1 ? shade(earth, 110) : earth;
      Rgba c = s == 0 ? shade(ground, 150) : s < 3 ? shade(ground, 80) : ground;
      if (b == near || b == breadth - far - 1) c = shade(earth, 75);
      // Two ruts trodden along the middle.
      if (b == breadth / 3 || b == breadth * 2 / 3) c = shade(c, 88);
      if (across)
        p.set(a, b, c);
      else
        p.set(b, a, c);
    }
  }
}

// Toadstools in clusters: violet caps in the left half, pale ones in the
// right half, each a tile of its own.
void mushrooms(Pixmap& p, Rgba, int) {
  const int w = p.width(), h = p.height();
  const Rgba stem = rgb(0xd8d0c0);
  const int caps = std::max(1, w / 6);
  for (int i = 0; i < caps; ++i) {
    const Rgba cap = i < caps / 2 ? rgb(0x9a3a78) : rgb(0xc8b8d8);
    const int cw = std::max(4, w / caps), x = i * w / caps, top = (i % 2) * h / 4;
    p.fillRect(x + cw / 2 - 1, top + h / 3, 2, h - top - h / 3, stem);
    p.fillEllipse(x, top, cw, h / 2, cap);
    p.set(x + cw / 3, top + 1, rgb(0xf0e8f0));
  }
  p.outline(rgb(0x1a1018));
}

// A fern: fronds fanning out from one root, leaflets along each, the
// lowest the longest.
void fern(Pixmap& p, Rgba tint, int) {
  const int w = p.width(), h = p.height();
  for (int f = 0; f < 5; ++f) {
    const int tipX = f * (w - 1) / 4, tipY = (f == 0 || f == 4) ? h / 2 : f == 2 ? 0 : h / 6;
    const int dx = tipX - w / 2, dy = tipY - (h - 1);
    const Rgba leaf = f % 2 ? shade(tint, 150) : shade(tint, 125);
    const int steps = std::max(std::abs(dx), std::abs(dy));
    for (int k = 0; k <= steps; ++k) {
      const int x = w / 2 + dx * k / std::max(1, steps), y = h - 1 + dy * k / std::max(1, steps);
      p.set(x, y, shade(leaf, 80));
      if (k % 2 || k < 2) continue;
      // Leaflets square to the frond, shorter towards the tip.
      const int len = std::max(1, 3 - 3 * k / std::max(1, steps));
      for (int l = 1; l <= len; ++l) {
        p.set(x - dy * l / std::max(1, steps) - (dy < 0 ? l : 0), y + dx * l / std::max(1, steps), leaf);
        p.set(x + dy * l / std::max(1, steps) + (dy < 0 ? l : 0), y - dx * l / std::max(1, steps), leaf);
      }
    }
  }
}

// Roots spreading over the ground from a trunk above the frame, forking
// as they go.
void roots(Pixmap& p, Rgba, int) {
  const int w = p.width(), h = p.height();
  for (int r = 0; r < 5; ++r) {
    const uint32_t s = artSpeckle(r, 0, 5151);
    int x = w / 2 + (r - 2) * w / 12, y = 0;
    const int endX = r * (w - 1) / 4, endY = h / 2 + static_cast<int>(s % static_cast<uint32_t>(h / 2));
    const int midX = (x + endX) / 2 + static_cast<int>((s >> 5) % 7) - 3, midY = endY / 2;
    for (const auto& [tx, ty] : {std::pair{midX, midY}, std::pair{endX, endY}}) {
      p.line(x, y, tx, ty, kBark);
      p.line(x, y + 1, tx, ty + 1, kBarkDark);
      x = tx, y = ty;
    }
    p.line(midX, midY, midX + (r < 2 ? -8 : 8), midY + h / 3, kBarkDark);
  }
}

// A clump of long dark grass, blades leaning every way.
void longGrass(Pixmap& p, Rgba tint, int) {
  const int w = p.width(), h = p.height();
  for (int b = 0; b < w / 2; ++b) {
    const uint32_t s = artSpeckle(b, 0, 3131);
    const int x = w / 4 + static_cast<int>(s % static_cast<uint32_t>(std::max(1, w / 2)));
    const int tipX = static_cast<int>((s >> 6) % static_cast<uint32_t>(w));
    const int tipY = static_cast<int>((s >> 12) % static_cast<uint32_t>(std::max(1, h / 2)));
    p.line(x, h - 1, tipX, tipY, b % 3 == 0 ? shade(tint, 120) : b % 3 == 1 ? shade(tint, 92) : shade(tint, 70));
  }
}

// A fallen trunk lying along the ground, moss on its back.
void fallenLog(Pixmap& p, Rgba tint, int) {
  const int w = p.width(), h = p.height();
  p.fillRect(h / 3, h / 6, w - h / 3 - h / 4, h * 2 / 3, kBark);
  p.fillRect(h / 3, h / 6, w - h / 3 - h / 4, 2, kBarkLit);
  p.fillRect(h / 3, h * 5 / 6 - 2, w - h / 3 - h / 4, 2, kBarkDark);
  for (int x = h / 2; x < w - h / 3; x += 9) p.fillRect(x, h / 3 + (x / 9) % 2 * 3, 5, 1, kBarkDark);
  for (int x = h / 2; x < w - h / 3; x += 5)
    if (artSpeckle(x, 1, 88) % 3 != 0) p.fillRect(x, h / 6 - 1, 4, 2, shade(tint, 90));
  p.fillEllipse(0, h / 6, h * 2 / 3, h * 2 / 3, rgb(0x8a6a58));
  p.strokeEllipse(h / 8, h / 4 + 1, h * 2 / 5, h * 2 / 5, rgb(0x5a4034));
  p.outline(kBarkDark);
}

// What is left of a felled tree: a low stump with its rings and roots.
void stump(Pixmap& p, Rgba, int) {
  const int w = p.width(), h = p.height();
  p.fillPolygon({{0, h - 1}, {w / 5, h / 3}, {w * 4 / 5, h / 3}, {w, h - 1}}, kBark);
  p.fillRect(w / 5, h / 3, 2, h * 2 / 3 - 2, kBarkLit);
  p.fillEllipse(w / 5, h / 6, w * 3 / 5, h / 3, rgb(0x8a6a58));
  p.strokeEllipse(w / 3, h / 6 + 2, w / 3, h / 6, rgb(0x5a4034));
  p.outline(kBarkDark);
}

const std::map<std::string, Scenery>& scenery() {
  static const std::map<std::string, Scenery> kScenery = {
      {"tree", tree}, {"bush", bush},     {"boulder", boulder}, {"lamppost", lamppost}, {"fence", fence},
      {"bed", bed},   {"table", table},   {"desk", desk},       {"locker", locker},     {"shelf", shelf},
      {"pew", pew},   {"pillar", pillar}, {"flowers", flowers}, {"tuft", tuft},         {"suit", suit},
  };
  return kScenery;
}

// The forest's kinds, in a table of their own.
const std::map<std::string, Scenery>& forestScenery() {
  static const std::map<std::string, Scenery> kScenery = {
      {"treerow", treeRow},     {"canopyup", canopyUp}, {"treecolumn", treeColumn},   {"forestpath", forestPath},
      {"mushrooms", mushrooms}, {"fern", fern},         {"longgrass", longGrass},     {"roots", roots},
      {"log", fallenLog},       {"stump", stump},       {"undergrowth", undergrowth},
  };
  return kScenery;
}

const Scenery* sceneryOf(const std::string& kind) {
  for (const auto* table : {&scenery(), &forestScenery()})
    if (const auto it = table->find(kind); it != table->end()) return &it->second;
  return nullptr;
}

}  // namespace

bool drawTexture(Pixmap& p, const std::string& kind, Rgba base, const std::string& name) {
  const auto it = textures().find(kind);
  if (it == textures().end()) return false;
  it->second(p, base, artHash(name));
  return true;
}

bool drawScenery(Pixmap& p, const ArtEntry& e, const ArtPalette& palette, int frame) {
  const Scenery* draw = sceneryOf(e.shapeOf(frame));
  if (!draw) return false;
  // Scenery of a place takes that place's wall colour as its tint.
  const Rgba tint = palette.worlds.count(e.world) ? shade(palette.worldOf(e.world).wall, 100) : namedColour(e.name);
  (*draw)(p, tint, frame);
  return true;
}

}  // namespace engine::art
