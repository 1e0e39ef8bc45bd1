// A song from its mood and seed: a key, a tempo and a chord progression
// picked by the seed within the mood's range, a tune of four-bar phrases
// (A A B A) over a bass line, drums and held chords as the mood has them.
// The bars fill the entry's length exactly, so a looping song wraps on a bar
// line and a song played once ends on its last chord.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/assets/sound/sound_render.hpp"

namespace engine::sound {

namespace {

// Steps are sixteenths of a bar of four beats; at, drums and tune all count in them.
constexpr int kStepsPerBar = 16;
constexpr int kPhraseBars = 4;

// Semitones above the root for each of the seven degrees, which pitchOf looks up.
constexpr int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
constexpr int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};
constexpr int kDorian[7] = {0, 2, 3, 5, 7, 9, 10};
constexpr int kPhrygian[7] = {0, 1, 3, 5, 7, 8, 10};

enum class Bass { None, Held, Halves, Eighths, Walking };
enum class Drums { None, Soft, March, Bounce, Drive };

// What a mood allows. Composer picks tempo and progression from it by dice and takes the rest as
// it stands. A progression must not be empty; each one below has four chords, as long as a phrase,
// so a returning phrase meets the same chords.
struct Style {
  double bpmLow, bpmHigh;
  const int* scale;
  std::vector<std::vector<int>> progressions;  // scale degrees, a chord a bar
  double density;                              // how often a step starts a tune note
  Wave lead;
  double leadDuty;
  int leadOctave;  // above the root
  Bass bass;
  Drums drums;
  bool pad;  // held chords under everything
};

Style styleOf(Mood mood) {
  switch (mood) {
    case Mood::Battle:
      return {150,           175,          kMinor, {{0, 5, 3, 4}, {0, 3, 4, 0}, {0, 6, 5, 4}},
              0.55,          Wave::Square, 0.25,   2,
              Bass::Eighths, Drums::Drive, false};
    case Mood::Town:
      return {100,           120,          kMajor, {{0, 3, 4, 0}, {0, 5, 3, 4}, {0, 2, 3, 4}},
              0.4,           Wave::Square, 0.5,    2,
              Bass::Walking, Drums::March, false};
    case Mood::Shop:
      return {115,          135,           kMajor, {{0, 5, 1, 4}, {0, 3, 1, 4}}, 0.5, Wave::Square, 0.125, 2,
              Bass::Halves, Drums::Bounce, false};
    case Mood::Calm:
      return {
          80,           100,         kMajor, {{0, 3, 0, 4}, {0, 5, 3, 4}, {3, 4, 0, 0}}, 0.28, Wave::Triangle, 0.5, 2,
          Bass::Halves, Drums::Soft, true};
    case Mood::Eerie:
      return {60,         76,          kPhrygian, {{0, 1, 0, 6}, {0, 5, 1, 0}}, 0.12, Wave::Triangle, 0.5, 1,
              Bass::Held, Drums::None, true};
    case Mood::Drone:
      return {50, 60, kMinor, {{0, 0, 5, 0}, {0, 0, 0, 6}}, 0.0, Wave::Triangle, 0.5, 1, Bass::Held, Drums::None, true};
    case Mood::Story:
      return {66,         84,          kDorian, {{0, 3, 6, 2}, {0, 5, 3, 4}}, 0.2, Wave::Triangle, 0.5, 2,
              Bass::Held, Drums::None, true};
    case Mood::Fanfare:
      return {120,          140,          kMajor, {{0, 3, 4, 0}, {0, 4, 0, 0}}, 0.6, Wave::Square, 0.25, 2,
              Bass::Halves, Drums::March, false};
  }
  // A mood with no case above is played as Calm.
  return styleOf(Mood::Calm);
}

// Note 69 is 440 Hz and 12 more double it, so 45 gives 110.
double midiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

// Builds one song. The constructor settles key, tempo, progression and phrase seeds; compose then
// lays the accompaniment bar by bar and the tune over it, all of it going into out_ through
// addNote. compose moves out_ away, so an object serves for one call.
class Composer {
 public:
  Composer(const SongEntry& s) : song_(s), style_(styleOf(s.mood)), dice_(s.seed), out_(sampleAt(s.seconds), 0.0f) {
    root_ = 45 + dice_.below(12);  // the bass's tonic, A2 up to G#3
    const double bpm = dice_.range(style_.bpmLow, style_.bpmHigh);
    // A bar of four beats lasts 240 / bpm seconds. Ten seconds at 100 bpm are 4.17 bars, rounded
    // to 4, and the step below becomes 10 / 4 / 16 = 0.15625, which is 96 bpm.
    bars_ = std::max(1, static_cast<int>(std::lround(s.seconds * bpm / 240.0)));
    // The tempo gives way a little so that the bars fill the length exactly.
    step_ = s.seconds / bars_ / kStepsPerBar;
    progression_ =
        style_.progressions[static_cast<std::size_t>(dice_.below(static_cast<int>(style_.progressions.size())))];
    // Drawn up front, so that the choice of tune notes does not depend on how many draws the
    // accompaniment makes from dice_.
    for (uint32_t& seed : phraseSeeds_) seed = dice_.next();
  }

  Samples compose() {
    for (int bar = 0; bar < bars_; ++bar) {
      const bool last = song_.once && bar == bars_ - 1;
      const int degree = last ? 0 : progression_[static_cast<std::size_t>(bar % progression_.size())];
      // A song played once has the closing chord in place of its last bar, without the pad, bass
      // and drum pattern.
      if (last) {
        endingChord(bar);
        continue;
      }
      if (style_.pad) pad(bar, degree);
      bass(bar, degree);
      drums(bar);
    }
    tune();
    finish(out_, 0.6);
    return std::move(out_);
  }

 private:
  // The pitch of a scale degree (any integer) above the root.
  double pitchOf(int degree, int octave) const {
    // Wraps negative degrees too, since % keeps the sign: -1 becomes degree 6 one octave lower,
    // and 9 becomes degree 2 one octave higher.
    const int within = ((degree % 7) + 7) % 7;
    const int octaves = (degree - within) / 7;
    return root_ + 12 * (octave + octaves) + style_.scale[within];
  }
  double at(int bar, int step) const { return (bar * kStepsPerBar + step) * step_; }

  void add(Wave w, double midi, double start, double seconds, double gain, double decay = 0) {
    Note n;
    n.wave = w;
    n.freq = midiToHz(midi);
    n.start = start;
    n.seconds = seconds;
    n.gain = gain;
    n.decay = decay;
    n.duty = style_.leadDuty;
    n.release = std::min(0.03, seconds / 3);
    addNote(out_, n, dice_);
  }

  void pad(int bar, int degree) {
    const double seconds = kStepsPerBar * step_;
    for (int i = 0; i < 3; ++i) {
      Note n;
      n.wave = Wave::Triangle;
      // Every other degree from the chord's own makes a triad: degree 4 gives 4, 6 and 8.
      n.freq = midiToHz(pitchOf(degree + 2 * i, 1));
      n.start = at(bar, 0);
      n.seconds = seconds;
      n.gain = 0.07;
      n.attack = seconds * 0.2;
      n.release = seconds * 0.2;
      n.tremoloHz = 3;
      n.tremoloDepth = 0.3;
      addNote(out_, n, dice_);
    }
    if (song_.mood == Mood::Drone || song_.mood == Mood::Eerie) {
      // Wind under the chords.
      Note wind;
      wind.wave = Wave::Noise;
      wind.freq = 400;
      wind.start = at(bar, 0);
      wind.seconds = seconds;
      wind.gain = 0.05;
      wind.attack = seconds * 0.4;
      wind.release = seconds * 0.4;
      addNote(out_, wind, dice_);
    }
  }

  void bass(int bar, int degree) {
    const double low = pitchOf(degree, 0);
    switch (style_.bass) {
      case Bass::None:
        break;
      case Bass::Held:
        add(Wave::Triangle, low - 12, at(bar, 0), kStepsPerBar * step_, 0.22);
        break;
      case Bass::Halves:
        // The second half goes to the chord's fifth, set an octave lower.
        for (int h = 0; h < 2; ++h)
          add(Wave::Triangle, h ? pitchOf(degree + 4, 0) - 12 : low, at(bar, 8 * h), 8 * step_, 0.22);
        break;
      case Bass::Eighths:
        // The last eighth of each half bar steps up to the fifth.
        for (int e = 0; e < 8; ++e)
          add(Wave::Triangle, e % 4 == 3 ? pitchOf(degree + 4, 0) : low, at(bar, 2 * e), 2 * step_, 0.24);
        break;
      case Bass::Walking:
        // Walks 0, 2, 4 and 5 degrees above the chord's own, one a beat.
        for (int q = 0; q < 4; ++q)
          add(Wave::Triangle, pitchOf(degree + q * 2 - (q == 3 ? 1 : 0), 0), at(bar, 4 * q), 4 * step_, 0.22);
        break;
    }
  }

  void kick(double start) {
    Note n;
    n.wave = Wave::Triangle;
    n.freq = 150;
    n.freqEnd = 45;
    n.start = start;
    n.seconds = std::min(0.15, 3 * step_);
    n.gain = 0.3;
    addNote(out_, n, dice_);
  }
  void hit(double start, double brightness, double seconds, double gain) {
    Note n;
    n.wave = Wave::Noise;
    n.freq = brightness;
    n.start = start;
    n.seconds = seconds;
    n.gain = gain;
    n.decay = seconds / 3;
    addNote(out_, n, dice_);
  }

  void drums(int bar) {
    // Capped in steps so that at a fast tempo a hit does not run into the next of its kind.
    const double hat = std::min(0.05, step_);
    const double snare = std::min(0.12, 2 * step_);
    for (int s = 0; s < kStepsPerBar; ++s) {
      const double t = at(bar, s);
      switch (style_.drums) {
        case Drums::None:
          break;
        case Drums::Soft:
          if (s % 4 == 2) hit(t, 16000, hat, 0.06);
          break;
        case Drums::March:
          if (s == 0 || s == 8) kick(t);
          if (s == 4 || s == 12) hit(t, 7000, snare, 0.18);
          if (s % 4 == 2) hit(t, 16000, hat, 0.08);
          break;
        case Drums::Bounce:
          if (s == 0 || s == 6 || s == 8) kick(t);
          if (s == 4 || s == 12) hit(t, 7000, snare, 0.16);
          if (s % 2 == 1) hit(t, 16000, hat, 0.06);
          break;
        case Drums::Drive:
          if (s % 4 == 0 || s == 10) kick(t);
          if (s == 4 || s == 12) hit(t, 7000, snare, 0.22);
          if (s % 2 == 0) hit(t, 17000, hat, 0.08);
          break;
      }
    }
  }

  // The tune, phrase by phrase: the same phrase returns (A A B A), made from
  // its own seed, on the chord of each bar.
  void tune() {
    if (style_.density <= 0) return;
    static constexpr int kShape[4] = {0, 0, 1, 0};
    // The last bar of a song played once belongs to endingChord; such a song of one bar has no
    // tune.
    const int playedBars = song_.once ? bars_ - 1 : bars_;
    for (int first = 0; first < playedBars; first += kPhraseBars) {
      // The second group of four phrases uses seeds 2 and 3, so phrases run 0 0 1 0 2 2 3 2 and
      // then repeat; the index stays within phraseSeeds_.
      const int phrase = kShape[(first / kPhraseBars) % 4] + ((first / (4 * kPhraseBars)) % 2) * 2;
      Dice d(phraseSeeds_[static_cast<std::size_t>(phrase)]);
      int degree = 7;  // the root, an octave up from the lead's octave base
      struct Placed {
        int bar, step;
        int degree;
      };
      std::vector<Placed> notes;
      for (int bar = first; bar < std::min(playedBars, first + kPhraseBars); ++bar) {
        const int chord = progression_[static_cast<std::size_t>(bar % progression_.size())];
        for (int s = 0; s < kStepsPerBar; ++s) {
          const bool strong = s % 4 == 0;
          // Beats are likeliest, odd steps least: a density of 0.55 gives 0.88 on a beat, 0.275 on
          // odd steps and 0.495 between.
          const double chance = strong ? std::min(1.0, style_.density * 1.6) : style_.density * (s % 2 ? 0.5 : 0.9);
          if (d.unit() >= chance) continue;
          if (strong) {
            // Land on a tone of the chord near where the tune is.
            const int tones[3] = {chord, chord + 2, chord + 4};
            // Starts from the chord's root near the tune and keeps the closest tone found, the
            // earlier one on a tie. From degree 9 over chord 4 the choice is 8, which is 1 away,
            // while 11 is 2 away.
            int best = tones[0] + 7 * ((degree - tones[0]) / 7);
            for (int tone : tones)
              for (int o = -1; o <= 2; ++o)
                if (std::abs(tone + 7 * o - degree) < std::abs(best - degree)) best = tone + 7 * o;
            degree = best;
          } else {
            // Off the beat the tune moves at most two degrees either way or stays.
            degree += d.below(5) - 2;
          }
          // Holds the tune in a range of twelve degrees however far the steps drift.
          degree = std::clamp(degree, 3, 14);
          notes.push_back({bar, s, degree});
        }
      }
      for (std::size_t i = 0; i < notes.size(); ++i) {
        const int start = notes[i].bar * kStepsPerBar + notes[i].step;
        const int end = i + 1 < notes.size() ? notes[i + 1].bar * kStepsPerBar + notes[i + 1].step
                                             : std::min(playedBars, first + kPhraseBars) * kStepsPerBar;
        // A note lasts until the next one but at most six steps, so a gap of ten leaves four
        // silent.
        const int steps = std::min(end - start, 6);
        const double decay = style_.lead == Wave::Triangle ? 0 : steps * step_ * 0.8;
        add(style_.lead, pitchOf(notes[i].degree, style_.leadOctave - 1), start * step_, steps * step_, 0.3, decay);
      }
    }
  }

  void endingChord(int bar) {
    // Measured from the song's own length, so the chord runs to the very end.
    const double seconds = song_.seconds - at(bar, 0);
    for (int i = 0; i < 3; ++i) {
      Note n;
      n.wave = i == 0 ? style_.lead : Wave::Triangle;
      n.duty = style_.leadDuty;
      // Degrees 7, 9 and 11 are the tonic triad; starting at 7 makes up for the octave taken off
      // beside it.
      n.freq = midiToHz(pitchOf(2 * i + 7, style_.leadOctave - 1));
      n.start = at(bar, 0);
      n.seconds = seconds;
      n.gain = 0.18;
      n.decay = seconds * 0.4;
      n.release = seconds * 0.3;
      addNote(out_, n, dice_);
    }
    add(Wave::Triangle, root_, at(bar, 0), seconds, 0.3, seconds * 0.4);
    if (style_.drums != Drums::None) kick(at(bar, 0));
  }

  // Only a reference: the entry has to outlive the Composer.
  const SongEntry& song_;
  Style style_;
  Dice dice_;
  Samples out_;
  int root_ = 48;
  int bars_ = 1;
  double step_ = 0.125;
  std::vector<int> progression_;
  // Two for each group of four phrases, its A and its B.
  uint32_t phraseSeeds_[4] = {};
};

}  // namespace

Samples renderSong(const SongEntry& s) { return Composer(s).compose(); }

}  // namespace engine::sound
