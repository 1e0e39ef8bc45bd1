#pragma once
// A gain that moves linearly to a target over a time, advanced only by the
// game's clock so that fades land on the same frame in every run.
#include "engine/core/real.hpp"

namespace engine {

class GainFade {
 public:
  GainFade() = default;
  explicit GainFade(double value) : from_(value), to_(value) {}

  double value() const {
    if (duration_ <= 0) return to_;
    return lerp(from_, to_, elapsed_ / duration_);
  }
  double target() const { return to_; }
  bool fading() const { return duration_ > 0; }

  // Starts from wherever the gain is now; 0 seconds sets it at once.
  void fadeTo(double target, double seconds) {
    from_ = value();
    to_ = target;
    elapsed_ = 0;
    duration_ = seconds > 0 ? seconds : 0;
  }

  void advance(double seconds) {
    if (duration_ <= 0) return;
    elapsed_ += seconds;
    // Frame times such as 1/30 do not add up exactly; the tolerance makes a
    // fade of N frames end on the Nth frame rather than one frame late.
    if (rge(elapsed_, duration_)) {
      from_ = to_;
      duration_ = 0;
      elapsed_ = 0;
    }
  }

 private:
  double from_ = 1.0;
  double to_ = 1.0;
  double elapsed_ = 0.0;
  double duration_ = 0.0;
};

}  // namespace engine
