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

// The town's outdoors: the sea and its edge.
void water(Pixmap& p, Rgba base, uint32_t seed) {
  const int w = p.width(), h = p.height();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) p.set(x, y, (y * 2 / std::max(1, h)) % 2 == 0 ? base : shade(base, 88));
  // Short crests in rows, each wrapping round the frame so the sea repeats.
  for (int row = 0; row < std::max(1, h / 5); ++row) {
    const int y = row * 5 + 2, x0 = static_cast<int>(artSpeckle(row, 3, seed) % static_cast<uint32_t>(w));
    for (int i = 0; i < std::max(3, w / 4); ++i) p.set((x0 + i) % w, y, shade(base, 135));
  }
}

// Wet sand under a line of foam along the top, where the waves come in.
void shore(Pixmap& p, Rgba base, uint32_t seed) {
  speckled(p, shade(base, 84), seed, 7, 112, 86);
  const int w = p.width();
  for (int x = 0; x < w; ++x) {
    const int reach = 2 + static_cast<int>((x * 5 / std::max(1, w)) % 3);
    p.fillRect(x, 0, 1, reach, rgb(0xf0f4f0));
    p.set(x, reach, shade(base, 70));
  }
}

// A crossing over the road: white bars along it on the road's tarmac.
void crossing(Pixmap& p, Rgba base, uint32_t seed) {
  speckled(p, base, seed, 7, 112, 92);
  const int bar = std::max(2, p.height() / 4);
  for (int y = 0; y < p.height(); y += 2 * bar) p.fillRect(1, y + bar / 2, p.width() - 2, bar, rgb(0xe8e8e0));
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

// The card castle and its prison.
const char* const kSuitNames[] = {"spade", "heart", "diamond", "club"};
bool redSuit(int suit) { return suit == 1 || suit == 2; }

// Floor tiles with a card's pip in each; a frame of two tiles each way shows
// all four suits.
void cardtiles(Pixmap& p, Rgba base, uint32_t) {
  const int w = p.width(), h = p.height();
  const int across = w >= 40 ? 2 : 1, down = h >= 40 ? 2 : 1, tw = w / across, th = h / down;
  p.fill(base);
  for (int ty = 0; ty < down; ++ty)
    for (int tx = 0; tx < across; ++tx) {
      const int x = tx * tw, y = ty * th, suit = (ty * 2 + tx + ty) % 4;
      p.fillRect(x, y, tw, 1, shade(base, 140));
      p.fillRect(x, y, 1, th, shade(base, 140));
      p.fillRect(x, y + th - 1, tw, 1, shade(base, 65));
      p.fillRect(x + tw - 1, y, 1, th, shade(base, 65));
      drawShape(p, kSuitNames[suit], x + tw / 3, y + th / 3, tw / 3 + 1, th / 3 + 1,
                redSuit(suit) ? shade(base, 150) : shade(base, 60));
    }
}

// A board of great squares, dark and the floor's colour, a thin rim round
// each light one.
void castleBoard(Pixmap& p, Rgba base, uint32_t) {
  const int w = p.width(), h = p.height();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const bool light = ((x * 2 / w) + (y * 2 / h)) % 2 == 0;
      const bool rim = x % (w / 2) == 0 || y % (h / 2) == 0;
      p.set(x, y, !light ? shade(base, 28) : rim ? shade(base, 130) : base);
    }
}

// Steps going up the frame: each tread lit along its nose, its riser dark.
void stairs(Pixmap& p, Rgba base, uint32_t) {
  const int w = p.width(), h = p.height(), step = std::max(4, h / 2);
  for (int y = 0; y < h; ++y) {
    const int in = y % step;
    const Rgba c = in == 0 ? shade(base, 140) : in > step * 2 / 3 ? shade(base, 60) : shade(base, 105);
    p.fillRect(0, y, w, 1, c);
  }
}

// A floor of diamonds in two tones, the lattice picked out in a light line.
void harlequin(Pixmap& p, Rgba base, uint32_t) {
  const int w = p.width(), h = p.height(), side = std::max(2, std::min(w, h) / 2);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int u = x + y, v = x - y + 4 * w;
      const bool edge = u % side == 0 || v % side == 0;
      const bool dark = (u / side + v / side) % 2 == 0;
      p.set(x, y, edge ? shade(base, 135) : dark ? shade(base, 72) : base);
    }
}

// A long carpet with gold edges, running across (or down) the frame, a
// diamond in the middle of each length.
void runner(Pixmap& p, Rgba base, uint32_t, bool down) {
  const int w = p.width(), h = p.height(), across = down ? w : h, along = down ? h : w;
  const Rgba gold = rgb(0xd8b048);
  auto put = [&](int a, int c, Rgba col) { down ? p.set(c, a, col) : p.set(a, c, col); };
  for (int a = 0; a < along; ++a)
    for (int c = 0; c < across; ++c) {
      const int fromEdge = std::min(c, across - 1 - c);
      Rgba col = fromEdge < 2 ? gold : fromEdge == 2 ? shade(base, 55) : base;
      const int da = std::abs(a - along / 2), dc = std::abs(c - across / 2);
      if (fromEdge > 3 && da + dc < across / 4 && da + dc >= across / 4 - 2) col = gold;
      put(a, c, col);
    }
}

// The backs of cards side by side, one to each square of the frame: a pale
// rim, a fine lattice and a suit in an oval, the suits in turn.
void cardback(Pixmap& p, Rgba base, uint32_t seed) {
  const int h = p.height(), cards = std::max(1, p.width() / std::max(1, h));
  for (int c = 0; c < cards; ++c) {
    const int x0 = c * p.width() / cards, w = (c + 1) * p.width() / cards - x0;
    p.fillRect(x0, 0, w, h, shade(base, 45));
    p.fillRect(x0 + 1, 1, w - 2, h - 2, mix(base, rgb(0xf0f0f0), 70));
    p.fillRect(x0 + 3, 3, w - 6, h - 6, base);
    for (int y = 4; y < h - 4; ++y)
      for (int x = 4; x < w - 4; ++x)
        if ((x + y) % 6 == 0 || (x - y + h) % 6 == 0) p.set(x0 + x, y, shade(base, 122));
    const int ow = std::max(4, w / 2), oh = std::max(4, h * 3 / 5);
    p.fillEllipse(x0 + (w - ow) / 2, (h - oh) / 2, ow, oh, mix(base, rgb(0xf0f0f0), 60));
    const int suit = static_cast<int>((seed + static_cast<uint32_t>(c)) % 4);
    drawShape(p, kSuitNames[suit], x0 + w / 2 - ow / 4, h / 2 - oh / 4, ow / 2, oh / 2,
              redSuit(suit) ? rgb(0xd02038) : shade(base, 50));
  }
}

// A parapet against the night: merlons of stone with the sky between them,
// the wall's blocks below.
void battlement(Pixmap& p, Rgba base, uint32_t) {
  const int w = p.width(), h = p.height(), top = h / 2;
  p.fill(rgb(0x141630));
  p.fillRect(0, 0, w / 2, top, shade(base, 110));
  p.fillRect(0, 0, w / 2, 2, shade(base, 140));
  p.fillRect(w / 2 - 2, 0, 2, top, shade(base, 70));
  for (int y = top; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int row = (y - top) / 5, sx = (x + (row % 2) * w / 4) % w;
      p.set(x, y, (y - top) % 5 == 4 || sx % (w / 2) == 0 ? shade(base, 65) : base);
    }
  p.fillRect(0, top, w, 2, shade(base, 140));
  p.set(w * 3 / 4, top / 3, rgb(0xf0f0d0));
}

// The dark world's night sky: a few stars, some brighter.
void sky(Pixmap& p, Rgba, uint32_t seed) {
  const Rgba night = rgb(0x141630);
  p.fill(night);
  for (int y = 0; y < p.height(); ++y)
    for (int x = 0; x < p.width(); ++x) {
      const uint32_t s = artSpeckle(x, y, seed) % 97;
      if (s == 0)
        p.set(x, y, rgb(0xf0f0d0));
      else if (s < 3)
        p.set(x, y, rgb(0x5a5a8a));
    }
}

// Broad stone slabs in offset rows, as on a flat roof.
void slabs(Pixmap& p, Rgba base, uint32_t seed) {
  const int w = p.width(), h = p.height(), rowH = std::max(2, h / 2);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int row = y / rowH, sx = (x + (row % 2) * w / 2) % w;
      Rgba c = artSpeckle(x, y, seed) % 8 == 0 ? shade(base, 110) : base;
      if (y % rowH == rowH - 1 || sx == w - 1)
        c = shade(base, 62);
      else if (y % rowH == 0)
        c = shade(base, 120);
      p.set(x, y, c);
    }
}

// Worn flagstones of uneven lengths with dark mortar between.
void flagstones(Pixmap& p, Rgba base, uint32_t seed) {
  const int w = p.width(), h = p.height(), rowH = std::max(2, h / 2);
  for (int y = 0; y < h; ++y) {
    const int row = y / rowH, seam = row % 2 == 0 ? w / 3 : w * 3 / 4;
    for (int x = 0; x < w; ++x) {
      const bool second = x >= seam;
      Rgba c = shade(base, 92 + static_cast<int>((row * 2 + second) * 7 % 20));
      if (artSpeckle(x, y, seed) % 13 == 0) c = shade(c, 80);
      if (y % rowH == rowH - 1 || x == seam || x == w - 1) c = shade(base, 50);
      p.set(x, y, c);
    }
  }
}

// The prison's walls: great blocks, damp running down them.
void dungeon(Pixmap& p, Rgba base, uint32_t seed) {
  const int w = p.width(), h = p.height(), rowH = std::max(2, h / 2);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int row = y / rowH, sx = (x + (row % 2) * w / 2) % w;
      Rgba c = base;
      if (y % rowH == rowH - 1 || sx == w - 1)
        c = shade(base, 45);
      else if (y % rowH == 0 || sx == 0)
        c = shade(base, 118);
      else if (artSpeckle(x, 0, seed) % 7 == 0 && artSpeckle(x, y, seed) % 3 != 0)
        c = shade(base, 78);
      p.set(x, y, c);
    }
}

// Iron bars before the darkness of a cell.
void cellbars(Pixmap& p, Rgba base, uint32_t) {
  const int w = p.width(), h = p.height();
  p.fill(shade(base, 35));
  const Rgba iron = rgb(0x2a2a34), shine = rgb(0x787888);
  for (int x = 2; x < w; x += 8) {
    p.fillRect(x, 0, 3, h, iron);
    p.fillRect(x, 0, 1, h, shine);
  }
  p.fillRect(0, 2, w, 3, iron);
  p.fillRect(0, 2, w, 1, shine);
  p.fillRect(0, h - 6, w, 3, iron);
  p.fillRect(0, h - 6, w, 1, shine);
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
void towerBattlement(Pixmap& p, Rgba base, uint32_t seed) {
  const int w = p.width(), h = p.height(), merlon = std::max(2, h / 8);
  paved(p, base, seed, 2, std::max(2, h / 10));
  for (int y = 0; y < merlon; ++y)
    for (int x = 0; x < w; ++x)
      if (x * 2 / w == 1) p.set(x, y, kClear);
  p.fillRect(0, merlon, w, 2, shade(base, 135));
  p.fillRect(0, h - std::max(2, h / 10), w, std::max(2, h / 10), shade(base, 55));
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
      {"water", water},
      {"shore", shore},
      {"crossing", crossing},
      {"meadow", meadow},
      {"wornpath", wornpath},
      {"hedgebank", hedgebank},
      {"bankface", bankface},
      {"board", board},
      // The card castle and its prison.
      {"cardtiles", cardtiles},
      {"castleboard", castleBoard},
      {"stairs", stairs},
      {"harlequin", harlequin},
      {"runner", [](Pixmap& p, Rgba b, uint32_t s) { runner(p, b, s, false); }},
      {"runner_down", [](Pixmap& p, Rgba b, uint32_t s) { runner(p, b, s, true); }},
      {"cardback", cardback},
      {"battlement", battlement},
      {"sky", sky},
      {"slabs", slabs},
      {"flagstones", flagstones},
      {"dungeon", dungeon},
      {"cellbars", cellbars},
      // The dark cliffs and the castle town.
      {"crag", crag},
      {"cliffface", cliffface},
      {"drop", drop},
      {"towerbattlement", towerBattlement},
      // The dark forest and its maze.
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

// The town's outdoors: the fronts that stand along its streets, seen from
// the street with their roofs above, and the small things of its yards. Each
// front is opaque over its whole frame, so it stands in for the wall behind
// it; its frames are the buildings of one kind in their own colours.
struct FrontColours {
  uint32_t wall, roof, trim, door;
};

void window(Pixmap& p, int x, int y, int w, int h, Rgba frame) {
  p.fillRect(x - 1, y - 1, w + 2, h + 2, frame);
  p.fillRect(x, y, w, h, rgb(0x304860));
  p.fillRect(x, y, w / 2, h / 2, rgb(0x8cb4d4));
  p.fillRect(x + w / 2, y, 1, h, frame);
}

void frontDoor(Pixmap& p, int x, int y, int w, int h, Rgba door) {
  p.fillRect(x - 1, y - 1, w + 2, h + 1, shade(door, 50));
  p.fillRect(x, y, w, h, door);
  p.fillRect(x + 2, y + 2, w - 4, h / 3, shade(door, 120));
  p.fillRect(x + w - 4, y + h / 2, 2, 2, rgb(0xe8d070));
}

// A roof seen from the street: rows of shingles over the top of the frame.
void roofBand(Pixmap& p, int top, int h, Rgba roof) {
  for (int y = top; y < top + h; ++y)
    for (int x = 0; x < p.width(); ++x)
      p.set(x, y, (y - top) % 5 == 4 || (x + ((y - top) / 5) * 4) % 8 == 0 ? shade(roof, 70) : roof);
  p.fillRect(0, top + h - 2, p.width(), 2, shade(roof, 50));
}

// Several looks of one kind side by side in one frame, each of the frame's
// width divided by their count; a room's tile picks one by its left edge.
Scenery sideBySide(int looks, void (*draw)(Pixmap&, Rgba, int)) {
  return [looks, draw](Pixmap& p, Rgba tint, int) {
    const int w = p.width() / looks;
    for (int look = 0; look < looks; ++look) {
      Pixmap part(w, p.height());
      draw(part, tint, look);
      p.paste(part, look * w, 0);
    }
  };
}

// A home: a shingled roof, siding, two windows and a door in the middle.
void house(Pixmap& p, Rgba, int frame) {
  static const FrontColours kHouses[] = {{0xe8dcc0, 0x8a3a30, 0xfafaf0, 0x3a6ad0},
                                         {0xa8c8d8, 0x4a4a5a, 0xf0f0f0, 0x8a4a2a},
                                         {0xe8d080, 0x6a4a3a, 0xfaf4e0, 0x2a7a4a},
                                         {0xd0a0a0, 0x3a4a6a, 0xf4ece8, 0x6a3a5a}};
  const FrontColours& c = kHouses[frame % 4];
  const int w = p.width(), h = p.height(), roofH = h * 2 / 5;
  roofBand(p, 0, roofH, rgb(c.roof));
  for (int y = roofH; y < h; ++y)
    for (int x = 0; x < w; ++x) p.set(x, y, y % 4 == 3 ? shade(rgb(c.wall), 86) : rgb(c.wall));
  // A gable over the door, rising into the roof.
  const int cx = w / 2, gable = w / 6;
  p.fillPolygon({{cx - gable, roofH}, {cx, roofH - roofH * 2 / 3}, {cx + gable, roofH}}, rgb(c.wall));
  p.line(cx - gable, roofH, cx, roofH - roofH * 2 / 3, rgb(c.trim));
  p.line(cx + gable, roofH, cx, roofH - roofH * 2 / 3, rgb(c.trim));
  p.fillRect(0, roofH, w, 1, rgb(c.trim));
  const int winW = std::max(6, w / 7), winH = std::max(6, (h - roofH) * 2 / 5), winY = roofH + (h - roofH) / 4;
  window(p, w / 6 - winW / 2, winY, winW, winH, rgb(c.trim));
  window(p, w * 5 / 6 - winW / 2, winY, winW, winH, rgb(c.trim));
  frontDoor(p, cx - w / 12, h - (h - roofH) * 3 / 5, std::max(6, w / 6), (h - roofH) * 3 / 5, rgb(c.door));
  p.fillRect(0, h - 2, w, 2, shade(rgb(c.wall), 60));
}

// A shop: a flat cornice, a sign board with the shop's mark, a striped
// awning and a display window either side of the door.
void shopfront(Pixmap& p, Rgba, int frame) {
  static const FrontColours kShops[] = {
      {0xd8c0a0, 0xc83838, 0xf8f0e0, 0x6a3a20}, {0xb8c8a0, 0x3a8a4a, 0xf8f8e8, 0x2a4a2a},
      {0xc8b8d8, 0x5a4ab0, 0xf8f0ff, 0x3a2a5a}, {0xe0c890, 0xd08a20, 0xfff8e0, 0x5a3a10},
      {0xa8d0d0, 0x208a8a, 0xf0fafa, 0x1a4a4a}, {0xe8c8d0, 0xc84880, 0xfff0f4, 0x5a2040}};
  static const char* const kMarks[] = {"round", "heart", "star", "diamond", "club", "spade"};
  const FrontColours& c = kShops[frame % 6];
  const int w = p.width(), h = p.height();
  p.fill(rgb(c.wall));
  for (int x = 0; x < w; x += 8) p.fillRect(x, 0, 1, h, shade(rgb(c.wall), 92));
  p.fillRect(0, 0, w, h / 10, shade(rgb(c.wall), 70));
  // The sign board with its mark.
  const int signY = h / 8, signH = h / 5;
  p.fillRect(w / 4, signY, w / 2, signH, rgb(c.trim));
  p.strokeRect(w / 4, signY, w / 2, signH, shade(rgb(c.roof), 60));
  drawShape(p, kMarks[frame % 6], w / 2 - signH / 2 + 2, signY + 2, signH - 4, signH - 4, rgb(c.roof));
  // The awning, striped, with a scalloped edge.
  const int awnY = signY + signH + 3, awnH = h / 7;
  for (int y = awnY; y < awnY + awnH; ++y)
    for (int x = 0; x < w; ++x) p.set(x, y, (x / 6) % 2 == 0 ? rgb(c.roof) : rgb(0xf4f0e8));
  for (int x = 0; x < w; x += 6)
    p.fillEllipse(x, awnY + awnH - 2, 6, 4, (x / 6) % 2 == 0 ? rgb(c.roof) : rgb(0xf4f0e8));
  // Display windows and the door.
  const int winY = awnY + awnH + 4, doorW = std::max(8, w / 6);
  window(p, 4, winY, w / 2 - doorW / 2 - 8, h - winY - 6, shade(rgb(c.door), 130));
  window(p, w / 2 + doorW / 2 + 4, winY, w / 2 - doorW / 2 - 8, h - winY - 6, shade(rgb(c.door), 130));
  frontDoor(p, w / 2 - doorW / 2, winY, doorW, h - winY, rgb(c.door));
  p.fillRect(0, h - 2, w, 2, shade(rgb(c.wall), 55));
}

// The public buildings: stone with columns under a pediment (the town hall
// with its clock, the library), the hospital in white with its cross, the
// police station in blue with its star.
void civic(Pixmap& p, Rgba, int frame) {
  static const FrontColours kCivic[] = {{0xd8d0c0, 0x6a6a78, 0xf4f0e8, 0x6a4a2a},
                                        {0xc8b090, 0x6a3a2a, 0xf0e4d0, 0x4a2a1a},
                                        {0xf0f2f4, 0x8a9aa8, 0xffffff, 0x5a8ab0},
                                        {0x7890b8, 0x2a3450, 0xe8ecf4, 0x1a2440}};
  const int kind = frame % 4;
  const FrontColours& c = kCivic[kind];
  const int w = p.width(), h = p.height();
  const Rgba wall = rgb(c.wall), trim = rgb(c.trim);
  p.fill(wall);
  for (int y = 0; y < h; y += 6) p.fillRect(0, y, w, 1, shade(wall, 88));
  if (kind <= 1) {
    // A pediment over the top, columns down the front.
    roofBand(p, 0, h / 6, rgb(c.roof));
    p.fillPolygon({{w / 8, h / 3}, {w / 2, h / 10}, {w * 7 / 8, h / 3}}, trim);
    p.fillRect(w / 10, h / 3, w * 8 / 10, 3, trim);
    if (kind == 0) {
      p.fillEllipse(w / 2 - 7, h / 6 - 1, 14, 14, rgb(0xfaf6e0));
      p.strokeEllipse(w / 2 - 7, h / 6 - 1, 14, 14, rgb(0x3a3a3a));
      p.line(w / 2, h / 6 + 6, w / 2, h / 6 + 2, rgb(0x202020));
      p.line(w / 2, h / 6 + 6, w / 2 + 3, h / 6 + 6, rgb(0x202020));
    } else {
      p.fillRect(w / 2 - 6, h / 6 + 2, 12, 9, rgb(0x8a2a2a));
      p.fillRect(w / 2 - 5, h / 6 + 3, 5, 7, rgb(0xf4ecd8));
      p.fillRect(w / 2 + 1, h / 6 + 3, 4, 7, rgb(0xf4ecd8));
    }
    for (int i = 0; i < 6; ++i) {
      const int x = w / 8 + i * (w * 3 / 4 - 6) / 5;
      p.fillRect(x, h / 3 + 3, 6, h - h / 3 - 7, trim);
      p.fillRect(x + 1, h / 3 + 3, 2, h - h / 3 - 7, shade(trim, 88));
    }
    frontDoor(p, w / 2 - 10, h - h * 2 / 5, 20, h * 2 / 5 - 4, rgb(c.door));
    p.fillRect(0, h - 4, w, 4, shade(wall, 70));
    return;
  }
  // A flat roof with a sign mark over the door, and rows of windows.
  p.fillRect(0, 0, w, h / 8, rgb(c.roof));
  const int markS = h / 5;
  p.fillRect(w / 2 - markS / 2 - 2, h / 8 + 2, markS + 4, markS + 4, trim);
  if (kind == 2) {
    p.fillRect(w / 2 - markS / 2 + markS / 3, h / 8 + 4, markS / 3 + 1, markS, rgb(0xd82830));
    p.fillRect(w / 2 - markS / 2, h / 8 + 4 + markS / 3, markS, markS / 3 + 1, rgb(0xd82830));
  } else {
    drawShape(p, "star", w / 2 - markS / 2, h / 8 + 4, markS, markS, rgb(0xe8c040));
  }
  for (int row = 0; row < 2; ++row)
    for (int i = 0; i < 6; ++i) {
      if (i == 2 || i == 3) continue;
      window(p, w / 12 + i * w / 6 - 1, h / 2 - 6 + row * (h / 4), w / 10, h / 6, trim);
    }
  frontDoor(p, w / 2 - 10, h - h * 2 / 5, 20, h * 2 / 5 - 3, rgb(c.door));
  p.fillRect(0, h - 3, w, 3, shade(wall, 65));
}

// The church: its front in stone under a steep roof, a spire in the
// middle, a round window over the arched door and tall windows either side,
// with the churchyard's trees behind it.
void church(Pixmap& p, Rgba tint, int) {
  const int w = p.width(), h = p.height();
  treeline(p, rgb(0x3a6a3a), 11);
  const Rgba stoneC = shade(tint, 100), dark = shade(tint, 70), roofC = rgb(0x6a4a58), spireC = rgb(0x2a3448);
  const int eave = h * 2 / 5, cx = w / 2;
  p.fillPolygon({{w / 10, eave}, {w / 3, h / 4}, {w * 2 / 3, h / 4}, {w * 9 / 10, eave}}, roofC);
  p.fillRect(w / 10, eave, w * 8 / 10, h - eave, stoneC);
  for (int y = eave; y < h; y += 5) p.fillRect(w / 10, y, w * 8 / 10, 1, dark);
  // The tower and its spire.
  const int towerW = w / 6, towerTop = h * 3 / 10;
  p.fillRect(cx - towerW / 2, towerTop, towerW, h - towerTop, shade(stoneC, 108));
  p.fillPolygon({{cx - towerW / 3, towerTop + 1}, {cx, 2}, {cx + towerW / 3, towerTop + 1}}, spireC);
  p.line(cx, 2, cx + towerW / 3, towerTop + 1, shade(spireC, 160));
  p.fillRect(cx - 1, 0, 2, 4, rgb(0xe8d070));
  p.fillEllipse(cx - towerW / 4, towerTop + 4, towerW / 2, towerW / 2, rgb(0xc04858));
  p.strokeEllipse(cx - towerW / 4, towerTop + 4, towerW / 2, towerW / 2, rgb(0xe8d070));
  // The arched door.
  const int doorW = towerW / 2 + 2;
  p.fillEllipse(cx - doorW / 2, h - h / 3 - doorW / 2, doorW, doorW, rgb(0x5a3018));
  p.fillRect(cx - doorW / 2, h - h / 3, doorW, h / 3, rgb(0x5a3018));
  p.fillRect(cx, h - h / 3 - doorW / 2 + 2, 1, h / 3 + doorW / 2, rgb(0x3a1e10));
  // Tall windows down the nave.
  for (int i = 0; i < 4; ++i) {
    const int x =
        w / 10 + 8 + i * (w * 8 / 10 - towerW - 16) / 6 + (i >= 2 ? towerW + (w * 8 / 10 - towerW - 16) / 3 : 0);
    p.fillEllipse(x, eave + 6, 8, 8, rgb(0x4a6aa8));
    p.fillRect(x, eave + 10, 8, h / 4, rgb(0x4a6aa8));
    p.fillRect(x + 3, eave + 8, 2, h / 4, rgb(0xd8c070));
  }
  p.fillRect(w / 10, h - 3, w * 8 / 10, 3, shade(stoneC, 60));
}

// The school: a long brick building with a flat roof and rows of windows;
// frame 0 is its middle with the entrance under a clock and a flag, frame 1
// a wing.
void school(Pixmap& p, Rgba tint, int frame) {
  const int w = p.width(), h = p.height();
  const Rgba brick = rgb(0xb86848), trim = rgb(0xf0ece0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) p.set(x, y, y % 4 == 3 || (x + (y / 4 % 2) * 5) % 10 == 0 ? shade(brick, 78) : brick);
  p.fillRect(0, 0, w, h / 8, shade(tint, 80));
  p.fillRect(0, h / 8, w, 2, trim);
  const int winW = 14, winH = h / 5;
  for (int row = 0; row < 2; ++row)
    for (int x = 8; x + winW < w; x += 26) {
      if (frame == 0 && x + winW > w / 2 - 34 && x < w / 2 + 34) continue;
      window(p, x, h / 4 + row * (h / 3), winW, winH, trim);
    }
  if (frame == 0) {
    const int cx = w / 2;
    p.fillRect(cx - 30, h / 8 + 2, 60, h - h / 8 - 2, shade(tint, 100));
    p.fillRect(cx - 30, h / 8 + 2, 60, 3, trim);
    p.fillEllipse(cx - 9, h / 8 + 6, 18, 18, rgb(0xfaf8ec));
    p.strokeEllipse(cx - 9, h / 8 + 6, 18, 18, rgb(0x303030));
    p.line(cx, h / 8 + 15, cx, h / 8 + 9, rgb(0x202020));
    p.line(cx, h / 8 + 15, cx + 4, h / 8 + 15, rgb(0x202020));
    // The flagpole on the roof.
    p.fillRect(cx + 22, 0, 1, h / 8 + 2, rgb(0x606060));
    p.fillRect(cx + 23, 1, 8, 5, rgb(0xd83838));
    p.fillRect(cx - 26, h / 2 + 4, 52, 3, trim);
  }
  p.fillRect(0, h - 3, w, 3, shade(brick, 55));
}

// A gravestone: frame 0 rounded, 1 a cross, 2 a low slab, 3 a mossy stone.
void gravestone(Pixmap& p, Rgba tint, int frame) {
  const int w = p.width(), h = p.height();
  const Rgba stoneC = shade(tint, 110), dark = shade(tint, 60);
  switch (frame % 4) {
    case 0:
      p.fillEllipse(1, 0, w - 2, w - 2, stoneC);
      p.fillRect(1, w / 2, w - 2, h - w / 2 - 2, stoneC);
      p.fillRect(w / 4, h / 3, w / 2, 1, dark);
      p.fillRect(w / 4, h / 3 + 3, w / 2, 1, dark);
      break;
    case 1:
      p.fillRect(w / 2 - 2, 0, 4, h - 2, stoneC);
      p.fillRect(w / 6, h / 5, w * 2 / 3, 4, stoneC);
      break;
    case 2:
      p.fillRect(1, h / 3, w - 2, h * 2 / 3 - 2, stoneC);
      p.fillRect(w / 4, h / 2, w / 2, 1, dark);
      break;
    default:
      p.fillEllipse(0, h / 4, w, h * 3 / 4 - 1, stoneC);
      p.fillEllipse(w / 5, h / 4, w / 2, h / 4, rgb(0x5a8a3a));
      break;
  }
  p.fillRect(0, h - 2, w, 2, rgb(0x3a5a2a));
  p.outline(shade(tint, 35));
}

// A window in a back wall, its light on inside.
void backwindow(Pixmap& p, Rgba tint, int) {
  const int w = p.width(), h = p.height();
  p.fill(shade(tint, 60));
  p.fillRect(2, 2, w - 4, h - 4, rgb(0xf0d890));
  p.fillRect(2, 2, w - 4, h / 3, rgb(0xf8ecc0));
  p.fillRect(w / 2, 2, 1, h - 4, shade(tint, 60));
  p.fillRect(0, h - 3, w, 3, shade(tint, 120));
}

// A bench of slats on two legs, seen from the front.
void bench(Pixmap& p, Rgba tint, int) {
  const int w = p.width(), h = p.height();
  p.fillRect(0, h / 5, w, 3, tint);
  p.fillRect(0, h / 5 + 4, w, 3, tint);
  p.fillRect(0, h / 2 + 2, w, 4, shade(tint, 120));
  p.fillRect(2, h / 2 + 6, 3, h / 2 - 6, rgb(0x303038));
  p.fillRect(w - 5, h / 2 + 6, 3, h / 2 - 6, rgb(0x303038));
  p.outline(shade(tint, 40));
}

// A mailbox on its post.
void mailbox(Pixmap& p, Rgba, int) {
  const int w = p.width(), h = p.height();
  p.fillRect(w / 2 - 1, h / 3, 3, h - h / 3, rgb(0x5a3a20));
  p.fillEllipse(1, 0, w - 2, h / 3, rgb(0x3a68c0));
  p.fillRect(1, h / 6, w - 2, h / 6 + 1, rgb(0x3a68c0));
  p.fillRect(w - 4, 1, 2, h / 4, rgb(0xe03030));
  p.outline(rgb(0x1a2a40));
}

// A trash bin with its lid: frame 1 lies knocked over.
void bin(Pixmap& p, Rgba tint, int frame) {
  const int w = p.width(), h = p.height();
  if (frame % 2 == 0) {
    p.fillRect(2, h / 5, w - 4, h - h / 5, tint);
    for (int x = 4; x < w - 4; x += 4) p.fillRect(x, h / 4 + 2, 1, h - h / 4 - 4, shade(tint, 75));
    p.fillRect(0, h / 8, w, h / 8 + 1, shade(tint, 120));
  } else {
    p.fillRect(0, h / 2, w, h / 2 - 1, tint);
    p.fillEllipse(w - h / 2, h / 2, h / 2, h / 2 - 1, shade(tint, 70));
    p.fillRect(2, h - 3, 4, 2, rgb(0xe8e0c8));
  }
  p.outline(shade(tint, 40));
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

// The card castle and its prison. Kinds with a suit draw the four suits side
// by side in the frame, one to each quarter, since a room's tiles take a part
// of a sprite's first frame.
void suitsAcross(Pixmap& p, Rgba tint, void (*draw)(Pixmap&, Rgba, int)) {
  const int cell = std::max(1, p.width() / 4);
  for (int suit = 0; suit < 4; ++suit) {
    Pixmap one(cell, p.height());
    draw(one, tint, suit);
    p.paste(one, suit * cell, 0);
  }
}

void cardpillar(Pixmap& p, Rgba tint, int suit) {
  const int w = p.width(), h = p.height(), cap = std::max(4, h / 5);
  const Rgba card = mix(tint, rgb(0xf0f0f0), 75), gold = rgb(0xd8b048);
  p.fillRect(w / 6, cap, w * 2 / 3, h - cap, card);
  for (int x = w / 6 + 2; x < w * 5 / 6; x += 3) p.fillRect(x, cap, 1, h - cap, shade(card, 85));
  p.fillRect(0, 0, w, cap, gold);
  p.fillRect(0, cap - 1, w, 1, shade(gold, 60));
  drawShape(p, kSuitNames[suit], w / 2 - cap / 2 + 1, 1, cap - 2, cap - 2,
            redSuit(suit) ? rgb(0xc02030) : rgb(0x202038));
  p.fillRect(0, h - std::max(2, h / 12), w, std::max(2, h / 12), shade(tint, 80));
  p.outline(shade(tint, 35));
}

// A banner on a gold rod, cut in two tails, its suit on the cloth.
void banner(Pixmap& p, Rgba, int suit) {
  const int w = p.width(), h = p.height();
  const Rgba cloth = redSuit(suit) ? rgb(0xb82038) : rgb(0x282858), gold = rgb(0xd8b048);
  p.fillRect(2, 3, w - 4, h - 3, gold);
  p.fillRect(3, 3, w - 6, h - 4, cloth);
  p.fillPolygon({{w / 2, h - h / 6}, {3, h}, {w - 3, h}}, kClear);
  p.fillRect(0, 1, w, 2, gold);
  drawShape(p, kSuitNames[suit], w / 4, h / 4, w / 2, w / 2, redSuit(suit) ? rgb(0xf0f0f0) : gold);
  p.outline(rgb(0x181820));
}

// A rug with a gold border and its suit large in the middle.
void rug(Pixmap& p, Rgba, int suit) {
  const int w = p.width(), h = p.height(), inset = std::max(3, h / 10);
  const Rgba gold = rgb(0xd8b048), cloth = redSuit(suit) ? rgb(0x8a1830) : rgb(0x23234a);
  p.fill(gold);
  p.fillRect(2, 2, w - 4, h - 4, cloth);
  p.strokeRect(inset, inset, w - 2 * inset, h - 2 * inset, gold);
  const int size = h / 2;
  drawShape(p, kSuitNames[suit], (w - size) / 2, (h - size) / 2, size, size, gold);
}

// A suit carved in a round plaque of the wall's stone.
void relief(Pixmap& p, Rgba tint, int suit) {
  const int w = p.width(), h = p.height();
  p.fillEllipse(0, 0, w, h, mix(tint, rgb(0xd8d0c0), 70));
  p.fillEllipse(2, 2, w - 4, h - 4, mix(tint, rgb(0xd8d0c0), 55));
  drawShape(p, kSuitNames[suit], w / 4 + 1, h / 4 + 1, w / 2, h / 2, shade(tint, 150));
  drawShape(p, kSuitNames[suit], w / 4, h / 4, w / 2, h / 2, shade(tint, 60));
  p.outline(shade(tint, 40));
}

// The king's throne: a high gold back with a crest, a red seat.
void throne(Pixmap& p, Rgba, int) {
  const int w = p.width(), h = p.height();
  const Rgba gold = rgb(0xd8b048), red = rgb(0xa81830);
  p.fillRect(w / 6, h / 6, w * 2 / 3, h * 2 / 3, gold);
  p.fillRect(w / 6 + 2, h / 6 + 2, w * 2 / 3 - 4, h / 2 - 2, red);
  drawShape(p, "heart", w / 2 - w / 8, 0, w / 4, h / 5, gold);
  p.fillRect(0, h * 3 / 5, w, h / 6, gold);
  p.fillRect(2, h * 3 / 5 + 1, w - 4, h / 6 - 2, shade(red, 120));
  p.fillRect(w / 8, h * 3 / 4, std::max(2, w / 10), h / 4, shade(gold, 70));
  p.fillRect(w - w / 8 - std::max(2, w / 10), h * 3 / 4, std::max(2, w / 10), h / 4, shade(gold, 70));
  p.outline(rgb(0x281808));
}

// The throne's dais, seen from above: a red top with a gold edge and the
// steps down along its front.
void dais(Pixmap& p, Rgba tint, int) {
  const int w = p.width(), h = p.height(), step = std::max(2, h / 10);
  const Rgba gold = rgb(0xd8b048), stone = mix(tint, gold, 45);
  p.fill(stone);
  for (int s = 0; s < 2; ++s) p.fillRect(0, h - (s + 1) * step, w, 1, shade(stone, 60));
  p.fillRect(0, 0, w, h - 2 * step, gold);
  p.fillRect(3, 3, w - 6, h - 2 * step - 6, rgb(0xa01830));
  p.outline(shade(tint, 40));
}

// A drain in the floor: an iron grate over the dark.
void grate(Pixmap& p, Rgba, int) {
  const int w = p.width(), h = p.height();
  const Rgba iron = rgb(0x3a3a44), shine = rgb(0x6a6a78);
  p.fillRect(0, 0, w, h, iron);
  p.fillRect(2, 2, w - 4, h - 4, rgb(0x0c0c10));
  for (int x = 5; x < w - 3; x += 5) p.fillRect(x, 2, 2, h - 4, iron);
  p.fillRect(0, 0, w, 1, shine);
  p.fillRect(0, 0, 1, h, shine);
}

// Loose straw strewn on a cell's floor.
void straw(Pixmap& p, Rgba, int) {
  const int w = p.width(), h = p.height();
  static const uint32_t kStalks[] = {0xc8a848, 0xa88830, 0xe0c868};
  for (int i = 0; i < w; ++i) {
    const int x = static_cast<int>(artSpeckle(i, 1, 7) % static_cast<uint32_t>(w));
    const int y = h / 4 + static_cast<int>(artSpeckle(i, 2, 7) % static_cast<uint32_t>(std::max(1, h / 2)));
    const int lean = static_cast<int>(artSpeckle(i, 3, 7) % 7) - 3;
    p.line(x, y, x + lean, y + 3, rgb(kStalks[i % 3]));
  }
}

// Two chains hanging from the wall, a shackle at each end.
void chains(Pixmap& p, Rgba, int) {
  const int w = p.width(), h = p.height();
  const Rgba iron = rgb(0x5a5a68), dark = rgb(0x22222a);
  for (int c = 0; c < 2; ++c) {
    const int x = c == 0 ? w / 4 : w * 3 / 4, drop = h - 8 - c * h / 5;
    // Links face in turn and then sideways.
    for (int y = 0; y < drop; y += 4) {
      if ((y / 4) % 2)
        p.fillRect(x - 1, y, 3, 4, iron);
      else
        p.fillRect(x, y, 1, 4, iron);
    }
    p.strokeEllipse(x - 3, drop, 7, 6, iron);
  }
  p.outline(dark);
}

// A torch in an iron bracket; its flame flickers from frame to frame.
void torch(Pixmap& p, Rgba, int frame, Rgba outer, Rgba inner) {
  const int w = p.width(), h = p.height(), lean = (frame % 4 == 1) - (frame % 4 == 3);
  p.fillRect(w / 2 - 1, h / 3, 3, h / 2, rgb(0x5a3818));
  p.fillRect(w / 2 - 3, h * 4 / 5, 7, 2, rgb(0x2a2a34));
  p.fillRect(w / 2 - 3, h / 3, 7, 2, rgb(0x2a2a34));
  const int fh = h / 3 - (frame % 2);
  p.fillEllipse(w / 2 - w / 4 + lean, h / 3 - fh, w / 2, fh + 2, outer);
  p.fillEllipse(w / 2 - w / 8 + lean, h / 3 - fh / 2, w / 4, fh / 2 + 1, inner);
  p.outline(rgb(0x181820));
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
void floorRug(Pixmap& p, Rgba tint, int) {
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

void hallBench(Pixmap& p, Rgba tint, int) {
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
void wallWindow(Pixmap& p, Rgba tint, int) {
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
      {"tree", tree},
      {"bush", bush},
      {"boulder", boulder},
      {"lamppost", lamppost},
      {"fence", fence},
      {"bed", bed},
      {"table", table},
      {"desk", desk},
      {"locker", locker},
      {"shelf", shelf},
      {"pew", pew},
      {"pillar", pillar},
      {"flowers", flowers},
      {"tuft", tuft},
      {"suit", suit},
      {"house", sideBySide(4, house)},
      {"shopfront", sideBySide(6, shopfront)},
      {"civic", sideBySide(4, civic)},
      {"church", church},
      {"school", sideBySide(2, school)},
      {"gravestone", sideBySide(4, gravestone)},
      {"bench", bench},
      {"mailbox", mailbox},
      {"bin", sideBySide(2, bin)},
      {"backwindow", backwindow},
      {"tallgrass", tallgrass},
      {"flowerbed", flowerbed},
      {"stones", stones},
      {"trodden", trodden},
      {"awning", awning},
      {"crate", crate},
      // The card castle and its prison.
      {"cardpillar", [](Pixmap& p, Rgba t, int) { suitsAcross(p, t, cardpillar); }},
      {"banner", [](Pixmap& p, Rgba t, int) { suitsAcross(p, t, banner); }},
      {"relief", [](Pixmap& p, Rgba t, int) { suitsAcross(p, t, relief); }},
      {"rug", [](Pixmap& p, Rgba t, int) { suitsAcross(p, t, rug); }},
      {"throne", throne},
      {"dais", dais},
      {"chains", chains},
      {"grate", grate},
      {"straw", straw},
      {"torch", [](Pixmap& p, Rgba t, int f) { torch(p, t, f, rgb(0xf07820), rgb(0xffe070)); }},
      {"torch_white", [](Pixmap& p, Rgba t, int f) { torch(p, t, f, rgb(0xc8d8f0), rgb(0xffffff)); }},
      // The dark cliffs and the castle town.
      {"crack", crack},
      {"darkplant", darkplant},
      {"spire", spire},
      {"darkhouse", darkhouse},
      {"castlegate", castlegate},
      {"greatdoor", greatdoor},
      {"target", target},
      {"mosaic", mosaic},
      {"planter", planter},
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
      {"floorrug", floorRug},
      {"boxes", boxes},
      {"papers", papers},
      {"hallbench", hallBench},
      {"noticeboard", noticeboard},
      {"window", wallWindow},
      {"picture", picture},
      {"plant", plant},
      {"clock", clock},
      {"mirror", mirror},
      {"trophycase", trophycase},
      {"piano", piano},
      // The dark forest and its maze.
      {"treerow", treeRow},
      {"canopyup", canopyUp},
      {"treecolumn", treeColumn},
      {"forestpath", forestPath},
      {"mushrooms", mushrooms},
      {"fern", fern},
      {"longgrass", longGrass},
      {"roots", roots},
      {"log", fallenLog},
      {"stump", stump},
      {"undergrowth", undergrowth},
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
