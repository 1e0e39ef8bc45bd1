#pragma once
// The per-frame latch of a set of buttons (keys, pad buttons, touches).
// Raw changes arrive at any time; `latch` turns them into the state every
// reader sees for one whole frame. A press and release inside one frame
// still reads as down and pressed in that frame (and released in the next),
// so a quick tap is never lost between two frames.
#include <bitset>
#include <cstddef>

namespace engine {

template <std::size_t N>
class ButtonLatch {
 public:
  // Records a raw change; a repeat of the current state is no change.
  bool set(std::size_t i, bool isDown) {
    if (i >= N || raw_[i] == isDown) return false;
    raw_[i] = isDown;
    (isDown ? sawDown_ : sawUp_)[i] = true;
    return true;
  }

  // `alsoDown` holds buttons pressed by another source this frame (the
  // on-screen keys of the touch controls).
  void latch(const std::bitset<N>& alsoDown = {}) {
    // Whole sets at once: every frame latches every button.
    const std::bitset<N> was = down_;
    const std::bitset<N> now = raw_ | sawDown_ | alsoDown;
    // Let go and pressed again since the last frame: both edges show.
    const std::bitset<N> again = was & sawUp_ & sawDown_;
    pressed_ = (~was & now) | again;
    released_ = (was & ~now) | again;
    down_ = now;
    sawDown_.reset();
    sawUp_.reset();
  }

  // Lets go of every raw button (focus lost, a pad unplugged).
  void releaseAll() {
    for (std::size_t i = 0; i < N; ++i) set(i, false);
  }
  // Forgets everything at once, with no edges.
  void reset() { *this = ButtonLatch{}; }

  bool raw(std::size_t i) const { return i < N && raw_[i]; }
  bool down(std::size_t i) const { return i < N && down_[i]; }
  bool pressed(std::size_t i) const { return i < N && pressed_[i]; }
  bool released(std::size_t i) const { return i < N && released_[i]; }
  bool anyDown() const { return down_.any(); }
  bool anyPressed() const { return pressed_.any(); }
  bool anyReleased() const { return released_.any(); }

 private:
  std::bitset<N> raw_, sawDown_, sawUp_;
  std::bitset<N> down_, pressed_, released_;
};

}  // namespace engine
