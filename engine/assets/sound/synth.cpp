/*
 * Draws notes into a shared sample buffer and then levels it. addNote sums each note onto what is
 * already there without clamping, so overlapping notes can pass 1.0 until finish scales the whole
 * buffer, which is why finish belongs after the last note. Noise notes advance the Dice they are
 * given, so the order of calls affects how later ones sound.
 */
#include "engine/assets/sound/synth.hpp"

#include <algorithm>
#include <cmath>

namespace engine::sound {

// A state of 0 would stay 0 for ever, which is why the constructor replaces a zero seed.
uint32_t Dice::next() {
  uint32_t x = state_;
  x ^= x << 13;
  x ^= x >> 17;
  x ^= x << 5;
  state_ = x;
  return x;
}

double Dice::unit() { return static_cast<double>(next() >> 8) / static_cast<double>(1u << 24); }

// For n of 1 or less nothing is drawn, so the sequence does not move on.
int Dice::below(int n) { return n <= 1 ? 0 : static_cast<int>(next() % static_cast<uint32_t>(n)); }

double Dice::range(double lo, double hi) { return lo + (hi - lo) * unit(); }

std::size_t sampleAt(double seconds) {
  return seconds <= 0 ? 0 : static_cast<std::size_t>(std::llround(seconds * kSampleRate));
}

namespace {

constexpr double kTau = 6.283185307179586;

// The level of the note at `t` seconds from its start.
double envelope(const Note& n, double t) {
  double level = 1.0;
  if (n.attack > 0 && t < n.attack) level = t / n.attack;
  if (n.decay > 0) level *= std::exp(-std::max(0.0, t - n.attack) / n.decay);
  const double releaseAt = n.seconds - n.release;
  if (n.release > 0 && t > releaseAt) level *= std::max(0.0, (n.seconds - t) / n.release);
  // Swings the level between 1 and 1 - depth: a depth of 0.5 moves it between 1.0 and 0.5.
  if (n.tremoloDepth > 0) level *= 1.0 - n.tremoloDepth * 0.5 * (1.0 + std::sin(kTau * n.tremoloHz * t));
  return level;
}

}  // namespace

void addNote(Samples& out, const Note& n, Dice& noise) {
  const std::size_t first = sampleAt(n.start);
  const std::size_t count = sampleAt(n.seconds);
  if (count == 0 || first >= out.size() || n.freq <= 0) return;
  const std::size_t last = std::min(out.size(), first + count);
  const double end = n.freqEnd > 0 ? n.freqEnd : n.freq;
  const double ratio = std::log(end / n.freq);
  double phase = 0;
  float held = 0;
  for (std::size_t i = first; i < last; ++i) {
    const double t = static_cast<double>(i - first) / kSampleRate;
    // Equal times give equal musical steps: from 440 to 880 Hz, the middle of the note is at about
    // 622 Hz.
    double f = n.freq * std::exp(ratio * t / n.seconds);
    if (n.vibratoSemitones > 0) f *= std::pow(2.0, n.vibratoSemitones / 12.0 * std::sin(kTau * n.vibratoHz * t));
    // The phase is accumulated rather than computed from `t`, so a sweep or vibrato bends the
    // pitch without a jump in the wave.
    const double next = phase + f / kSampleRate;
    const bool wrapped = next >= 1.0;
    phase = next - std::floor(next);
    double v = 0;
    switch (n.wave) {
      case Wave::Square:
        v = phase < n.duty ? 1.0 : -1.0;
        break;
      case Wave::Triangle:
        v = 4.0 * std::abs(phase - 0.5) - 1.0;
        break;
      case Wave::Noise:
        // A new random level each time the phase wraps: slower wraps sound darker.
        if (wrapped || i == first) held = static_cast<float>(noise.unit() * 2.0 - 1.0);
        v = held;
        break;
    }
    out[i] += static_cast<float>(v * n.gain * envelope(n, t));
  }
}

void finish(Samples& s, double peak) {
  float loudest = 0;
  for (float v : s) loudest = std::max(loudest, std::abs(v));
  if (loudest > 0) {
    const float scale = static_cast<float>(peak / loudest);
    for (float& v : s) v *= scale;
  }
  // This is 88 samples at each end, or a quarter of a very short buffer, so that the two fades
  // never overlap.
  const std::size_t fade = std::min(s.size() / 4, sampleAt(0.004));
  for (std::size_t i = 0; i < fade; ++i) {
    const float k = static_cast<float>(i) / static_cast<float>(fade);
    s[i] *= k;
    s[s.size() - 1 - i] *= k;
  }
}

}  // namespace engine::sound
