/*
 * Draws every number from one 64-bit state, so an added or dropped draw shifts all later results.
 */
#include "engine/core/random.hpp"

#include <cmath>

namespace engine {

void Random::setSeed(uint64_t seed) {
  seed_ = seed;
  state_ = seed ^ 0x9E3779B97F4A7C15ull;
}

// splitmix64: small, fast and the same on every platform.
uint64_t Random::next() {
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

double Random::random(double n) {
  // Keeps the top 53 bits, which a double holds exactly, so unit stays below 1.
  const double unit = static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0);
  return unit * n;
}

double Random::irandom(double n) {
  const double whole = std::floor(n);
  // Returns without advancing the state.
  if (whole <= 0) return 0;
  return static_cast<double>(next() % (static_cast<uint64_t>(whole) + 1));
}

double Random::randomRange(double lo, double hi) { return lo + random(hi - lo); }

double Random::irandomRange(double lo, double hi) {
  // Accepts the ends in either order: (5, 2) gives 2 to 5.
  const double a = std::floor(lo < hi ? lo : hi), b = std::floor(lo < hi ? hi : lo);
  return a + irandom(b - a);
}

}  // namespace engine
