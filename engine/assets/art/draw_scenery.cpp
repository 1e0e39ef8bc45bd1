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

// The field: a meadow of the dark world, the earth its ways have worn, the
// hedged banks round it and the board its checker pieces play on. Every
// texture wraps at its frame's edges, so a floor of copies shows no seam.
void wrappedBlob(Pixmap& p, int x, int y, int w, int h, Rgba c) {
  for (int dy = -p.height(); dy <= p.height(); dy += p.height())
    for (int dx = -p.width(); dx <= p.width(); dx += p.width()) p.fillEllipse(x + dx, y + dy, w, h, c);
}

int spot(int i, int salt, uint32_t seed, int range) {
  return static_cast<int>(artSpeckle(i, salt, seed) % static_cast<uint32_t>(std::max(1, range)));
}

void meadow(Pixmap& p, Rgba base, uint32_t seed) {
  const int w = p.width(), h = p.height();
  p.fill(base);
  // Broad, faint patches so that copies side by side do not read as a grid.
  for (int i = 0; i < 3; ++i)
    wrappedBlob(p, spot(i, 1, seed, w), spot(i, 2, seed, h), w / 2, h / 3, shade(base, i % 2 ? 105 : 95));
  // Blades: a light tip over a darker foot, leaning either way.
  for (int i = 0; i < w * h / 45; ++i) {
    const int x = spot(i, 3, seed, w), y = spot(i, 4, seed, h), lean = i % 2 ? 1 : -1;
    p.set(x, y, shade(base, 122));
    p.set((x + lean + w) % w, (y + h - 1) % h, shade(base, 142));
  }
  for (int i = 0; i < w * h / 120; ++i) p.set(spot(i, 5, seed, w), spot(i, 6, seed, h), shade(base, 74));
}

void wornpath(Pixmap& p, Rgba base, uint32_t seed) {
  const int w = p.width(), h = p.height();
  speckled(p, base, seed, 9, 112, 88);
  // Pebbles pressed into the earth: a light top over a shadow.
  for (int i = 0; i < w * h / 90; ++i) {
    const int x = spot(i, 7, seed, w - 1), y = spot(i, 8, seed, h - 1);
    p.fillRect(x, y, 2, 1, shade(base, 135));
    p.set(x, y + 1, shade(base, 70));
  }
}

// A bank of dense leaves seen from above: round clumps over dark hollows,
// kept darker than the bushes that sit on it.
void hedgebank(Pixmap& p, Rgba base, uint32_t seed) {
  const int w = p.width(), h = p.height();
  p.fill(shade(base, 42));
  for (int cy = 0; cy < h; cy += 10)
    for (int cx = 0; cx < w; cx += 10) {
      const int i = cx * 31 + cy, x = cx + spot(i, 9, seed, 5) - 2, y = cy + spot(i, 10, seed, 5) - 2;
      wrappedBlob(p, x - 1, y, 13, 11, shade(base, 62));
      wrappedBlob(p, x, y, 9, 7, shade(base, 78));
      wrappedBlob(p, x + 2, y + 1, 3, 2, shade(base, 104));
    }
}

// The front of a bank where it meets the meadow: its leaves hang in lobes
// over a shaded side, with grass grown up against its foot.
void bankface(Pixmap& p, Rgba base, uint32_t seed) {
  const int w = p.width(), h = p.height(), lobes = h * 11 / 20;
  hedgebank(p, base, seed);
  p.fillRect(0, lobes, w, h - lobes, shade(base, 34));
  for (int x = 0; x < w; x += 10) {
    p.fillEllipse(x - 1, lobes - 7, 12, 11, shade(base, 62));
    p.fillEllipse(x + 1, lobes - 7, 8, 7, shade(base, 84));
    p.fillEllipse(x + 2, lobes - 6, 3, 2, shade(base, 112));
  }
  for (int x = 0; x < w; ++x) {
    const int tall = 3 + spot(x, 11, seed, h / 4);
    p.line(x, h - 2, x + (x % 3) - 1, h - 2 - tall, shade(base, x % 2 ? 72 : 100));
  }
  p.fillRect(0, h - 1, w, 1, shade(base, 26));
}

// The checker pieces' board: two squares across and down, the dark ones
// sunk a little, faint seams between them; quiet, so the pieces stand out.
void board(Pixmap& p, Rgba base, uint32_t seed) {
  const int w = p.width(), h = p.height();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const bool dark = ((x * 2 / w) + (y * 2 / h)) % 2 == 1;
      Rgba c = dark ? shade(base, 74) : shade(base, 104);
      if (x % (w / 2) == 0 || y % (h / 2) == 0)
        c = shade(base, 62);
      else if (artSpeckle(x, y, seed) % 13 == 0)
        c = shade(c, 110);
      p.set(x, y, c);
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
      {"meadow", meadow},
      {"wornpath", wornpath},
      {"hedgebank", hedgebank},
      {"bankface", bankface},
      {"board", board},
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

// The field's scenery. Kinds with variants draw one in each square of the
// frame (the frame's height across), so a tile picks one by its left edge.
void tallgrass(Pixmap& p, Rgba tint, int) {
  const int w = p.width(), h = p.height();
  for (int x = 1; x < w - 1; x += 2) {
    const int top = static_cast<int>(artSpeckle(x, 13, static_cast<uint32_t>(w * 7 + h)) %
                                     static_cast<uint32_t>(std::max(1, h / 2)));
    const int lean = static_cast<int>(artSpeckle(x, 17, static_cast<uint32_t>(h)) % 3) - 1;
    p.line(x, h - 1, x + lean, top, shade(tint, x % 4 ? 96 : 126));
    p.set(x + lean, top, shade(tint, 150));
  }
  p.fillRect(0, h - 1, w, 1, shade(tint, 55));
}

void flowerbed(Pixmap& p, Rgba tint, int) {
  static const uint32_t kPetals[] = {0xf05888, 0xf0d050, 0xe8e8f8, 0x60d8e8};
  const int h = p.height(), beds = std::max(1, p.width() / std::max(1, h));
  const Rgba leaf = mix(rgb(0x2a6a58), tint, 30);
  for (int b = 0; b < beds; ++b) {
    const int left = b * h;
    p.fillEllipse(left + 1, h / 4, h - 2, h * 3 / 4 - 1, shade(leaf, 70));
    p.fillEllipse(left + 3, h / 4 + 1, h - 7, h / 2, leaf);
    const Rgba petal = rgb(kPetals[b % 4]);
    for (int i = 0; i < 4; ++i) {
      const int x = left + 2 + static_cast<int>(artSpeckle(b, i, 21) % static_cast<uint32_t>(std::max(1, h - 7)));
      const int y = 1 + static_cast<int>(artSpeckle(i, b, 23) % static_cast<uint32_t>(std::max(1, h - 8)));
      p.fillRect(x, y + 1, 5, 3, petal);
      p.fillRect(x + 1, y, 3, 5, petal);
      p.fillRect(x + 2, y + 2, 1, 1, rgb(0xf8e070));
      p.set(x + 2, y + 4, shade(petal, 70));
    }
  }
}

void stones(Pixmap& p, Rgba tint, int) {
  const int h = p.height(), groups = std::max(1, p.width() / std::max(1, h));
  const Rgba grey = mix(rgb(0x8a88a0), tint, 25);
  for (int g = 0; g < groups; ++g)
    for (int i = 0; i <= g % 3; ++i) {
      const int sw = h / 2 + static_cast<int>(artSpeckle(g, i, 31) % static_cast<uint32_t>(std::max(1, h / 3)));
      const int x = g * h + static_cast<int>(artSpeckle(i, g, 37) % static_cast<uint32_t>(std::max(1, h - sw)));
      const int y = h / 4 + static_cast<int>(artSpeckle(g, i, 41) % static_cast<uint32_t>(std::max(1, h / 2)));
      p.fillEllipse(x, y + 1, sw, sw * 2 / 3, shade(grey, 55));
      p.fillEllipse(x, y, sw, sw * 2 / 3, grey);
      p.fillEllipse(x + 1, y, sw / 2, sw / 4 + 1, shade(grey, 125));
    }
}

// Earth trodden bare where feet stop, as round a signpost; its edge frays
// into the grass.
void trodden(Pixmap& p, Rgba tint, int) {
  const int w = p.width(), h = p.height();
  p.fillEllipse(w / 8, h / 6, w * 3 / 4, h * 2 / 3, tint);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (p.at(x, y).a == 0 && artSpeckle(x, y, 43) % 3 == 0 &&
          (p.at(x - 2, y).a || p.at(x + 2, y).a || p.at(x, y - 2).a || p.at(x, y + 2).a))
        p.set(x, y, shade(tint, 92));
  for (int i = 0; i < w * h / 60; ++i) {
    const int x = static_cast<int>(artSpeckle(i, 47, 5) % static_cast<uint32_t>(w));
    const int y = static_cast<int>(artSpeckle(i, 53, 5) % static_cast<uint32_t>(h));
    if (p.at(x, y).a) p.set(x, y, shade(tint, 125));
  }
}

// A stall's striped canopy, its edge hanging in scallops.
void awning(Pixmap& p, Rgba, int) {
  const int w = p.width(), h = p.height(), stripe = std::max(2, w / 10), body = h * 2 / 3;
  for (int x = 0; x < w; ++x) {
    const Rgba c = (x / stripe) % 2 ? rgb(0xf0e2c8) : rgb(0xc83c78);
    p.fillRect(x, 0, 1, body, c);
    const int dip = (x % stripe) * (stripe - 1 - x % stripe) * 4 / std::max(1, stripe);
    p.fillRect(x, body, 1, std::min(h - body, 1 + dip), c);
  }
  p.fillRect(0, 0, w, 2, rgb(0x6a2048));
  p.outline(rgb(0x3a1028));
}

void crate(Pixmap& p, Rgba, int) {
  const int w = p.width(), h = p.height();
  p.fillRect(0, 0, w, h, rgb(0x8a5a34));
  for (int y = h / 3; y < h; y += h / 3) p.fillRect(0, y, w, 1, rgb(0x5a3a1c));
  p.line(1, 1, w - 2, h - 2, rgb(0x6a4424));
  p.fillRect(0, 0, w, 1, rgb(0xb07a48));
  p.strokeRect(0, 0, w, h, rgb(0x3a2410));
}

const std::map<std::string, Scenery>& scenery() {
  static const std::map<std::string, Scenery> kScenery = {
      {"tree", tree},           {"bush", bush},     {"boulder", boulder}, {"lamppost", lamppost},
      {"fence", fence},         {"bed", bed},       {"table", table},     {"desk", desk},
      {"locker", locker},       {"shelf", shelf},   {"pew", pew},         {"pillar", pillar},
      {"flowers", flowers},     {"tuft", tuft},     {"suit", suit},       {"tallgrass", tallgrass},
      {"flowerbed", flowerbed}, {"stones", stones}, {"trodden", trodden}, {"awning", awning},
      {"crate", crate},
  };
  return kScenery;
}

}  // namespace

bool drawTexture(Pixmap& p, const std::string& kind, Rgba base, const std::string& name) {
  const auto it = textures().find(kind);
  if (it == textures().end()) return false;
  it->second(p, base, artHash(name));
  return true;
}

bool drawScenery(Pixmap& p, const ArtEntry& e, const ArtPalette& palette, int frame) {
  const auto it = scenery().find(e.shapeOf(frame));
  if (it == scenery().end()) return false;
  // Scenery of a place takes that place's wall colour as its tint.
  const Rgba tint = palette.worlds.count(e.world) ? shade(palette.worldOf(e.world).wall, 100) : namedColour(e.name);
  it->second(p, tint, frame);
  return true;
}

}  // namespace engine::art
