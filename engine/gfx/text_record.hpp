#pragma once
// The text-fit check: while on, the drawing layer notes where every text of
// the frame went on the picture, and every sprite after them, so that a test
// can ask whether texts run into each other, out of their boxes or off the
// screen, and whether a sprite is drawn over one. Off in play: it costs
// nothing then.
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
  long order = 0;  // texts noted before it in the frame
};

// A sprite's frame as drawn on the picture, over the texts noted before it.
struct DrawnSprite {
  std::string name;
  double left = 0, top = 0, right = 0, bottom = 0;
  double alpha = 1;
  long after = 0;  // the texts with a lower order lie beneath it
};

class TextRecord {
 public:
  void setOn(bool on) {
    on_ = on;
    clear();
  }
  bool on() const { return on_; }
  // A new frame forgets the last one's texts and sprites.
  void clear() {
    texts_.clear();
    sprites_.clear();
    noted_ = 0;
  }
  void add(DrawnText t) {
    if (!on_) return;
    t.order = noted_++;
    texts_.push_back(std::move(t));
  }
  void addSprite(DrawnSprite s) {
    if (!on_) return;
    s.after = noted_;
    sprites_.push_back(std::move(s));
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
  const std::vector<DrawnSprite>& sprites() const { return sprites_; }

 private:
  bool on_ = false;
  std::vector<DrawnText> texts_;
  std::vector<DrawnSprite> sprites_;
  long noted_ = 0;
};

}  // namespace engine
