// The looks of places: the textures of floors and walls by kind (grass,
// pavement, road, boards, checks, a line of trees, house fronts ...), and
// the scenery that stands in rooms (trees, bushes, lamp posts, fences,
// furniture, pillars, suit marks, the cliffs' cracks and plants, the castle
// town's houses and gates). Textures repeat across their frame like
// the plain ones; scenery is drawn in its own colours, the place's colour
// (its world) tinting what has no colour of its own.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <map>
#include <vector>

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

// The dark cliffs and the castle town.

// Rock broken into stones of uneven shape: each pixel belongs to the
// nearest of a few points (wrapping round the frame, so copies join up),
// with dark seams between stones and light on their upper edges.
void crag(Pixmap& p, Rgba base, uint32_t seed) {
  const int w = p.width(), h = p.height(), stones = std::max(3, w * h / 110);
  std::vector<Point> centres;
  for (int i = 0; i < stones; ++i)
    centres.push_back({static_cast<int>(artSpeckle(i, 1, seed) % static_cast<uint32_t>(w)),
                       static_cast<int>(artSpeckle(i, 2, seed) % static_cast<uint32_t>(h))});
  auto nearest = [&](int x, int y, int* gap) {
    int best = 1 << 30, second = 1 << 30, which = 0;
    for (int i = 0; i < stones; ++i) {
      const int dx = std::min(std::abs(x - centres[i].x), w - std::abs(x - centres[i].x));
      const int dy = std::min(std::abs(y - centres[i].y), h - std::abs(y - centres[i].y));
      const int d = dx * dx + dy * dy;
      if (d < best) {
        second = best;
        best = d;
        which = i;
      } else if (d < second) {
        second = d;
      }
    }
    if (gap) *gap = second - best;
    return which;
  };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int gap = 0;
      const int stoneOf = nearest(x, y, &gap);
      Rgba c = shade(base, 84 + static_cast<int>(artSpeckle(stoneOf, 3, seed) % 30));
      if (gap < 6)
        c = shade(base, 48);
      else if (nearest(x, (y + h - 2) % h, nullptr) != stoneOf)
        c = shade(c, 135);
      else if (artSpeckle(x, y, seed) % 17 == 0)
        c = shade(c, 80);
      p.set(x, y, c);
    }
}

// Where the ground above breaks off: columns of rock lit on their left, a lit
// brow along the top and the shadow of the ground at the foot.
void cliffface(Pixmap& p, Rgba base, uint32_t seed) {
  const int w = p.width(), h = p.height(), columns = std::max(1, w / 10);
  // Columns of uneven width: each seam a few pixels off the even one.
  auto seamAt = [&](int k) {
    if (k <= 0 || k >= columns) return k <= 0 ? 0 : w;
    return k * w / columns + static_cast<int>(artSpeckle(k, 9, seed) % 7) - 3;
  };
  for (int x = 0; x < w; ++x) {
    int column = 0;
    while (column + 1 < columns && seamAt(column + 1) <= x) ++column;
    const int left = seamAt(column), right = seamAt(column + 1);
    const int across = (x - left) * 100 / std::max(1, right - left);
    const int split = h / 3 + static_cast<int>(artSpeckle(column, 1, seed) % static_cast<uint32_t>(std::max(1, h / 2)));
    for (int y = 0; y < h; ++y) {
      Rgba c = shade(base, 118 - across * 40 / 100);
      if (x == right - 1 || y == split)
        c = shade(base, 48);
      else if (artSpeckle(x, y, seed) % 13 == 0)
        c = shade(base, 70);
      if (y < 2) c = shade(base, y == 0 ? 160 : 135);
      if (y > h * 4 / 5) c = mix(c, rgb(0x000000), (y - h * 4 / 5) * 50 / std::max(1, h / 5));
      p.set(x, y, c);
    }
  }
}

// The lip of a fall: the ground's broken edge, lit where it breaks, and the
// rock under it falling away into the dark. Above the lip and below the rock
// the frame is clear, so the floor and the dark show through and the edge is
// ragged rather than ruled.
void drop(Pixmap& p, Rgba base, uint32_t seed) {
  const int w = p.width(), h = p.height();
  for (int x = 0; x < w; ++x) {
    // Ragged in steps, repeating with the frame's width: the lip in steps of
    // four pixels, the rock's lowest reach in steps of eight.
    const int lip = 1 + static_cast<int>(artSpeckle((x / 4) % std::max(1, w / 4), 3, seed) %
                                         static_cast<uint32_t>(std::max(1, h / 6)));
    const int depth = h / 3 + static_cast<int>(artSpeckle((x / 8) % std::max(1, w / 8), 5, seed) %
                                               static_cast<uint32_t>(std::max(1, h * 2 / 3)));
    const bool seam = artSpeckle(x / 2, 7, seed) % 6 == 0;
    for (int y = lip; y < std::min(h, depth); ++y) {
      Rgba c = shade(base, seam ? 64 : 80);
      if (y < lip + 2)
        c = shade(base, y == lip ? 165 : 130);
      else if (y > lip + (depth - lip) / 4)
        c = mix(c, rgb(0x000000), (y - lip) * 100 / std::max(1, depth - lip));
      p.set(x, y, c);
    }
  }
}

// A castle wall seen from the town: stone courses under a row of merlons,
// the gaps between them clear against the sky.
void battlement(Pixmap& p, Rgba base, uint32_t seed) {
  const int w = p.width(), h = p.height(), merlon = std::max(2, h / 8);
  paved(p, base, seed, 2, std::max(2, h / 10));
  for (int y = 0; y < merlon; ++y)
    for (int x = 0; x < w; ++x)
      if (x * 2 / w == 1) p.set(x, y, kClear);
  p.fillRect(0, merlon, w, 2, shade(base, 135));
  p.fillRect(0, h - std::max(2, h / 10), w, std::max(2, h / 10), shade(base, 55));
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
      {"crag", crag},
      {"cliffface", cliffface},
      {"drop", drop},
      {"battlement", battlement},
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

// The dark cliffs and the castle town.

// A crack in the ground, flat on the floor, by look: wandering across,
// running aslant with forks, or bursting out from a point.
void crack(Pixmap& p, Rgba tint, int look) {
  const int w = p.width(), h = p.height();
  const Rgba dark = shade(tint, 30), lit = shade(tint, 120);
  const uint32_t seed = artHash("crack" + std::to_string(look));
  auto split = [&](int x0, int y0, int x1, int y1) {
    p.line(x0, y0 + 1, x1, y1 + 1, lit);
    p.line(x0, y0, x1, y1, dark);
  };
  if (look % 3 == 2) {
    for (int arm = 0; arm < 5; ++arm) {
      const int ex = static_cast<int>(artSpeckle(arm, 1, seed) % static_cast<uint32_t>(w));
      const int ey = arm % 2 == 0 ? 1 : h - 2;
      const int mx = (w / 2 + ex) / 2 + static_cast<int>(artSpeckle(arm, 2, seed) % 5) - 2;
      split(w / 2, h / 2, mx, (h / 2 + ey) / 2);
      split(mx, (h / 2 + ey) / 2, ex, ey);
    }
    return;
  }
  const int fall = look % 3 == 1 ? h - 3 : 0;
  int x = 0, y = look % 3 == 1 ? 1 : h / 2;
  while (x < w - 1) {
    const int nx = std::min(w - 1, x + 3 + static_cast<int>(artSpeckle(x, 1, seed) % 5));
    const int drift = fall * (nx - x) / w;
    const int ny = std::clamp(y + drift + static_cast<int>(artSpeckle(x, 2, seed) % 5) - 2, 1, h - 2);
    split(x, y, nx, ny);
    // Now and then a short branch off to one side.
    if (artSpeckle(x, 3, seed) % 3 == 0) p.line(nx, ny, nx + 3, ny + (ny < h / 2 ? 4 : -4), dark);
    x = nx;
    y = ny;
  }
}

// A strange plant of the dark: a curled stalk, two leaves and a glowing bud,
// its colour by look.
void darkplant(Pixmap& p, Rgba tint, int frame) {
  const int w = p.width(), h = p.height(), cx = w / 2;
  static const uint32_t kBuds[] = {0x60e8f0, 0xf060d0, 0xb0f060};
  const Rgba stalk = shade(tint, 55);
  for (int y = h / 3; y < h; ++y) p.set(cx + ((y / 3) % 3 == 0 ? 1 : 0), y, stalk);
  p.fillEllipse(cx - w / 2 + 1, h * 3 / 5, w / 2, h / 6, shade(tint, 75));
  p.fillEllipse(cx, h / 2, w / 2 - 1, h / 6, shade(tint, 75));
  const int bud = std::max(3, w / 3);
  p.fillEllipse(cx - bud / 2, h / 3 - bud, bud, bud + 1, rgb(kBuds[frame % 3]));
  p.set(cx - 1, h / 3 - bud + 1, rgb(0xffffff));
  p.outline(shade(tint, 25));
}

// A spire of rock standing out of the dark below a cliff's edge: lit on its
// left, lost in the dark further down.
void spire(Pixmap& p, Rgba tint, int look) {
  const int w = p.width(), h = p.height();
  // One peak or two, broadening downwards.
  const int peaks = 1 + look % 2;
  for (int y = 0; y < h; ++y) {
    const Rgba face = mix(shade(tint, 72), rgb(0x000000), y * 100 / std::max(1, h));
    const Rgba lit = mix(shade(tint, 120), rgb(0x000000), y * 100 / std::max(1, h));
    for (int k = 0; k < peaks; ++k) {
      const int centre = w * (2 * k + 1) / (2 * peaks), top = k * h / 6;
      if (y < top) continue;
      const int half = 1 + (y - top) * (w / (2 * peaks)) / std::max(1, (h - top) / 2);
      for (int x = std::max(0, centre - half); x < std::min(w, centre + half); ++x)
        p.set(x, y, x < centre - half / 2 ? lit : face);
    }
  }
}

// A house of the castle town: a steep roof, a dark front with lit windows and
// a door; each look is another house.
void darkhouse(Pixmap& p, Rgba tint, int frame) {
  const int w = p.width(), h = p.height();
  const int eave = h * 2 / 5, variant = frame % 3;
  const Rgba front = mix(tint, rgb(0x202848), 65), roofC = shade(tint, 100 + variant * 12);
  // The roofs of the row behind fill the sky round the gable, so the house
  // covers its frame whole and nothing need be drawn under it.
  for (int y = 0; y < eave; ++y) p.fillRect(0, y, w, 1, shade(tint, y % 5 == 4 ? 45 : 65));
  if (variant == 1) p.fillRect(w * 3 / 4 - 4, h / 10, 8, eave, shade(front, 80));  // a chimney
  p.fillPolygon({{0, eave}, {w / 2, variant == 2 ? h / 10 : 0}, {w, eave}}, roofC);
  for (int y = 0; y < eave; y += 4)
    for (int x = 0; x < w; ++x)
      if (p.at(x, y) == roofC) p.set(x, y, shade(roofC, 70));
  p.fillRect(2, eave, w - 4, h - eave, front);
  p.fillRect(0, eave, w, 3, shade(roofC, 60));
  const Rgba glow = rgb(0xf0d070), bars = shade(front, 50);
  const int ww = w / 5, wh = (h - eave) / 3, wy = eave + (h - eave) / 5;
  for (int side = 0; side < 2; ++side) {
    const int wx = side == 0 ? w / 10 : w - w / 10 - ww;
    p.fillRect(wx, wy, ww, wh, glow);
    p.fillRect(wx + ww / 2, wy, 1, wh, bars);
    p.fillRect(wx, wy + wh / 2, ww, 1, bars);
    p.strokeRect(wx - 1, wy - 1, ww + 2, wh + 2, bars);
  }
  if (variant == 2) p.fillEllipse(w / 2 - w / 12, eave / 2, w / 6, w / 6, glow);  // a round window under the roof
  const int dw = w / 5, dh = (h - eave) * 3 / 5;
  p.fillRect((w - dw) / 2, h - dh, dw, dh, rgb(0x3a2030));
  p.strokeRect((w - dw) / 2 - 1, h - dh - 1, dw + 2, dh + 1, bars);
  p.fillRect((w + dw) / 2 - 3, h - dh / 2, 2, 2, glow);
}

// The castle seen from its square: two towers with pointed roofs, a wall
// with merlons and the gate under a suit mark.
void castlegate(Pixmap& p, Rgba tint, int) {
  const int w = p.width(), h = p.height(), tower = w / 6, wallTop = h / 3;
  const Rgba stoneC = tint, dark = shade(tint, 55);
  p.fillRect(tower, wallTop, w - 2 * tower, h - wallTop, stoneC);
  for (int x = tower; x < w - tower; x += 12) p.fillRect(x, wallTop - 6, 6, 6, stoneC);
  for (int side = 0; side < 2; ++side) {
    const int x = side == 0 ? 0 : w - tower;
    p.fillRect(x, wallTop / 2, tower, h - wallTop / 2, shade(stoneC, 115));
    p.fillPolygon({{x - 2, wallTop / 2}, {x + tower / 2, 0}, {x + tower + 2, wallTop / 2}}, rgb(0x8a2040));
    p.fillRect(x + tower / 2 - 2, wallTop, 4, 8, rgb(0xf0d070));
  }
  for (int y = wallTop + 4; y < h; y += 8) p.fillRect(tower, y, w - 2 * tower, 1, shade(stoneC, 80));
  const int gw = w / 4, gx = (w - gw) / 2, gy = h * 11 / 20;
  p.fillRect(gx, gy, gw, h - gy, rgb(0x0c0814));
  p.fillEllipse(gx, gy - gw / 2, gw, gw, rgb(0x0c0814));
  for (int x = gx + 3; x < gx + gw; x += 6) p.fillRect(x, gy, 1, h - gy, dark);
  drawShape(p, "spade", w / 2 - 6, wallTop + 2, 12, 12, rgb(0xe8e8f0));
}

// The great door's frame: two pillars, a lintel with a diamond and the dark
// of the way through, glowing faintly at its heart.
void greatdoor(Pixmap& p, Rgba tint, int) {
  const int w = p.width(), h = p.height(), pillarW = w / 6, lintel = h / 6;
  const int ox = pillarW, ow = w - 2 * pillarW;
  for (int y = lintel; y < h; ++y)
    for (int x = ox; x < ox + ow; ++x) {
      const int dx = std::abs(x - w / 2) * 100 / std::max(1, ow / 2);
      p.set(x, y, mix(rgb(0x2a0a48), rgb(0x040208), std::min(100, dx + (h - y) * 30 / h)));
    }
  for (int side = 0; side < 2; ++side) {
    const int x = side == 0 ? 0 : w - pillarW;
    p.fillRect(x, 0, pillarW, h, shade(tint, 90));
    p.fillRect(x + pillarW / 4, 0, pillarW / 4, h, shade(tint, 120));
    p.fillRect(x, h - h / 10, pillarW, h / 10, shade(tint, 65));
  }
  p.fillRect(0, 0, w, lintel, shade(tint, 105));
  p.fillRect(0, lintel - 2, w, 2, shade(tint, 55));
  drawShape(p, "diamond", w / 2 - lintel / 3, lintel / 6, lintel * 2 / 3, lintel * 2 / 3, rgb(0x60e8f0));
}

// A round of paving set into a square, seen from above: rings of stone,
// spokes between them and a diamond in the middle.
void mosaic(Pixmap& p, Rgba tint, int) {
  const int w = p.width(), h = p.height();
  p.fillEllipse(0, 0, w, h, shade(tint, 72));
  p.fillEllipse(w / 8, h / 8, w * 3 / 4, h * 3 / 4, shade(tint, 92));
  p.fillEllipse(w / 4, h / 4, w / 2, h / 2, shade(tint, 66));
  for (int k = 0; k < 8; ++k) {
    static const int kDx[] = {2, 1, 0, -1, -2, -1, 0, 1}, kDy[] = {0, 1, 2, 1, 0, -1, -2, -1};
    p.line(w / 2 + kDx[k] * w / 8, h / 2 + kDy[k] * h / 8, w / 2 + kDx[k] * w * 3 / 16, h / 2 + kDy[k] * h * 3 / 16,
           shade(tint, 50));
  }
  drawShape(p, "diamond", w / 2 - w / 10, h / 2 - h / 6, w / 5, h / 3, shade(tint, 125));
  p.strokeEllipse(0, 0, w, h, shade(tint, 40));
}

// A bed of the dark's plants in a stone kerb, seen from above.
void planter(Pixmap& p, Rgba tint, int) {
  const int w = p.width(), h = p.height();
  p.fillRect(0, 0, w, h, shade(tint, 120));
  p.fillRect(2, 2, w - 4, h - 4, rgb(0x2a1c24));
  static const uint32_t kBuds[] = {0x60e8f0, 0xf060d0, 0xb0f060};
  for (int x = 6, k = 0; x < w - 4; x += 8, ++k) {
    p.fillRect(x - 2, h / 2, 5, 2, rgb(0x3a4a3a));
    p.fillRect(x - 1, h / 2 - 3, 3, 3, rgb(kBuds[k % 3]));
  }
  p.strokeRect(0, 0, w, h, shade(tint, 50));
}

// Rings chalked on the ground to aim at in practice.
void target(Pixmap& p, Rgba, int) {
  const int w = p.width(), h = p.height();
  p.strokeEllipse(0, 0, w, h, rgb(0xe8e0d0));
  p.strokeEllipse(w / 4, h / 4, w / 2, h / 2, rgb(0xd04050));
  p.fillEllipse(w / 2 - w / 10, h / 2 - h / 10, w / 5, h / 5, rgb(0xe8e0d0));
}

const std::map<std::string, Scenery>& scenery() {
  // Kept as laid out: new kinds go one a line at the end.
  // clang-format off
  static const std::map<std::string, Scenery> kScenery = {
      {"tree", tree}, {"bush", bush},     {"boulder", boulder}, {"lamppost", lamppost}, {"fence", fence},
      {"bed", bed},   {"table", table},   {"desk", desk},       {"locker", locker},     {"shelf", shelf},
      {"pew", pew},   {"pillar", pillar}, {"flowers", flowers}, {"tuft", tuft},         {"suit", suit},
      // the dark cliffs and the castle town
      {"crack", crack},
      {"darkplant", darkplant},
      {"spire", spire},
      {"darkhouse", darkhouse},
      {"castlegate", castlegate},
      {"greatdoor", greatdoor},
      {"target", target},
      {"mosaic", mosaic},
      {"planter", planter},
  };
  // clang-format on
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
  std::string kind = e.shapeOf(frame);
  int look = 0;
  // A digit after the kind names another of its looks ("darkhouse2"), so a
  // room picks among them by sprite.
  if (!scenery().count(kind) && kind.size() > 1 && std::isdigit(static_cast<unsigned char>(kind.back()))) {
    look = kind.back() - '0';
    kind.pop_back();
  }
  const auto it = scenery().find(kind);
  if (it == scenery().end()) return false;
  // Scenery of a place takes that place's wall colour as its tint.
  const Rgba tint = palette.worlds.count(e.world) ? shade(palette.worldOf(e.world).wall, 100) : namedColour(e.name);
  it->second(p, tint, frame + look);
  return true;
}

}  // namespace engine::art
