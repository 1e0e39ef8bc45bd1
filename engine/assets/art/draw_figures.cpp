// Characters and portraits: figures in each character's own colours.
#include <algorithm>
#include <string>

#include "engine/assets/art/art_roles.hpp"

namespace engine::art {

namespace {

constexpr Rgba kEye = rgb(0x181018);
constexpr Rgba kWhiteOfEye = rgb(0xffffff);

// The walk cycle: the two legs' lift and the body's bob of each of the four
// phases. Phase 0 stands, 1 and 3 step with one leg or the other, 2 passes
// with the arms out, so every frame of a four-frame walk differs.
struct Pose {
  int stride;  // +1: the left (or front) leg forward, -1 the other
  int bob;     // pixels the upper body rises
  int armsOut;
};
constexpr Pose kWalk[4] = {{0, 0, 0}, {1, 1, 0}, {0, 0, 1}, {-1, 1, 0}};

void drawHead(Pixmap& p, const FigureLayout& l, int top, Facing facing, const CharacterColours& c) {
  const int x = l.centreX - l.headW / 2;
  const int u = l.unit;
  // The hair is the whole head; the face is the skin laid over its front.
  p.fillEllipse(x, top, l.headW, l.headH, c.hair);
  const int faceTop = top + l.headH * 35 / 100;
  const int faceH = l.headH - l.headH * 35 / 100;
  const int eyeY = top + l.headH * 55 / 100;
  switch (facing) {
    case Facing::Up: break;  // the back of the head
    case Facing::Down: {
      p.fillEllipse(x + 1, faceTop, l.headW - 2, faceH, c.skin);
      const int dx = std::max(1, l.headW / 4);
      p.fillRect(l.centreX - dx - u, eyeY, u, u + 1, kEye);
      p.fillRect(l.centreX + dx - (l.headW % 2 == 0 ? 1 : 0), eyeY, u, u + 1, kEye);
      break;
    }
    case Facing::Left:
    case Facing::Right: {
      const int faceW = l.headW * 70 / 100;
      const bool left = facing == Facing::Left;
      const int fx = left ? x : x + l.headW - faceW;
      p.fillEllipse(fx, faceTop, faceW, faceH, c.skin);
      const int ex = left ? x + l.headW / 5 : x + l.headW - l.headW / 5 - u;
      p.fillRect(ex, eyeY, u, u + 1, kEye);
      // The nose sticks out of the outline a little, so the side is obvious.
      p.fillRect(left ? x - 1 : x + l.headW, eyeY + u + 1, 1, u, c.skin);
      break;
    }
  }
}

void drawBody(Pixmap& p, const FigureLayout& l, int top, const Pose& pose, Facing facing, const CharacterColours& c,
              bool darkWorld) {
  const int x = l.centreX - l.bodyW / 2;
  p.fillRect(x, top, l.bodyW, l.bodyH, c.body);
  // Light from the top left.
  p.fillRect(x, top, l.bodyW, 1, shade(c.body, 125));
  p.fillRect(x + l.bodyW - 1, top + 1, 1, l.bodyH - 1, shade(c.body, 80));
  // The dark world's outfit: a belt and a collar in the hair's colour.
  if (darkWorld) {
    p.fillRect(x, top + l.bodyH * 2 / 3, l.bodyW, std::max(1, l.unit), c.hair);
    p.fillRect(l.centreX - l.bodyW / 4, top, l.bodyW / 2, std::max(1, l.unit), c.hair);
  }
  const int armW = std::max(1, l.bodyW / 6);
  const int armH = l.bodyH * 80 / 100;
  const Rgba sleeve = shade(c.body, 85);
  if (facing == Facing::Left || facing == Facing::Right) {
    // One arm in front, swinging against the front leg.
    const int swing = pose.stride * std::max(1, l.bodyW / 6) * (facing == Facing::Left ? -1 : 1);
    const int ax = l.centreX - armW / 2 + swing;
    p.fillRect(ax, top + 1, armW, armH, sleeve);
    p.fillRect(ax, top + 1 + armH, armW, std::max(1, l.unit), c.skin);
    return;
  }
  const int lift = pose.stride;  // the arm opposite the stepping leg swings up
  const int out = pose.armsOut;
  const int lx = x - armW - out, rx = x + l.bodyW + out;
  p.fillRect(lx, top + 1 + std::max(0, -lift), armW, armH, sleeve);
  p.fillRect(rx, top + 1 + std::max(0, lift), armW, armH, sleeve);
  p.fillRect(lx, top + 1 + std::max(0, -lift) + armH, armW, std::max(1, l.unit), c.skin);
  p.fillRect(rx, top + 1 + std::max(0, lift) + armH, armW, std::max(1, l.unit), c.skin);
}

void drawLegs(Pixmap& p, const FigureLayout& l, const Pose& pose, Facing facing, const CharacterColours& c) {
  const Rgba trousers = shade(c.body, 50);
  const Rgba shoe = shade(c.hair, 60);
  const int legW = std::max(2, l.bodyW / 3);
  const int shoeH = std::max(1, l.legsH / 5);
  auto leg = [&](int x, int lift) {
    const int h = l.legsH - lift;
    p.fillRect(x, l.legsTop, legW, h - shoeH, trousers);
    p.fillRect(x, l.legsTop + h - shoeH, legW, shoeH, shoe);
  };
  if (facing == Facing::Left || facing == Facing::Right) {
    // Seen from the side the legs overlap; a step spreads them apart.
    const int spread = pose.stride * std::max(1, legW / 2 + 1);
    leg(l.centreX - legW / 2 - spread, 0);
    leg(l.centreX - legW / 2 + spread, pose.stride != 0 ? 1 : 0);
    return;
  }
  const int gap = std::max(0, l.bodyW / 2 - legW - 1);
  const int lift = std::max(1, l.legsH / 6);
  leg(l.centreX - gap / 2 - legW, pose.stride > 0 ? lift : 0);
  leg(l.centreX + (gap + 1) / 2, pose.stride < 0 ? lift : 0);
}

// The figure's mouth on a portrait: 0 smile, 1 flat, 2 open, 3 frown.
void drawMouth(Pixmap& p, int cx, int y, int w, int kind, int u) {
  const Rgba m = rgb(0x602020);
  switch (kind) {
    case 0:
      p.fillRect(cx - w / 2 + u, y + u, w - 2 * u, u, m);
      p.fillRect(cx - w / 2, y, u, u, m);
      p.fillRect(cx + w / 2 - u, y, u, u, m);
      break;
    case 1: p.fillRect(cx - w / 2, y, w, u, m); break;
    case 2: p.fillEllipse(cx - w / 3, y - u, w * 2 / 3, 3 * u, m); break;
    default:
      p.fillRect(cx - w / 2 + u, y, w - 2 * u, u, m);
      p.fillRect(cx - w / 2, y + u, u, u, m);
      p.fillRect(cx + w / 2 - u, y + u, u, u, m);
      break;
  }
}

// Eyes of a portrait: 0 open, 1 closed, 2 wide, 3 cross (brows down inwards),
// 4 sad (brows down outwards).
void drawEye(Pixmap& p, int x, int y, int kind, bool leftEye, int u) {
  switch (kind) {
    case 0: p.fillRect(x, y, 2 * u, 3 * u, kEye); break;
    case 1: p.fillRect(x - u, y + u, 4 * u, u, kEye); break;
    case 2:
      p.fillRect(x - u, y - u, 4 * u, 4 * u, kWhiteOfEye);
      p.fillRect(x, y, 2 * u, 2 * u, kEye);
      break;
    default: {
      p.fillRect(x, y + u, 2 * u, 2 * u, kEye);
      const bool downInwards = kind == 3;
      const int inner = leftEye ? x + 2 * u : x - u;
      const int outer = leftEye ? x - u : x + 2 * u;
      p.fillRect(downInwards ? inner : outer, y - u, u, u, kEye);
      p.fillRect(x, y - 2 * u, 2 * u, u, kEye);
      break;
    }
  }
}

}  // namespace

FigureLayout layoutFigure(int w, int h) {
  FigureLayout l;
  l.unit = std::max(1, h / 40);
  l.centreX = w / 2;
  // A pixel of room for the outline on every side.
  const int inner = std::max(4, h - 2);
  l.headH = std::max(3, inner * 32 / 100);
  l.headW = std::clamp(l.headH + 1, 3, std::max(3, w - 2));
  l.bodyH = std::max(2, inner * 36 / 100);
  l.bodyW = std::clamp(l.headW + 1, 2, std::max(2, w - 2 - 2 * std::max(1, w / 10)));
  l.headTop = 1;
  l.bodyTop = l.headTop + l.headH - 1;
  l.legsTop = l.bodyTop + l.bodyH;
  l.legsH = std::max(1, h - 1 - l.legsTop);
  return l;
}

void drawCharacter(Pixmap& p, const ArtEntry& e, const ArtPalette& palette, int frame) {
  const CharacterColours c = palette.coloursOf(e.who);
  const FigureLayout l = layoutFigure(e.width, e.height);
  const Pose& pose = kWalk[frame % 4];
  const int bob = e.height >= 20 ? pose.bob : 0;
  drawLegs(p, l, pose, e.facing, c);
  drawBody(p, l, l.bodyTop - bob, pose, e.facing, c, e.world == "dark");
  drawHead(p, l, l.headTop - bob + 1, e.facing, c);
  // A figure of a kind (the enemies of one suit) wears its shape on its
  // chest, so that kinds tell apart at a glance beside their colours.
  const std::string emblem = e.shapeOf(frame);
  if (!emblem.empty() && emblem != "solid") {
    const int s = std::max(3, std::min(l.bodyW - 2, l.bodyH - 2));
    const bool red = emblem == "heart" || emblem == "diamond";
    drawShape(p, emblem, l.centreX - s / 2, l.bodyTop - bob + (l.bodyH - s) / 2, s, s,
              red ? rgb(0xe02020) : rgb(0xf0f0f0));
  }
  p.outline(shade(c.body, 30));
}

void drawPortrait(Pixmap& p, const ArtEntry& e, const ArtPalette& palette, int frame) {
  const CharacterColours c = palette.coloursOf(e.who);
  const int w = e.width, h = e.height;
  const int u = std::max(1, std::min(w, h) / 24);
  const int expression = e.expression >= 0 ? e.expression : frame;
  const bool mouthOpen = e.expression >= 0 && frame % 2 == 1;
  // Shoulders along the bottom; a wide, low sprite is the shoulders alone.
  const bool faceToo = h * 4 >= w * 3;
  const int shouldersTop = faceToo ? h * 74 / 100 : h / 4;
  p.fillEllipse(w * 12 / 100, shouldersTop, w * 76 / 100, (h - shouldersTop) * 2, c.body);
  if (faceToo) {
    const int hx = w * 22 / 100, hy = h * 8 / 100, hw = w * 56 / 100, hh = h * 68 / 100;
    p.fillEllipse(hx, hy, hw, hh, c.hair);
    p.fillEllipse(hx + 2 * u, hy + hh * 28 / 100, hw - 4 * u, hh * 70 / 100, c.skin);
    const int eyeY = hy + hh * 52 / 100;
    const int cx = w / 2;
    drawEye(p, cx - hw / 4 - u, eyeY, expression % 5, true, u);
    drawEye(p, cx + hw / 4 - u, eyeY, expression % 5, false, u);
    // Five eyes by three shut mouths tell fifteen expressions apart by face
    // alone, the open mouth being kept for speech.
    constexpr int kShutMouths[] = {0, 1, 3};
    const int mouthKind = mouthOpen ? 2 : kShutMouths[(expression / 5) % 3];
    drawMouth(p, cx, hy + hh * 80 / 100, hw / 3, mouthKind, u);
  }
  p.outline(shade(c.body, 30));
}

}  // namespace engine::art
