#pragma once
// What the text-fit check asks of one frame's texts: that each lies on the
// screen and inside one of the screen's boxes, that no two run into each
// other, and that no sprite drawn after a text covers it.
#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/gfx/text_record.hpp"

namespace korvanith::textfit_test {

// Picture pixels, right and bottom exclusive.
struct Box {
  std::string name;
  double left = 0, top = 0, right = 640, bottom = 480;
};

namespace detail {

// Half a pixel either way is rounding, not a fault.
inline constexpr double kSlack = 0.5;

inline bool inside(const engine::DrawnText& t, double l, double top, double r, double b) {
  return t.left >= l - kSlack && t.top >= top - kSlack && t.right <= r + kSlack && t.bottom <= b + kSlack;
}

// One UTF-8 character: what a writer draws at a time.
inline bool oneLetter(const std::string& s) {
  if (s.empty()) return false;
  size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80 ? 1 : 0;
  return n == 1;
}

// Texts on rows that share ink must stand at least this far apart, so that
// two columns never read as one line ("AT 10 (1)EXP: 0").
inline constexpr double kColumnGap = 2;

// Rows set closer than the font's full height (the big font's rows are 25
// px apart, its letters up to 28 px from the top of a capital to the foot of
// a descender) may touch where a descender meets the capital below it: up to
// one pixel of the doubled font, two of the picture, is not a collision.
inline constexpr double kRowTouch = 2;

inline bool overlap(const engine::DrawnText& a, const engine::DrawnText& b) {
  const double w = std::min(a.right, b.right) - std::max(a.left, b.left);
  const double h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
  return w > -kColumnGap && h > kRowTouch + kSlack;
}

// A text drawn again a pixel or two away is one text with its shadow or
// glow beneath it: only the last drawn of such twins, the one on top, is
// checked against the others.
inline bool beneathATwin(const std::vector<engine::DrawnText>& texts, size_t i) {
  for (size_t j = i + 1; j < texts.size(); ++j)
    if (texts[j].text == texts[i].text && std::fabs(texts[j].left - texts[i].left) <= 2.5 &&
        std::fabs(texts[j].top - texts[i].top) <= 2.5)
      return true;
  return false;
}

}  // namespace detail

inline std::string describe(const engine::DrawnText& t) {
  std::ostringstream s;
  s << "\"" << t.text << "\" at (" << t.left << ", " << t.top << ") - (" << t.right << ", " << t.bottom << ")";
  return s.str();
}

// The faults found, one line each; empty when everything fits.
inline std::vector<std::string> textFitFaults(const std::vector<engine::DrawnText>& texts,
                                              const std::vector<Box>& boxes) {
  std::vector<std::string> faults;
  for (const engine::DrawnText& t : texts) {
    if (!detail::inside(t, 0, 0, 640, 480)) faults.push_back("off the screen: " + describe(t));
    const bool boxed = boxes.empty() || std::any_of(boxes.begin(), boxes.end(), [&t](const Box& b) {
                         return detail::inside(t, b.left, b.top, b.right, b.bottom);
                       });
    if (!boxed) faults.push_back("outside every box: " + describe(t));
  }
  // The texts on top, with a writer's letters (drawn one by one, each
  // where the last one's advance ended) joined into their lines.
  std::vector<engine::DrawnText> shown;
  bool lastIsLetters = false;
  for (size_t i = 0; i < texts.size(); ++i) {
    if (detail::beneathATwin(texts, i)) continue;
    const engine::DrawnText& t = texts[i];
    const bool letter = detail::oneLetter(t.text);
    if (letter && lastIsLetters) {
      engine::DrawnText& last = shown.back();
      // Letters are as tall as their ink, so a mark set high (an apostrophe
      // after "n") only touches the row it belongs to.
      const bool sameRow = std::min(last.bottom, t.bottom) - std::max(last.top, t.top) > -detail::kSlack;
      const double step = t.left - last.right;
      if (sameRow && step > -2.5 && step < 3.5) {
        last.text += t.text;
        last.right = t.right;
        last.top = std::min(last.top, t.top);
        last.bottom = std::max(last.bottom, t.bottom);
        continue;
      }
    }
    shown.push_back(t);
    lastIsLetters = letter;
  }
  for (size_t i = 0; i < shown.size(); ++i)
    for (size_t j = i + 1; j < shown.size(); ++j)
      if (detail::overlap(shown[i], shown[j]))
        faults.push_back("overlapping: " + describe(shown[i]) + " and " + describe(shown[j]));
  return faults;
}

// A sprite may reach this far into a text it is drawn after (a cursor's
// edge beside its label, a glyph's shadow, the last letter's advance past
// its ink: a pixel of the doubled font) before it hides a letter.
inline constexpr double kSpriteTouch = 2;

inline std::string describe(const engine::DrawnSprite& s) {
  std::ostringstream out;
  out << s.name << " at (" << s.left << ", " << s.top << ") - (" << s.right << ", " << s.bottom << ")";
  return out.str();
}

// The sprites drawn over texts drawn before them, one line each. A sprite
// fainter than `faint` hides nothing.
inline std::vector<std::string> spriteOverTextFaults(const std::vector<engine::DrawnText>& texts,
                                                     const std::vector<engine::DrawnSprite>& sprites,
                                                     double faint = 0.25) {
  std::vector<std::string> faults;
  for (const engine::DrawnSprite& s : sprites) {
    if (s.alpha < faint) continue;
    for (const engine::DrawnText& t : texts) {
      if (t.order >= s.after) continue;
      const double w = std::min(s.right, t.right) - std::max(s.left, t.left);
      const double h = std::min(s.bottom, t.bottom) - std::max(s.top, t.top);
      if (w > kSpriteTouch + detail::kSlack && h > kSpriteTouch + detail::kSlack)
        faults.push_back("a sprite over a text: " + describe(s) + " over " + describe(t));
    }
  }
  return faults;
}

}  // namespace korvanith::textfit_test
