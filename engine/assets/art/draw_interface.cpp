// Box edges and corners, borders, speech bubbles, buttons, digits and words.
#include <algorithm>
#include <array>
#include <string>

#include "engine/assets/art/art_draw.hpp"
#include "engine/assets/art/art_roles.hpp"
#include "engine/assets/art/pixel_font.hpp"

namespace engine::art {

namespace {

constexpr Rgba kWhite = rgb(0xffffff);
constexpr Rgba kBlack = rgb(0x000000);
constexpr Rgba kGrey = rgb(0x8080a0);
constexpr Rgba kButton = rgb(0x303848);
constexpr Rgba kButtonPressed = rgb(0x5868b0);
constexpr Rgba kButtonRim = rgb(0xc8c8d8);
constexpr Rgba kLabel = rgb(0xff9020);
constexpr Rgba kLabelLit = rgb(0xffff40);
constexpr int kPlateHeight = 12;
// The corner jewel's colours, one per frame.
constexpr Rgba kJewels[] = {rgb(0xff4848), rgb(0xffd040), rgb(0x40e080), rgb(0x40a0ff)};

// A box edge across its thickness t: a white rim, a dark gap, a thin grey
// line, and black on to where the box's own black fill begins (a little
// over half way in); the inner part is clear, so that the edge never covers
// the first line of what the box holds.
Rgba edgeAt(int d, int t) {
  const int k = d * 16 / std::max(1, t);
  if (k == 0) return kClear;
  if (k <= 3) return kWhite;
  if (k == 5) return kGrey;
  if (k >= 10) return kClear;
  return kBlack;
}

void edge(Pixmap& p, bool across) {
  // `across`: the edge runs left to right (a top edge), its thickness down.
  const int t = across ? p.height() : p.width();
  for (int y = 0; y < p.height(); ++y)
    for (int x = 0; x < p.width(); ++x) p.set(x, y, edgeAt(across ? y : x, t));
}

void corner(Pixmap& p, int frame) {
  const int w = p.width(), h = p.height();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) p.set(x, y, edgeAt(std::min(x, y), std::min(w, h)));
  const int s = std::max(2, std::min(w, h) / 4);
  const Rgba jewel = kJewels[static_cast<size_t>(frame) % std::size(kJewels)];
  p.fillPolygon({{s, 0}, {2 * s, s}, {s, 2 * s}, {0, s}}, jewel);
}

void border(Pixmap& p, const ArtEntry& e, const ArtPalette& palette) {
  const int w = e.width, h = e.height;
  const std::array<int, 4> in = e.inner.value_or(std::array<int, 4>{w / 6, h / 18, w * 2 / 3, h * 8 / 9});
  const bool known = palette.worlds.count(e.world) != 0;
  const Rgba base = known ? shade(palette.worldOf(e.world).wall, 45) : rgb(0x202028);
  const Rgba lines = known ? shade(palette.worldOf(e.world).wall, 80) : rgb(0x383848);
  const int cell = std::max(16, h / 9);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int dx = x % cell - cell / 2, dy = y % cell - cell / 2;
      const bool diamond = std::abs(dx) + std::abs(dy) == cell / 3 || std::abs(dx) + std::abs(dy) == cell / 3 + 1;
      p.set(x, y, diamond ? lines : base);
    }
  // The picture's place, black, in a white frame a little way out.
  const int gap = std::max(2, h / 90), rim = std::max(2, h / 180);
  p.fillRect(in[0] - gap - rim, in[1] - gap - rim, in[2] + 2 * (gap + rim), in[3] + 2 * (gap + rim), kWhite);
  p.fillRect(in[0] - gap, in[1] - gap, in[2] + 2 * gap, in[3] + 2 * gap, kBlack);
}

int bubbleTail(int w, int h) { return std::max(3, std::min(w, h) / 5); }

void bubble(Pixmap& p, const std::string& kind) {
  const int w = p.width(), h = p.height();
  const int tail = bubbleTail(w, h);
  const BubbleBody body = bubbleBody(w, h, kind);
  const int x = body.x, y = body.y, bw = body.w, bh = body.h;
  p.fillRect(x + 1, y, bw - 2, bh, kWhite);
  p.fillRect(x, y + 1, bw, bh - 2, kWhite);
  if (kind == "bubble_v") p.fillPolygon({{w / 2 - tail, y + bh - 1}, {w / 2 + tail, y + bh - 1}, {w / 2, h - 1}}, kWhite);
  else if (kind == "bubble_r") p.fillPolygon({{x + bw - 1, h / 2 - tail}, {x + bw - 1, h / 2 + tail}, {w - 1, h / 2}}, kWhite);
  else
    p.fillPolygon({{x + tail, y + bh - 1}, {x + 3 * tail, y + bh - 1}, {0, h - 1}}, kWhite);
  p.outline(kBlack);
}

void bulletBox(Pixmap& p, bool spikes) {
  const int w = p.width(), h = p.height();
  const int t = std::max(1, std::min(w, h) / 25);
  for (int i = 0; i < t; ++i) p.strokeRect(i, i, w - 2 * i, h - 2 * i, kWhite);
  if (!spikes) return;
  const int s = std::max(2, std::min(w, h) / 12);
  for (int k = t; k + s <= w - t; k += s) {
    p.fillPolygon({{k, t}, {k + s, t}, {k + s / 2, t + s}}, kWhite);
    p.fillPolygon({{k, h - t}, {k + s, h - t}, {k + s / 2, h - t - s}}, kWhite);
  }
}

// A button's state: by the frame's shape where the entry names them
// ("button_lit", the one the cursor is on; "button_open", the page that is
// open), else the first frame is at rest and the others pressed.
enum class ButtonState { Plain, Lit, Open };

ButtonState buttonState(const ArtEntry& e, int frame) {
  const std::string s = e.shapeOf(frame);
  if (s == "button_lit") return ButtonState::Lit;
  if (s == "button_open") return ButtonState::Open;
  if (s == "button") return ButtonState::Plain;
  return frame > 0 ? ButtonState::Open : ButtonState::Plain;
}

// The state shows in the rim and the fill; the words keep one look over
// every frame, so that no state looks like another button's.
void button(Pixmap& p, const ArtEntry& e, int frame) {
  const int w = p.width(), h = p.height();
  const ButtonState state = buttonState(e, frame);
  const Rgba rim = state == ButtonState::Lit ? kLabelLit : kButtonRim;
  const Rgba ink = state == ButtonState::Lit ? kLabelLit : kWhite;
  p.fillRect(1, 0, w - 2, h, rim);
  p.fillRect(0, 1, w, h - 2, rim);
  if (state == ButtonState::Lit) p.strokeRect(1, 1, w - 2, h - 2, rim);
  const int in = state == ButtonState::Lit ? 2 : 1;
  p.fillRect(in, in, w - 2 * in, h - 2 * in, state == ButtonState::Open ? kButtonPressed : kButton);
  if (!e.symbol.empty()) {
    const int s = std::max(3, std::min(w, h) - 8);
    drawShape(p, e.symbol, (w - s) / 2, (h - s) / 2, s, s, ink);
    return;
  }
  const LabelLook look =
      fittingLook(e.texts.empty() ? std::vector<std::string>{""} : e.texts, w - 4, h - 4, e.letterHeight);
  drawLabelCentred(p, 2, 2, w - 4, h - 4, e.textOf(frame), look, ink);
}

}  // namespace

BubbleBody bubbleBody(int w, int h, const std::string& kind) {
  // The speaker's writer starts a few pixels in from the left and top, so
  // the body keeps that corner: the plain bubble's tail hangs from its
  // bottom left instead of its left side, or the first letter would fall
  // beside the bubble.
  const int tail = bubbleTail(w, h);
  BubbleBody body{1, 1, w - 2, h - 2};
  if (kind == "bubble_r")
    body.w -= tail;
  else
    body.h -= tail;
  return body;
}

void drawUiFrame(Pixmap& p, const ArtEntry& e, const ArtPalette& palette, int frame) {
  const std::string kind = e.shapeOf(frame);
  if (kind == "corner")
    corner(p, frame);
  else if (kind == "edge_top")
    edge(p, true);
  else if (kind == "edge_left")
    edge(p, false);
  else if (kind == "border")
    border(p, e, palette);
  else if (kind.rfind("bubble", 0) == 0)
    bubble(p, kind);
  else
    bulletBox(p, kind == "box_spikes");
}

void drawIcon(Pixmap& p, const ArtEntry& e, const ArtPalette& palette, int frame) {
  const std::string shape = e.shapeOf(frame);
  const int w = e.width, h = e.height;
  if (shape == "head") {
    ArtEntry face = e;
    face.expression = -1;
    drawPortrait(p, face, palette, frame);
  } else if (shape == "ring") {
    const int t = std::max(2, std::min(w, h) / 10);
    for (int i = 0; i < t; ++i) p.strokeEllipse(i, i, w - 2 * i, h - 2 * i, frame > 0 ? kWhite : kButtonRim);
    if (frame > 0) p.fillEllipse(t, t, w - 2 * t, h - 2 * t, shade(kButtonPressed, 80));
  } else if (shape == "empty") {
    p.strokeEllipse(1, 1, w - 2, h - 2, kGrey);
  } else if (shape == "spade" || shape == "club" || shape == "heart" || shape == "diamond") {
    const bool red = shape == "heart" || shape == "diamond";
    drawShape(p, shape, 1, 1, w - 2, h - 2, red ? rgb(0xe02020) : rgb(0x282830));
    p.outline(kWhite);
  } else {
    button(p, e, frame);
  }
}

void drawFontDigit(Pixmap& p, const ArtEntry& e, int frame) {
  const int w = e.width, h = e.height;
  const std::string glyphs = e.glyphs.empty() ? std::string("0123456789") : e.glyphs;
  const std::string glyph(1, glyphs[static_cast<size_t>(frame) % glyphs.size()]);
  const int scale = std::max(1, std::min((w - 2) / kGlyphWidth, (h - 2) / kGlyphHeight));
  drawText(p, (w - kGlyphWidth * scale) / 2, (h - kGlyphHeight * scale) / 2, glyph, scale, kWhite);
  p.outline(rgb(0x202030));
}

void drawLabel(Pixmap& p, const ArtEntry& e, int frame) {
  const int w = e.width, h = e.height;
  // Frames past the first are the lit (chosen) look, unless each has words.
  const bool lit = frame > 0 && e.texts.size() <= 1;
  const Rgba c = lit ? kLabelLit : kLabel;
  p.fill(kBlack);
  // A small plate (a name, "HP") gives its frame's room to the letters, as
  // does one whose letters are asked to be as tall as it is.
  const bool plate = h <= kPlateHeight || e.letterHeight >= h;
  const int margin = plate ? 0 : 2;
  if (!plate) p.strokeRect(0, 0, w, h, c);
  const std::vector<std::string> words = e.texts.empty() ? std::vector<std::string>{"?"} : e.texts;
  const LabelLook look = fittingLook(words, w - 2 * margin, h - 2 * margin, e.letterHeight);
  const std::string text = e.textOf(frame);
  drawLabelCentred(p, margin, margin, w - 2 * margin, h - 2 * margin, text.empty() ? std::string("?") : text, look, c);
}

}  // namespace engine::art
