// Each kind of effect as a few notes. Lengths are the entry's: the shapes
// stretch to fill it, so a long chime rings longer and a short one is cut.
#include <algorithm>
#include <cmath>

#include "engine/assets/sound/sound_render.hpp"

namespace engine::sound {

namespace {

// Twelve steps double the frequency: 440 by 7 steps gives about 659, by -12 gives 220.
double semitones(double freq, double steps) { return freq * std::pow(2.0, steps / 12.0); }

// Collects the notes of one effect. makeEffect shapes them and passes each to note, directly or by
// way of sequence, and note adds it to out; dice and length come from the entry and are shared by
// all of them.
struct Maker {
  Samples out;
  Dice dice;
  double length;

  Maker(const EffectEntry& e) : out(sampleAt(e.seconds), 0.0f), dice(e.seed), length(e.seconds) {}

  void note(Note n) {
    // Cut at the end of the effect: with a length of 0.5, a note of 0.3 starting at 0.4 keeps 0.1,
    // and one starting at or after the end is dropped. n is a copy, so the caller's note keeps its
    // own length.
    n.seconds = std::min(n.seconds, length - n.start);
    if (n.seconds > 0) addNote(out, n, dice);
  }
  // `count` notes of one shape one after the other over the whole length.
  template <class Fn>
  void sequence(int count, Fn shape) {
    // A start or length set by shape is overwritten. Three notes over 0.6 seconds start at 0, 0.2
    // and 0.4; count must be above 0.
    const double step = length / count;
    for (int i = 0; i < count; ++i) {
      Note n = shape(i);
      n.start = i * step;
      n.seconds = step;
      note(n);
    }
  }
};

// Does not set seconds: a case that calls m.note directly has to do so, while sequence does it for
// the others.
Note tone(Wave w, double freq, double gain) {
  Note n;
  n.wave = w;
  n.freq = freq;
  n.gain = gain;
  return n;
}

// Draws from the entry's dice in statement order, so a draw added or moved changes the ones after
// it. A kind with no case adds no note and leaves the samples at zero.
void makeEffect(Maker& m, EffectKind kind) {
  const double L = m.length;
  Dice& d = m.dice;
  switch (kind) {
    case EffectKind::Text: {
      // Every text style its own pitch and colour.
      Note n = tone(d.below(3) == 0 ? Wave::Triangle : Wave::Square, d.range(180, 900), 0.4);
      n.duty = d.range(0.125, 0.5);
      n.seconds = L;
      n.decay = L * 0.6;
      m.note(n);
      break;
    }
    case EffectKind::Confirm:
    case EffectKind::Cancel: {
      const double base = d.range(520, 780);
      // Confirm rises a fifth and Cancel falls a fourth: from 600 the second note is about 899 or
      // 450.
      const double up = kind == EffectKind::Confirm ? 7 : -5;
      m.sequence(2, [&](int i) {
        Note n = tone(Wave::Square, semitones(base, i * up), 0.35);
        n.duty = 0.25;
        n.decay = L * 0.3;
        return n;
      });
      break;
    }
    case EffectKind::Move: {
      Note n = tone(Wave::Square, d.range(900, 1300), 0.35);
      n.duty = 0.125;
      n.seconds = L;
      n.decay = L * 0.3;
      m.note(n);
      break;
    }
    case EffectKind::Refuse:
      // The pitch is drawn inside the shape, so each of the two notes gets its own.
      m.sequence(2, [&](int) {
        Note n = tone(Wave::Square, d.range(110, 150), 0.4);
        n.duty = 0.4;
        return n;
      });
      break;
    case EffectKind::Hit: {
      Note thump = tone(Wave::Square, d.range(300, 500), 0.4);
      thump.freqEnd = 60;
      thump.seconds = L;
      thump.decay = L * 0.3;
      m.note(thump);
      Note crack = tone(Wave::Noise, d.range(6000, 11000), 0.5);
      crack.freqEnd = 1500;
      crack.seconds = L * 0.6;
      crack.decay = L * 0.15;
      m.note(crack);
      break;
    }
    case EffectKind::Graze: {
      Note hiss = tone(Wave::Noise, 16000, 0.3);
      hiss.seconds = L;
      hiss.decay = L * 0.25;
      m.note(hiss);
      Note ting = tone(Wave::Triangle, d.range(1800, 2400), 0.3);
      ting.seconds = L;
      ting.decay = L * 0.3;
      m.note(ting);
      break;
    }
    case EffectKind::Heal: {
      const double base = d.range(440, 660);
      // A major chord climbing over an octave and a fifth; the count passed to sequence must not
      // exceed these six.
      const int steps[] = {0, 4, 7, 12, 16, 19};
      m.sequence(6, [&](int i) {
        Note n = tone(Wave::Triangle, semitones(base, steps[i]), 0.35);
        n.vibratoHz = 7;
        n.vibratoSemitones = 0.2;
        return n;
      });
      break;
    }
    case EffectKind::Door: {
      Note creak = tone(Wave::Square, d.range(70, 110), 0.25);
      creak.duty = 0.1;
      creak.freqEnd = creak.freq * 1.6;
      creak.seconds = L * 0.7;
      creak.vibratoHz = 11;
      creak.vibratoSemitones = 1;
      m.note(creak);
      Note shut = tone(Wave::Noise, 900, 0.5);
      // The shut starts before the creak ends at 0.7 of the length, so the two overlap, and it
      // runs to the very end.
      shut.start = L * 0.65;
      shut.seconds = L * 0.35;
      shut.decay = L * 0.1;
      m.note(shut);
      break;
    }
    case EffectKind::Chime: {
      const double base = d.range(700, 1200);
      for (double ratio : {1.0, 2.0, 2.76}) {
        // Higher partials are quieter and get a shorter decay: at ratio 2 the gain is 0.15 and the
        // decay 0.175 of the length.
        Note n = tone(Wave::Triangle, base * ratio, 0.3 / ratio);
        n.seconds = L;
        n.decay = L * 0.35 / ratio;
        m.note(n);
      }
      break;
    }
    case EffectKind::Jingle: {
      // A rising major tune that ends held.
      const double base = d.range(392, 587);
      const int steps[] = {0, 4, 7, 12};
      // Three notes take a sixth of the length each and the fourth holds the remaining half: over
      // 1.2 seconds they start at 0, 0.2, 0.4 and 0.6.
      const double step = L / 6;
      for (int i = 0; i < 4; ++i) {
        Note n = tone(Wave::Square, semitones(base, steps[i]), 0.3);
        n.duty = 0.25;
        n.start = i * step;
        n.seconds = i == 3 ? L - n.start : step;
        n.decay = i == 3 ? L * 0.3 : 0;
        m.note(n);
        Note under = tone(Wave::Triangle, semitones(base, steps[i] - 12), 0.3);
        under.start = n.start;
        under.seconds = n.seconds;
        m.note(under);
      }
      break;
    }
    case EffectKind::Crash: {
      Note burst = tone(Wave::Noise, 9000, 0.6);
      burst.freqEnd = 700;
      burst.seconds = L;
      burst.decay = L * 0.3;
      m.note(burst);
      for (int i = 0; i < 4; ++i) {
        Note shard = tone(Wave::Triangle, d.range(1500, 3500), 0.15);
        // Starting in the first half and lasting 0.3 of the length, a shard is over by 0.8 of it
        // and is not cut.
        shard.start = d.range(0, L * 0.5);
        shard.seconds = L * 0.3;
        shard.decay = L * 0.08;
        m.note(shard);
      }
      break;
    }
    case EffectKind::Rumble: {
      Note low = tone(Wave::Noise, d.range(90, 140), 0.6);
      low.seconds = L;
      low.attack = L * 0.2;
      low.release = L * 0.3;
      low.tremoloHz = 9;
      low.tremoloDepth = 0.5;
      m.note(low);
      Note hum = tone(Wave::Triangle, d.range(40, 55), 0.4);
      hum.seconds = L;
      hum.attack = L * 0.2;
      hum.release = L * 0.3;
      m.note(hum);
      break;
    }
    case EffectKind::Swing: {
      Note whoosh = tone(Wave::Noise, 1500, 0.5);
      whoosh.freqEnd = d.range(7000, 12000);
      whoosh.seconds = L;
      // Attack and release together take up the whole length, so the swell turns straight into the
      // fade.
      whoosh.attack = L * 0.4;
      whoosh.release = L * 0.6;
      m.note(whoosh);
      break;
    }
    case EffectKind::Zap: {
      Note n = tone(Wave::Square, d.range(1400, 2200), 0.35);
      n.freqEnd = d.range(150, 300);
      n.seconds = L;
      n.vibratoHz = 40;
      n.vibratoSemitones = 1.5;
      n.decay = L * 0.5;
      m.note(n);
      break;
    }
    case EffectKind::Alert:
      m.sequence(2, [&](int) {
        Note n = tone(Wave::Square, 1320, 0.35);
        n.duty = 0.25;
        n.release = L * 0.1;
        return n;
      });
      break;
    case EffectKind::Whistle: {
      Note up = tone(Wave::Triangle, d.range(900, 1200), 0.4);
      up.freqEnd = up.freq * 1.8;
      up.seconds = L * 0.5;
      up.vibratoHz = 6;
      up.vibratoSemitones = 0.3;
      m.note(up);
      // Copied from the rise to keep its length and vibrato, and started at the pitch where the
      // rise ended: 1000 up to 1800, then down to 800.
      Note down = up;
      down.start = L * 0.5;
      down.freq = up.freqEnd;
      down.freqEnd = up.freq * 0.8;
      m.note(down);
      break;
    }
    case EffectKind::Ring: {
      // Bursts of two tones trading fast, with a pause between bursts.
      const int bursts = std::max(1, static_cast<int>(L / 0.5));
      // There is at least one burst, so this never divides by zero. A length of 1.6 gives 3 bursts
      // of about 0.53 seconds; the twelve notes fill 0.32 seconds of each and the rest is silent.
      const double burst = L / bursts;
      for (int b = 0; b < bursts; ++b)
        for (int i = 0; i < 12; ++i) {
          Note n = tone(Wave::Square, i % 2 ? 1300 : 1050, 0.25);
          n.duty = 0.25;
          n.start = b * burst + i * burst * 0.6 / 12;
          n.seconds = burst * 0.6 / 12;
          n.release = 0.002;
          m.note(n);
        }
      break;
    }
    case EffectKind::Noise: {
      Note n = tone(Wave::Noise, 22050, 0.4);
      n.seconds = L;
      m.note(n);
      break;
    }
    case EffectKind::Wobble: {
      Note n = tone(Wave::Triangle, d.range(200, 320), 0.45);
      n.seconds = L;
      n.vibratoHz = 5;
      n.vibratoSemitones = 3;
      n.release = L * 0.3;
      m.note(n);
      break;
    }
    case EffectKind::Voice: {
      // Syllables at a speaking pitch that rises and falls, each a vowel of
      // its own pulse width.
      const int syllables = std::max(2, static_cast<int>(L / 0.18));
      // Drawn once for the whole voice; each syllable shifts it by a few semitones and the last
      // drops 3 more. One second gives 5 syllables.
      const double pitch = d.range(150, 260);
      m.sequence(syllables, [&](int i) {
        Note n = tone(Wave::Square, semitones(pitch, d.range(-3, 4) + (i == syllables - 1 ? -3 : 0)), 0.35);
        n.duty = d.range(0.1, 0.5);
        n.attack = 0.01;
        n.release = 0.03;
        n.vibratoHz = 5;
        n.vibratoSemitones = 0.4;
        return n;
      });
      break;
    }
    case EffectKind::Fall: {
      Note n = tone(Wave::Square, d.range(800, 1000), 0.35);
      n.duty = 0.25;
      n.freqEnd = n.freq / 8;
      n.seconds = L;
      n.release = L * 0.3;
      m.note(n);
      break;
    }
    case EffectKind::Spikes: {
      m.sequence(3, [&](int) {
        Note n = tone(Wave::Noise, 18000, 0.4);
        n.decay = L / 12;
        return n;
      });
      Note ring = tone(Wave::Square, d.range(2400, 3200), 0.12);
      ring.duty = 0.125;
      ring.seconds = L;
      ring.decay = L * 0.3;
      m.note(ring);
      break;
    }
  }
}

}  // namespace

Samples renderEffect(const EffectEntry& e) {
  Maker m(e);
  makeEffect(m, e.kind);
  finish(m.out, 0.7);
  // A member is not moved from on return by itself; without std::move the samples would be copied.
  return std::move(m.out);
}

}  // namespace engine::sound
