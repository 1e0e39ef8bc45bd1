#pragma once
// The game's random numbers: one seeded generator, so that a run with the same
// seed and input replays exactly.
#include <cstdint>
#include <initializer_list>

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { setSeed(seed); }
  void setSeed(uint64_t seed);
  uint64_t seed() const { return seed_; }
  uint64_t next();
  // A real in [0, n).
  double random(double n);
  // A whole number in 0..n inclusive.
  double irandom(double n);
  double randomRange(double lo, double hi);
  double irandomRange(double lo, double hi);
  template <typename T>
  T choose(std::initializer_list<T> options) {
    const auto n = options.size();
    return *(options.begin() + static_cast<long>(next() % n));
  }

 private:
  uint64_t seed_ = 1, state_ = 1;
};

}  // namespace engine
