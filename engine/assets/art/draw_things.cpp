// Props that must read as what they are at a glance: eyes that open, floor
// switches, marks with lit pips, broken glass, paper, a car seen from each
// side, a wagon, and a picture of two figures falling.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/art/art_roles.hpp"

namespace engine::art {

namespace {

// kInk edges eyes, switches, tablets, cars and wagons, kLit fills both lit pips and a car's lamps,
// and kTyre serves cars and wagons alike, so a change here shows in several props.
constexpr Rgba kInk = rgb(0x141018);
constexpr Rgba kWhite = rgb(0xffffff);
constexpr Rgba kStone = rgb(0x6c6478);
constexpr Rgba kLit = rgb(0xffe040);
constexpr Rgba kGlass = rgb(0xc8f0ff);
constexpr Rgba kTyre = rgb(0x202024);
constexpr Rgba kWagonRed = rgb(0xd02828);

// An almond between two arcs: the eye's outline in the box.
void almond(Pixmap& p, int x, int y, int w, int h, Rgba c) {
  // The top arc runs left to right and the bottom arc back again, so the points make one closed
  // loop. The factor 4 * i * (8 - i) is 0 at both corners and 64 at i = 4, where the bulge reaches
  // the full h / 2; with h / 2 = 4, i = 2 gives 4 * 48 / 64 = 3.
  std::vector<Point> pts;
  for (int i = 0; i <= 8; ++i) pts.push_back({x + w * i / 8, y + h / 2 - (h / 2) * (4 * i * (8 - i)) / 64});
  for (int i = 8; i >= 0; --i) pts.push_back({x + w * i / 8, y + h / 2 + (h / 2) * (4 * i * (8 - i)) / 64});
  p.fillPolygon(pts, c);
}

void eye(Pixmap& p, int w, int h, bool open) {
  const int ex = 2, ey = h / 4, ew = w - 4, eh = h / 2;
  if (open) {
    almond(p, ex, ey, ew, eh, kWhite);
    // Iris and pupil are sized from the eye's height: for h = 16, eh is 8, the iris 6 and the
    // pupil 3. The minimums keep both visible in small frames.
    const int iris = std::max(4, eh * 4 / 5);
    p.fillEllipse(w / 2 - iris / 2, h / 2 - iris / 2, iris, iris, rgb(0xa02030));
    const int pupil = std::max(2, iris / 2);
    p.fillEllipse(w / 2 - pupil / 2, h / 2 - pupil / 2, pupil, pupil, kInk);
    p.set(w / 2 + pupil / 2, h / 2 - pupil / 2, kWhite);
    p.outline(kInk);
    return;
  }
  // Shut: the lid's curve, with three lashes hanging from it.
  for (int x = ex; x < ex + ew; ++x) {
    const int t = (x - ex) * 64 / ew;  // 0 to 63 along the lid
    // A parabola again, as in almond: t * (64 - t) peaks at 1024 for t = 32, so the lid sags by eh
    // / 3 in the middle and not at all at its ends.
    const int y = h / 2 + (eh / 3) * t * (64 - t) / 1024;
    p.set(x, y, kInk);
    p.set(x, y + 1, kInk);
  }
  // The lashes stand at a quarter, half and three quarters of the lid. The + 2 starts them just
  // below the two-pixel lid, and i - 2 leans them by -1, 0 and 1 so that they fan out.
  for (int i = 1; i <= 3; ++i) {
    const int x = ex + ew * i / 4, t = ew * i / 4 * 64 / ew;
    const int y = h / 2 + (eh / 3) * t * (64 - t) / 1024 + 2;
    p.line(x, y, x + (i - 2), y + std::max(2, h / 10), kInk);
  }
}

// A round button on a square plate, seen from above.
void floorSwitch(Pixmap& p, int w, int h) {
  p.fillRect(1, h / 4, w - 2, h * 3 / 4 - 1, kStone);
  p.fillRect(1, h / 4, w - 2, 1, shade(kStone, 140));
  p.strokeRect(0, h / 4 - 1, w, h * 3 / 4 + 1, kInk);
  const int b = std::max(4, w / 2);
  // The dark ellipse sits two pixels lower than the bright one and must be drawn first; the part
  // left uncovered at the bottom reads as the button's side.
  p.fillEllipse(w / 2 - b / 2, h / 2 - b / 2 + 1, b, b, shade(rgb(0xd03030), 60));
  p.fillEllipse(w / 2 - b / 2, h / 2 - b / 2 - 1, b, b, rgb(0xe04040));
  p.set(w / 2 - b / 4, h / 2 - b / 4, shade(rgb(0xe04040), 160));
}

// A stone tablet with a row of pips, lit where the pattern says 1.
void pips(Pixmap& p, int w, int h, const std::string& pattern) {
  p.fillRect(1, h / 4, w - 2, h / 2, kStone);
  p.strokeRect(0, h / 4 - 1, w, h / 2 + 2, kInk);
  // At least 1, so that the division below holds for an empty pattern too. With w = h = 32 and
  // "101", slot is 28 / 3 = 9, d is 7, and the pips centre on x = 6, 15 and 24 with two pixels
  // between them.
  const int n = std::max<int>(1, static_cast<int>(pattern.size()));
  const int slot = (w - 4) / n, d = std::max(3, std::min(slot - 2, h / 2 - 4));
  for (int i = 0; i < n; ++i) {
    const int cx = 2 + slot * i + slot / 2;
    if (pattern[static_cast<std::size_t>(i)] == '1') {
      p.fillEllipse(cx - d / 2, h / 2 - d / 2, d, d, kLit);
    } else {
      p.strokeEllipse(cx - d / 2, h / 2 - d / 2, d, d, kInk);
    }
  }
}

void shards(Pixmap& p, int w, int h) {
  const std::vector<std::vector<Point>> pieces = {
      {{w / 10, h / 5}, {w * 4 / 10, h / 10}, {w / 4, h * 4 / 10}},
      {{w * 6 / 10, h / 5}, {w * 9 / 10, h * 3 / 10}, {w * 7 / 10, h / 2}},
      {{w / 5, h * 6 / 10}, {w / 2, h / 2}, {w * 4 / 10, h * 9 / 10}},
      {{w * 6 / 10, h * 7 / 10}, {w * 9 / 10, h * 6 / 10}, {w * 8 / 10, h * 9 / 10}},
  };
  for (const auto& piece : pieces) {
    p.fillPolygon(piece, kGlass);
    // The first two points of each piece are its upper edge, which catches the light, so their
    // order in the table above matters.
    p.line(piece[0].x, piece[0].y, piece[1].x, piece[1].y, kWhite);
  }
}

void paper(Pixmap& p, int w, int h) {
  const int pw = std::max(4, w * 7 / 10), ph = std::max(4, h * 8 / 10);
  const int x = (w - pw) / 2, y = (h - ph) / 2;
  p.fillRect(x, y, pw, ph, kWhite);
  for (int ly = y + 3; ly < y + ph - 2; ly += 3) p.fillRect(x + 2, ly, pw - 4, 1, rgb(0xa0a0b0));
  p.strokeRect(x, y, pw, ph, rgb(0x606070));
}

void wheel(Pixmap& p, int cx, int cy, int r, int frame) {
  p.fillEllipse(cx - r, cy - r, 2 * r, 2 * r, kTyre);
  const int s = std::max(1, r / 2);
  // The spoke turns with the frame, so a moving car's wheels roll.
  if (frame % 2 == 0)
    p.line(cx - s, cy, cx + s, cy, rgb(0x909098));
  else
    p.line(cx, cy - s, cx, cy + s, rgb(0x909098));
}

void car(Pixmap& p, int w, int h, Facing facing, Rgba body, int frame) {
  const Rgba glass = rgb(0x9cd0f0), dark = shade(body, 60);
  if (facing == Facing::Left || facing == Facing::Right) {
    const int r = std::max(2, h / 6);
    p.fillRect(1, h / 2 - 2, w - 2, h / 3, body);
    p.fillRect(w / 4, h / 5, w / 2, h / 3, body);
    p.fillRect(w / 4 + 2, h / 5 + 2, w / 4 - 3, h / 3 - 4, glass);
    p.fillRect(w / 2 + 1, h / 5 + 2, w / 4 - 3, h / 3 - 4, glass);
    p.fillRect(1, h / 2 + h / 3 - 3, w - 2, 1, dark);
    const bool right = facing == Facing::Right;
    p.fillRect(right ? w - 4 : 1, h / 2, 3, 3, kLit);
    wheel(p, w / 4, h * 5 / 6 - 1, r, frame);
    wheel(p, w * 3 / 4, h * 5 / 6 - 1, r, frame);
  } else {
    const int r = std::max(2, w / 10);
    p.fillRect(w / 6, h / 8, w * 2 / 3, h * 3 / 4, body);
    p.fillRect(w / 6 + 3, h / 8 + 3, w * 2 / 3 - 6, h / 4, glass);
    p.fillRect(w / 6, h * 5 / 8, w * 2 / 3, 1, dark);
    // Seen from the front the lamps are headlights; otherwise the same spots turn red as tail
    // lights.
    const Rgba lamp = facing == Facing::Down ? kLit : rgb(0xe03030);
    p.fillRect(w / 6 + 2, h * 5 / 8 + 2, 4, 3, lamp);
    p.fillRect(w * 5 / 6 - 6, h * 5 / 8 + 2, 4, 3, lamp);
    p.fillRect(w / 6 - r, h * 3 / 4, r, h / 6, kTyre);
    p.fillRect(w * 5 / 6, h * 3 / 4, r, h / 6, kTyre);
  }
  p.outline(kInk);
}

void wagon(Pixmap& p, int w, int h) {
  p.fillRect(1, h / 3, w * 3 / 4, h / 3, kWagonRed);
  p.fillRect(1, h / 3, w * 3 / 4, 1, shade(kWagonRed, 140));
  const int r = std::max(1, h / 6);
  p.fillEllipse(2, h * 2 / 3 - 1, 2 * r + 1, 2 * r + 1, kTyre);
  p.fillEllipse(w * 3 / 4 - 2 * r - 1, h * 2 / 3 - 1, 2 * r + 1, 2 * r + 1, kTyre);
  p.line(w * 3 / 4, h / 2, w - 1, h / 5, rgb(0x505058));  // the handle
  p.outline(kInk);
}

// Two figures tumbling with the streaks of their fall above them, each in
// its character's colours (`who` names both: "a|b").
void fallingPair(Pixmap& p, const ArtEntry& e, const ArtPalette& palette) {
  // The added "|" flushes the last name, and empty parts are dropped, so "a||b" gives a and b.
  // Missing names are made from the entry's own name and a number; names beyond the second are not
  // drawn.
  std::vector<std::string> names;
  std::string cur;
  for (char c : e.who + "|") {
    if (c == '|') {
      if (!cur.empty()) names.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  while (names.size() < 2) names.push_back(e.name + std::to_string(names.size()));
  const int fw = std::max(6, e.width * 2 / 5), fh = std::max(10, e.height * 3 / 5);
  const int places[2][2] = {{e.width / 10, e.height / 3}, {e.width / 2, e.height / 5}};
  for (int i = 0; i < 2; ++i) {
    ArtEntry figure;
    figure.name = e.name + "_" + names[static_cast<std::size_t>(i)];
    figure.role = Role::Character;
    figure.who = names[static_cast<std::size_t>(i)];
    figure.width = fw;
    figure.height = fh;
    figure.frames = 4;
    // Each figure gets a pixmap of its own, and only pixels with some alpha are copied from it, so
    // its clear corners do not wipe out the streaks or the other figure.
    Pixmap f(fw, fh);
    drawCharacter(f, figure, palette, 2);  // arms out
    const int x = places[i][0], y = places[i][1];
    for (int s = 0; s < 3; ++s)
      p.line(x + fw / 4 + s * fw / 4, y - 1, x + fw / 4 + s * fw / 4, std::max(0, y - fh / 3), kWhite);
    for (int py = 0; py < fh; ++py)
      for (int px = 0; px < fw; ++px)
        if (f.at(px, py).a) p.set(x + px, y + py, f.at(px, py));
  }
}

}  // namespace

// Picks the drawer by the entry's shape for this frame. An unknown shape returns false with
// nothing drawn, which leaves the caller free to draw something else; a bare "pips" with no
// pattern after it counts as unknown.
bool drawThing(Pixmap& p, const ArtEntry& e, const ArtPalette& palette, int frame) {
  const std::string kind = e.shapeOf(frame);
  const int w = e.width, h = e.height;
  if (kind == "eye" || kind == "eyeshut")
    eye(p, w, h, kind == "eye");
  else if (kind == "switch")
    floorSwitch(p, w, h);
  else if (kind.rfind("pips", 0) == 0 && kind.size() > 4)
    pips(p, w, h, kind.substr(4));
  else if (kind == "shards")
    shards(p, w, h);
  else if (kind == "paper")
    paper(p, w, h);
  else if (kind == "car")
    car(p, w, h, e.facing, palette.coloursOf(e.who.empty() ? e.name : e.who).body, frame);
  else if (kind == "wagon")
    wagon(p, w, h);
  else if (kind == "fallingpair")
    fallingPair(p, e, palette);
  else
    return false;
  return true;
}

}  // namespace engine::art
