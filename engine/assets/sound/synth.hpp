#pragma once
// The few sound shapes the placeholder sounds are made of: square, triangle
// and noise notes with an envelope, a pitch sweep and vibrato, added into a
// mono buffer. Everything is computed from the note and a seeded noise
// generator, so the same notes always give the same samples.
#include <cstdint>
#include <vector>

namespace engine::sound {

// Low and mono: enough for placeholders, and small files.
inline constexpr int kSampleRate = 22050;

using Samples = std::vector<float>;

// A small seeded generator (xorshift) for noise and for composing.
class Dice {
 public:
  explicit Dice(uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
  uint32_t next();
  double unit();     // [0, 1)
  int below(int n);  // [0, n)
  double range(double lo, double hi);

 private:
  uint32_t state_;
};

enum class Wave { Square, Triangle, Noise };

struct Note {
  Wave wave = Wave::Square;
  double start = 0;      // seconds into the buffer
  double seconds = 0.1;  // from the start to the end of the release
  double freq = 440;     // Hz; for noise, how often the noise changes (its brightness)
  double freqEnd = 0;    // swept to this (exponentially) over the note; 0 keeps `freq`
  double duty = 0.5;     // of a square
  double gain = 0.3;
  double attack = 0.003;
  double decay = 0;  // seconds for the level to fall to a third; 0 holds it
  double release = 0.01;
  double vibratoHz = 0, vibratoSemitones = 0;
  double tremoloHz = 0, tremoloDepth = 0;  // depth 0..1
};

// Adds the note into `out`, cut where the buffer ends.
void addNote(Samples& out, const Note& n, Dice& noise);

// The sample index of a time, rounded.
std::size_t sampleAt(double seconds);

// Scales the buffer so its loudest sample is `peak` (a silent one stays
// silent), then fades the first and last few milliseconds so that the file
// starts and ends without a click.
void finish(Samples& s, double peak);

}  // namespace engine::sound
