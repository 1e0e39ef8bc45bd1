#pragma once
// The text-fit check: while on, the drawing layer notes where every text of
// the frame went on the picture, so that a test can ask whether texts run
// into each other, out of their boxes or off the screen. Off in play: it
// costs nothing then.
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct DrawnText {
  std::string text;  // UTF-8, as drawn
  int font = 0;
  // Picture pixels: the text's lines, each as wide as its letters' advances
  // and as tall as its line, around the point it was drawn at.
  double left = 0, top = 0, right = 0, bottom = 0;
};

class TextRecord {
 public:
  void setOn(bool on) {
    on_ = on;
    texts_.clear();
  }
  bool on() const { return on_; }
  // A new frame forgets the last one's texts.
  void clear() { texts_.clear(); }
  void add(DrawnText t) {
    if (on_) texts_.push_back(std::move(t));
  }
  // An opaque fill drawn over texts hides those it covers whole: they are
  // not shown, so they cannot run into anything.
  void cover(double left, double top, double right, double bottom) {
    if (!on_) return;
    std::erase_if(texts_, [&](const DrawnText& t) {
      return t.left >= left && t.top >= top && t.right <= right && t.bottom <= bottom;
    });
  }
  const std::vector<DrawnText>& texts() const { return texts_; }

 private:
  bool on_ = false;
  std::vector<DrawnText> texts_;
};

}  // namespace engine
