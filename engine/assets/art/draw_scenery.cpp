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

// Indoors: the furniture and fittings of homes, the school, the hospital and
// the shops. Wood, porcelain and paper keep their own colours; cloth and
// painted fronts take the place's tint.
constexpr uint32_t kWood = 0x8a5a30, kDarkWood = 0x4a2c18, kPorcelain = 0xf0f0ec, kSteel = 0xa8b0b8;

void chair(Pixmap& p, Rgba tint, int) {
  const int w = p.width(), h = p.height(), seat = h * 11 / 20;
  p.fillRect(1, 0, w - 2, seat, rgb(kWood));
  p.fillRect(3, 2, w - 6, seat - 3, tint);
  p.fillRect(0, seat, w, std::max(2, h / 6), shade(tint, 85));
  p.fillRect(1, seat + h / 6, 2, h - seat - h / 6, rgb(kDarkWood));
  p.fillRect(w - 3, seat + h / 6, 2, h - seat - h / 6, rgb(kDarkWood));
  p.outline(rgb(kDarkWood));
}

// Sofas and diner booths: a padded back above a seat, arms at the ends.
void padded(Pixmap& p, Rgba cloth, int backPct, bool arms) {
  const int w = p.width(), h = p.height(), back = h * backPct / 100, arm = arms ? std::max(3, w / 10) : 0;
  p.fillRect(0, 0, w, back, shade(cloth, 85));
  for (int x = arm + w / 6; x < w - arm; x += w / 3) p.fillRect(x, 2, 1, back - 3, shade(cloth, 65));
  p.fillRect(arm, back, w - 2 * arm, h - back - 2, cloth);
  p.fillRect(arm, back, w - 2 * arm, 2, shade(cloth, 120));
  if (arms) {
    p.fillRect(0, back / 2, arm, h - back / 2, shade(cloth, 75));
    p.fillRect(w - arm, back / 2, arm, h - back / 2, shade(cloth, 75));
  }
  p.fillRect(0, h - 2, w, 2, shade(cloth, 50));
  p.strokeRect(0, 0, w, h, shade(cloth, 40));
}

// A sofa is upholstered in a deep red warmed by the place's tint, so that it
// stands out from walls of the same tint.
void sofa(Pixmap& p, Rgba tint, int) { padded(p, mix(tint, rgb(0x8a3028), 65), 45, true); }

void booth(Pixmap& p, Rgba tint, int) { padded(p, tint, 60, false); }

// A worktop over cupboard doors with knobs: kitchens, shop and reception counters.
void counter(Pixmap& p, Rgba tint, int) {
  const int w = p.width(), h = p.height(), top = std::max(3, h / 4), doors = std::max(1, w / 20);
  furniture(p, rgb(0xe8e0d0), shade(tint, 80), top * 100 / h);
  for (int d = 0; d < doors; ++d) {
    const int x = d * w / doors;
    p.strokeRect(x + 2, top + 2, w / doors - 4, h - top - 4, shade(tint, 60));
    p.fillRect(x + w / doors - 6, top + (h - top) / 2, 2, 2, rgb(kSteel));
  }
  p.fillRect(0, top - 1, w, 1, shade(tint, 50));
}

void stove(Pixmap& p, Rgba, int) {
  const int w = p.width(), h = p.height(), top = std::max(4, h / 3);
  furniture(p, rgb(0x404048), rgb(0xe0e0e0), top * 100 / h);
  for (int b = 0; b < 2; ++b) p.strokeEllipse(b * w / 2 + w / 8, 1, w / 4, top - 2, rgb(0xb04030));
  p.fillRect(w / 6, top + 3, w * 2 / 3, h - top - 7, rgb(0x303038));
  p.fillRect(w / 6 + 2, top + 5, w / 3, std::max(1, (h - top) / 5), rgb(0x806040));
  p.fillRect(w / 6, top + 1, w * 2 / 3, 1, rgb(kSteel));
}

void fridge(Pixmap& p, Rgba, int) {
  const int w = p.width(), h = p.height();
  p.fillRect(0, 0, w, h, rgb(0xe8ecf0));
  p.fillRect(0, h / 3, w, 1, rgb(0x9098a0));
  p.fillRect(w - 4, 3, 2, h / 3 - 6, rgb(kSteel));
  p.fillRect(w - 4, h / 3 + 3, 2, h / 4, rgb(kSteel));
  p.fillRect(3, h / 3 + 4, 4, 4, rgb(0xf0c040));  // a note held by a magnet
  p.strokeRect(0, 0, w, h, rgb(0x707880));
}

// A basin on a cupboard with its tap.
void sink(Pixmap& p, Rgba tint, int) {
  const int w = p.width(), h = p.height(), top = h * 2 / 5;
  p.fillRect(0, top, w, h - top, shade(tint, 80));
  p.strokeRect(2, top + 2, w - 4, h - top - 4, shade(tint, 60));
  p.fillEllipse(0, top / 2, w, top, rgb(kPorcelain));
  p.fillEllipse(3, top / 2 + 2, w - 6, top - 4, rgb(0xc8d8e0));
  p.fillRect(w / 2 - 1, 0, 2, top / 2 + 2, rgb(kSteel));
  p.fillRect(w / 2 - 3, 0, 6, 2, rgb(kSteel));
  p.outline(rgb(0x606870));
}

void tub(Pixmap& p, Rgba, int) {
  const int w = p.width(), h = p.height();
  p.fillRect(0, 0, w, h - 3, rgb(kPorcelain));
  p.fillRect(3, 3, w - 6, h / 2 - 3, rgb(0x90c8e8));
  p.fillRect(3, 3, w - 6, 1, rgb(0xd8f0f8));
  p.fillRect(w / 6, 3 + h / 8, 4, 3, rgb(0xf0d030));  // the rubber duck
  p.fillRect(2, h - 3, 3, 3, rgb(kSteel));
  p.fillRect(w - 5, h - 3, 3, 3, rgb(kSteel));
  p.outline(rgb(0x8090a0));
}

void toilet(Pixmap& p, Rgba, int) {
  const int w = p.width(), h = p.height();
  p.fillRect(w / 6, 0, w * 2 / 3, h * 2 / 5, rgb(kPorcelain));
  p.fillEllipse(0, h * 2 / 5 - 2, w, h / 3, rgb(kPorcelain));
  p.fillEllipse(3, h * 2 / 5, w - 6, h / 3 - 4, rgb(0xc8d8e0));
  p.fillRect(w / 4, h * 2 / 3, w / 2, h / 3, rgb(kPorcelain));
  p.outline(rgb(0x8090a0));
}

void blackboard(Pixmap& p, Rgba, int) {
  const int w = p.width(), h = p.height();
  p.fillRect(0, 0, w, h, rgb(kWood));
  p.fillRect(2, 2, w - 4, h - 5, rgb(0x2a4a38));
  // Lines of chalk writing and a sum.
  for (int row = 0; row < (h - 8) / 5; ++row) {
    const int y = 5 + row * 5, len = w / 3 + static_cast<int>(artSpeckle(row, 3, 11) % static_cast<uint32_t>(w / 3));
    for (int x = 6; x < 6 + len && x < w - 6; x += 4) p.fillRect(x, y, 3, 1, rgb(0xd8e0d8));
  }
  p.fillRect(1, h - 3, w - 2, 2, rgb(kDarkWood));
  p.fillRect(w / 5, h - 4, 3, 1, rgb(0xf8f8f8));
}

// A rug lies flat: a field in the tint, a darker border and a fringe at the ends.
void rug(Pixmap& p, Rgba tint, int) {
  const int w = p.width(), h = p.height();
  p.fillRect(2, 0, w - 4, h, shade(tint, 60));
  p.fillRect(5, 3, w - 10, h - 6, tint);
  for (int y = 3; y < h - 3; ++y)
    for (int x = 5; x < w - 5; ++x)
      if ((x + y) % 12 == 0 || (x - y + 120) % 12 == 0) p.set(x, y, shade(tint, 125));
  for (int y = 1; y < h; y += 2) {
    p.set(0, y, rgb(0xe8e0c8));
    p.set(1, y, rgb(0xe8e0c8));
    p.set(w - 1, y, rgb(0xe8e0c8));
    p.set(w - 2, y, rgb(0xe8e0c8));
  }
}

// Cardboard boxes stacked, with their tape and a scrawled label.
void boxes(Pixmap& p, Rgba, int) {
  const int w = p.width(), h = p.height(), bw = w / 2, bh = h / 2;
  const Rgba card = rgb(0xb08850);
  const Point places[] = {{0, bh}, {bw, bh}, {bw / 2, 0}};
  for (const Point& at : places) {
    p.fillRect(at.x, at.y, bw, bh, card);
    p.strokeRect(at.x, at.y, bw, bh, rgb(0x6a4a24));
    p.fillRect(at.x + bw / 2 - 1, at.y, 3, bh / 3, rgb(0xd8c090));
    p.fillRect(at.x + 3, at.y + bh / 2, bw / 2, 2, rgb(0x303030));
  }
}

// Sheets of paper pinned up, each a little askew.
void papers(Pixmap& p, Rgba, int) {
  const int w = p.width(), h = p.height(), sheets = std::max(1, w / 12);
  for (int s = 0; s < sheets; ++s) {
    const int x = s * w / sheets + 1,
              y = static_cast<int>(artSpeckle(s, 1, 5) % static_cast<uint32_t>(std::max(1, h / 4)));
    const int sw = w / sheets - 3, sh = h * 2 / 3;
    p.fillRect(x, y, sw, sh, rgb(s % 3 == 1 ? 0xf0e8b0 : 0xf4f4f0));
    for (int line = y + 3; line < y + sh - 2; line += 3) p.fillRect(x + 2, line, sw - 4, 1, rgb(0x9098a8));
    p.fillRect(x + sw / 2, y, 2, 2, rgb(0xd03030));
  }
  p.outline(rgb(0x505050));
}

void bench(Pixmap& p, Rgba tint, int) {
  const int w = p.width(), h = p.height();
  for (int slat = 0; slat < 3; ++slat) p.fillRect(0, slat * h / 5, w, h / 5 - 1, shade(tint, 70 + slat * 10));
  p.fillRect(0, h * 3 / 5, w, h / 5, shade(tint, 95));
  p.fillRect(2, h * 4 / 5, 3, h / 5, rgb(0x303038));
  p.fillRect(w - 5, h * 4 / 5, 3, h / 5, rgb(0x303038));
  p.outline(shade(tint, 35));
}

void noticeboard(Pixmap& p, Rgba, int) {
  const int w = p.width(), h = p.height();
  p.fillRect(0, 0, w, h, rgb(kWood));
  p.fillRect(2, 2, w - 4, h - 4, rgb(0xc89860));
  static const uint32_t kNotes[] = {0xf4f4f0, 0xf0e070, 0x90d0f0, 0xf0a0b0};
  for (int n = 0; n < w / 9; ++n) {
    const int x = 4 + n * 9, y = 4 + static_cast<int>(artSpeckle(n, 2, 9) % static_cast<uint32_t>(std::max(1, h - 14)));
    p.fillRect(x, y, 7, 8, rgb(kNotes[n % 4]));
    p.set(x + 3, y, rgb(0xd03030));
  }
}

// A window in the wall: panes of sky between curtains of the place's tint.
void window(Pixmap& p, Rgba tint, int) {
  const int w = p.width(), h = p.height();
  p.fillRect(0, 0, w, h, rgb(0xf0f0e8));
  p.fillRect(2, 2, w - 4, h - 4, rgb(0x90c0e8));
  p.fillRect(2, h / 2 + 2, w - 4, h / 2 - 4, rgb(0xa8d0f0));
  p.fillRect(w / 2 - 1, 2, 2, h - 4, rgb(0xf0f0e8));
  p.fillRect(2, h / 2, w - 4, 2, rgb(0xf0f0e8));
  p.fillRect(0, 0, w / 5, h, shade(tint, 75));
  p.fillRect(w - w / 5, 0, w / 5, h, shade(tint, 75));
  p.fillRect(0, 0, w, 2, shade(tint, 55));
}

// A framed picture: a hill under a sky, its colours picked by the frame's place.
void picture(Pixmap& p, Rgba tint, int) {
  const int w = p.width(), h = p.height();
  p.fillRect(0, 0, w, h, rgb(0xb08830));
  p.fillRect(2, 2, w - 4, h - 4, mix(rgb(0x90c0e0), tint, 30));
  p.fillEllipse(-w / 4, h / 2, w, h, rgb(0x5a9a48));
  p.fillEllipse(w / 2, h * 2 / 3, w, h, rgb(0x3a7a38));
  p.fillRect(0, h - 2, w, 2, rgb(0x806020));
  p.fillRect(0, 0, 2, h, rgb(0x806020));
  p.fillRect(w - 2, 0, 2, h, rgb(0x806020));
}

void plant(Pixmap& p, Rgba, int) {
  const int w = p.width(), h = p.height();
  for (int leaf = 0; leaf < 5; ++leaf)
    p.fillEllipse(leaf * (w - w / 3) / 4, (leaf % 2) * h / 6, w / 3, h / 2, rgb(leaf % 2 ? 0x4a9a40 : 0x3a7a30));
  p.fillPolygon({{w / 5, h * 3 / 5}, {w - w / 5, h * 3 / 5}, {w - w / 3, h}, {w / 3, h}}, rgb(0xc06838));
  p.fillRect(w / 5, h * 3 / 5, w * 3 / 5, 2, rgb(0xd88050));
  p.outline(rgb(0x203818));
}

void clock(Pixmap& p, Rgba, int) {
  const int w = p.width(), h = p.height();
  p.fillEllipse(0, 0, w, h, rgb(kWood));
  p.fillEllipse(2, 2, w - 4, h - 4, rgb(0xf8f4e8));
  p.line(w / 2, h / 2, w / 2, 4, rgb(0x202020));
  p.line(w / 2, h / 2, w / 2 - w / 5, h / 2 + 1, rgb(0x202020));
}

void mirror(Pixmap& p, Rgba tint, int) {
  const int w = p.width(), h = p.height();
  p.fillEllipse(0, 0, w, h, shade(tint, 60));
  p.fillEllipse(2, 2, w - 4, h - 4, rgb(0xc8dce8));
  p.line(w / 3, h / 4, w / 4, h / 2, rgb(0xf8f8f8));
}

// A glass case with cups and a plaque on each shelf.
void trophycase(Pixmap& p, Rgba, int) {
  const int w = p.width(), h = p.height();
  p.fillRect(0, 0, w, h, rgb(kDarkWood));
  p.fillRect(2, 2, w - 4, h - 4, rgb(0xb8d0d8));
  for (int shelfY = h / 2; shelfY < h; shelfY += h / 2 - 1) {
    p.fillRect(2, shelfY - 1, w - 4, 2, rgb(kWood));
    for (int x = 4; x + 5 < w - 2; x += 8) {
      p.fillRect(x, shelfY - 7, 5, 3, rgb(0xe8c030));
      p.fillRect(x + 2, shelfY - 4, 1, 2, rgb(0xc89820));
      p.fillRect(x + 1, shelfY - 2, 3, 1, rgb(0xc89820));
    }
  }
}

void piano(Pixmap& p, Rgba, int) {
  const int w = p.width(), h = p.height(), keys = h * 3 / 5;
  p.fillRect(0, 0, w, h, rgb(0x2a1a14));
  p.fillRect(2, keys, w - 4, h / 6, rgb(0xf4f0e4));
  for (int x = 4; x < w - 4; x += 3) p.fillRect(x, keys, 1, h / 10, rgb(0x202020));
  p.fillRect(0, keys - 2, w, 2, rgb(0x4a3020));
  p.fillRect(w / 3, h / 6, w / 3, 3, rgb(0xf4f0e4));  // the music on its stand
}

// One kind a line at the end of the table, so that kinds added for different
// places do not reflow each other's lines.
// clang-format off
const std::map<std::string, Scenery>& scenery() {
  static const std::map<std::string, Scenery> kScenery = {
      {"tree", tree}, {"bush", bush},     {"boulder", boulder}, {"lamppost", lamppost}, {"fence", fence},
      {"bed", bed},   {"table", table},   {"desk", desk},       {"locker", locker},     {"shelf", shelf},
      {"pew", pew},   {"pillar", pillar}, {"flowers", flowers}, {"tuft", tuft},         {"suit", suit},
      // Indoors.
      {"chair", chair},
      {"sofa", sofa},
      {"booth", booth},
      {"counter", counter},
      {"stove", stove},
      {"fridge", fridge},
      {"sink", sink},
      {"tub", tub},
      {"toilet", toilet},
      {"blackboard", blackboard},
      {"rug", rug},
      {"boxes", boxes},
      {"papers", papers},
      {"bench", bench},
      {"noticeboard", noticeboard},
      {"window", window},
      {"picture", picture},
      {"plant", plant},
      {"clock", clock},
      {"mirror", mirror},
      {"trophycase", trophycase},
      {"piano", piano},
  };
  return kScenery;
}
// clang-format on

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
