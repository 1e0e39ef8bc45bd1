// Bullets, souls, items, props and effects: shapes with an outline.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/assets/art/art_roles.hpp"

namespace engine::art {

namespace {

constexpr Rgba kBulletFill = rgb(0xffffff);
constexpr Rgba kBulletShade = rgb(0xb8b8c8);
constexpr Rgba kSoulRed = rgb(0xff1010);

void heart(Pixmap& p, int x, int y, int w, int h, Rgba c) {
  const int r = std::max(1, w / 2);
  p.fillEllipse(x, y, r + 1, std::max(2, h / 2 + 1), c);
  p.fillEllipse(x + w - r - 1, y, r + 1, std::max(2, h / 2 + 1), c);
  p.fillPolygon({{x, y + h / 4 + 1}, {x + w, y + h / 4 + 1}, {x + w / 2, y + h}}, c);
}

void star(Pixmap& p, int x, int y, int w, int h, Rgba c) {
  std::vector<Point> pts;
  const double cx = x + w / 2.0, cy = y + h / 2.0;
  for (int i = 0; i < 10; ++i) {
    const double r = (i % 2 == 0) ? 1.0 : 0.45;
    const double a = -M_PI / 2 + i * M_PI / 5;
    pts.push_back({static_cast<int>(std::lround(cx + r * w / 2.0 * std::cos(a))),
                   static_cast<int>(std::lround(cy + r * h / 2.0 * std::sin(a)))});
  }
  p.fillPolygon(pts, c);
}

}  // namespace

void drawShape(Pixmap& p, const std::string& shape, int x, int y, int w, int h, Rgba fill) {
  const int cx = x + w / 2, cy = y + h / 2;
  if (shape == "diamond") {
    p.fillPolygon({{cx, y}, {x + w, cy}, {cx, y + h}, {x, cy}}, fill);
  } else if (shape == "heart") {
    heart(p, x, y, w, h, fill);
  } else if (shape == "spade") {
    // A heart upside down, on a stem.
    const int bodyH = h * 4 / 5;
    Pixmap body(w, bodyH);
    heart(body, 0, 0, w, bodyH, fill);
    for (int py = 0; py < bodyH; ++py)
      for (int px = 0; px < w; ++px)
        if (body.at(px, bodyH - 1 - py).a) p.set(x + px, y + py, fill);
    p.fillPolygon({{cx, y + bodyH / 2}, {cx + w / 4, y + h}, {cx - w / 4, y + h}}, fill);
  } else if (shape == "club") {
    // Three leaves round a middle, on a stem.
    const int r = std::max(2, w * 9 / 20);
    p.fillEllipse(cx - r / 2, y, r, r, fill);
    p.fillEllipse(x, y + h * 3 / 10, r, r, fill);
    p.fillEllipse(x + w - r, y + h * 3 / 10, r, r, fill);
    p.fillEllipse(cx - r / 2, y + h / 4, r, r * 3 / 4, fill);
    p.fillPolygon({{cx, cy}, {cx + w / 4, y + h}, {cx - w / 4, y + h}}, fill);
  } else if (shape == "star") {
    star(p, x, y, w, h, fill);
  } else if (shape == "shard") {
    p.fillPolygon({{x + w / 5, y}, {x + w, y + h * 2 / 3}, {x, y + h}}, fill);
  } else if (shape == "blade") {
    // A crescent: a disc with a bite out of it.
    p.fillEllipse(x, y, w, h, fill);
    for (int py = 0; py < h; ++py)
      for (int px = 0; px < w; ++px) {
        const double dx = (px + 0.5 - w * 0.7) / (w * 0.45), dy = (py + 0.5 - h * 0.5) / (h * 0.45);
        if (dx * dx + dy * dy <= 1.0) p.set(x + px, y + py, kClear);
      }
  } else if (shape == "chain") {
    const int t = std::max(1, std::min(w, h) / 5);
    for (int i = 0; i < t; ++i) p.strokeEllipse(x + i, y + i, w - 2 * i, h - 2 * i, fill);
  } else if (shape == "arrow") {
    p.fillRect(x, cy - std::max(1, h / 8), w * 2 / 3, std::max(2, h / 4), fill);
    p.fillPolygon({{x + w / 2, y}, {x + w, cy}, {x + w / 2, y + h}}, fill);
  } else if (shape == "spike") {
    p.fillPolygon({{cx, y}, {x + w, y + h}, {x, y + h}}, fill);
  } else {
    p.fillEllipse(x, y, w, h, fill);
  }
}

void drawBullet(Pixmap& p, const ArtEntry& e, int frame) {
  const int w = e.width, h = e.height;
  drawShape(p, e.shapeOf(frame), 1, 1, w - 2, h - 2, kBulletFill);
  // A shaded lower right edge gives it body; white stays white for tints.
  for (int y = h - 1; y >= 0; --y)
    for (int x = w - 1; x >= 0; --x)
      if (p.at(x, y).a && (!p.at(x + 1, y).a || !p.at(x, y + 1).a)) p.set(x, y, kBulletShade);
  p.outline(rgb(0x303040));
}

void drawSoul(Pixmap& p, const ArtEntry& e, int frame) {
  const int w = e.width, h = e.height;
  // Over a character-sized sprite the soul sits on the chest.
  int x = 0, y = 0, s = std::min(w, h);
  if (h > w * 3 / 2) {
    const FigureLayout l = layoutFigure(w, h);
    s = std::max(4, std::min(w, h / 3) * 2 / 3);
    x = l.centreX - s / 2;
    y = l.bodyTop + l.bodyH / 3 - s / 2;
  }
  const std::string shape = e.shapeOf(frame);
  const int in = s >= 8 ? 1 : 0;
  heart(p, x + in, y + in, s - 2 * in, s - 2 * in, kSoulRed);
  if (shape == "outline") {
    // Only the rim: clear everything but the heart's edge.
    Pixmap rim = p;
    for (int py = 0; py < h; ++py)
      for (int px = 0; px < w; ++px)
        if (p.at(px, py).a && p.at(px - 1, py).a && p.at(px + 1, py).a && p.at(px, py - 1).a && p.at(px, py + 1).a)
          rim.set(px, py, kClear);
    p = rim;
  } else if (shape == "broken") {
    p.line(x + s / 2, y + s / 4, x + s / 2 - s / 8, y + s / 2, kClear);
    p.line(x + s / 2 - s / 8, y + s / 2, x + s / 2 + s / 8, y + s * 3 / 4, kClear);
    p.line(x + s / 2 + s / 8, y + s * 3 / 4, x + s / 2, y + s, kClear);
  } else if (s >= 8) {
    p.fillRect(x + in + s / 5, y + in + s / 5, std::max(1, s / 8), std::max(1, s / 8), rgb(0xffa0a0));
  }
}

void drawItem(Pixmap& p, const ArtEntry& e, int frame) {
  const int w = e.width, h = e.height;
  const Rgba c = namedColour(e.name);
  p.fillEllipse(1, h / 6, w - 2, h - h / 6 - 1, c);
  p.fillRect(w / 3, 1, w / 3, std::max(1, h / 5), shade(c, 70));
  // A glint that moves round with the frame.
  const int gx = w / 4 + (frame % 3) * std::max(1, w / 8), gy = h / 3;
  p.fillRect(gx, gy, std::max(1, w / 8), std::max(1, h / 8), rgb(0xffffff));
  p.outline(shade(c, 35));
}

namespace {

// A save point: a four-pointed star that shines brighter and wider frame by
// frame, with a glow around it, so that it reads as something to touch.
void savePoint(Pixmap& p, int frame, int frames) {
  const int w = p.width(), h = p.height(), cx = w / 2, cy = h / 2;
  const int n = std::max(1, frames), k = frame % n;
  const int pulse = k <= n / 2 ? k : n - k;  // up and back down over the animation
  const Rgba glow = mix(rgb(0xfff070), rgb(0xffffff), 40 * pulse / std::max(1, n / 2));
  const int halo = std::max(2, std::min(w, h) / 2 - 1);
  p.fillEllipse(cx - halo, cy - halo, 2 * halo, 2 * halo, Rgba{255, 230, 120, 70});
  const int arm = std::max(2, halo - 2 + pulse % 2), waist = std::max(1, arm / 3);
  p.fillPolygon({{cx, cy - arm},
                 {cx + waist, cy - waist},
                 {cx + arm, cy},
                 {cx + waist, cy + waist},
                 {cx, cy + arm},
                 {cx - waist, cy + waist},
                 {cx - arm, cy},
                 {cx - waist, cy - waist}},
                glow);
  p.fillRect(cx - 1, cy - 1, 2, 2, rgb(0xffffff));
}

// A chest: a brown box with a lid, metal bands and a lock; the second
// frame stands open, its lid up and its dark inside showing.
void chest(Pixmap& p, int frame) {
  const int w = p.width(), h = p.height();
  const Rgba wood = rgb(0x9a5a24), band = rgb(0xe0c040);
  const bool open = frame % 2 == 1;
  const int lidH = std::max(2, h / 3), top = h / 4;
  p.fillRect(1, top + lidH, w - 2, h - top - lidH - 1, wood);
  if (open) {
    p.fillRect(1, 1, w - 2, lidH, shade(wood, 120));
    p.fillRect(2, top + lidH, w - 4, 2, rgb(0x201008));
  } else {
    p.fillRect(1, top, w - 2, lidH, shade(wood, 120));
    p.fillRect(w / 2 - 2, top + lidH - 2, 4, 4, band);
  }
  p.fillRect(3, top + lidH, 2, h - top - lidH - 1, band);
  p.fillRect(w - 5, top + lidH, 2, h - top - lidH - 1, band);
  p.outline(rgb(0x302010));
}

// A sign: a pale board with lines of writing on a post.
void sign(Pixmap& p) {
  const int w = p.width(), h = p.height();
  const int boardH = std::max(4, h * 3 / 5);
  p.fillRect(w / 2 - 1, boardH, 3, h - boardH, rgb(0x6a4020));
  p.fillRect(1, 1, w - 2, boardH - 1, rgb(0xd8b070));
  for (int y = 4; y + 1 < boardH - 2; y += 3) p.fillRect(4, y, w - 8, 1, rgb(0x604020));
  p.outline(rgb(0x302010));
}

}  // namespace

void drawProp(Pixmap& p, const ArtEntry& e, const ArtPalette& palette, int frame) {
  if (drawScenery(p, e, palette, frame) || drawThing(p, e, palette, frame)) return;
  const std::string kind = e.shapeOf(frame);
  if (kind == "savepoint") return savePoint(p, frame, e.frames);
  if (kind == "chest") return chest(p, frame);
  if (kind == "sign") return sign(p);
  const int w = e.width, h = e.height;
  const Rgba c = namedColour(e.name);
  // A block seen from above and in front: its top lighter than its face.
  const int topH = std::max(1, h / 4);
  p.fillRect(1, 1, w - 2, h - 2, c);
  p.fillRect(1, 1, w - 2, topH, shade(c, 130));
  p.fillRect(1, topH + 1, w - 2, 1, shade(c, 70));
  // A band that moves down with the frame, so animations show.
  if (e.frames > 1 && h > 6) {
    const int band = topH + 2 + (frame * std::max(1, (h - topH - 4) / e.frames)) % std::max(1, h - topH - 3);
    p.fillRect(2, band, w - 4, 1, shade(c, 115));
  }
  p.strokeRect(0, 0, w, h, shade(c, 40));
}

void drawEffect(Pixmap& p, const ArtEntry& e, int frame) {
  const int w = e.width, h = e.height;
  const Rgba c = mix(namedColour(e.name), rgb(0xffffff), 60);
  // A sparkle that grows over the animation.
  const int n = std::max(1, e.frames);
  const int rx = std::max(1, (w / 2 - 1) * (frame % n + 1) / n), ry = std::max(1, (h / 2 - 1) * (frame % n + 1) / n);
  const int cx = w / 2, cy = h / 2;
  p.line(cx - rx, cy, cx + rx, cy, c);
  p.line(cx, cy - ry, cx, cy + ry, c);
  p.line(cx - rx / 2, cy - ry / 2, cx + rx / 2, cy + ry / 2, c);
  p.line(cx - rx / 2, cy + ry / 2, cx + rx / 2, cy - ry / 2, c);
  p.fillEllipse(cx - std::max(1, rx / 3), cy - std::max(1, ry / 3), std::max(2, 2 * rx / 3), std::max(2, 2 * ry / 3),
                rgb(0xffffff));
}

}  // namespace engine::art
