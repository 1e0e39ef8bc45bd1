/*
 * Drives the audio model through its public calls with a clock the tests advance by hand, so an
 * ending or a fade is checked against a counted update and not against real time. The fixture
 * fills the sound bank from a small manifest and loads the groups, then each test plays sounds or
 * streams, keeps the returned voice ids and reads state back through them. Sounds, streams and
 * voices share overloaded calls, so the argument's type decides whether one voice or all voices of
 * a source are meant. The last test puts a recording backend under a second model to see what is
 * passed down to it.
 */
#include "engine/audio/audio.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/core/real.hpp"
#include "tests/engine/audio/audio_test_support.hpp"

namespace engine {
namespace {

// Thirty updates of this length make one second, so a 1 s sound at pitch 1 spans 30 updates.
constexpr double kFrame = 1.0 / 30.0;

// The Audio member is built before SetUp runs, so lines logged by its constructor would not reach
// log_; what the tests do afterwards is captured.
class AudioTest : public audio_test::TempDirAndLog {
 protected:
  void SetUp() override {
    // The base goes first because dir_ is empty until it has run, and loadText below takes it as
    // the folder for sound files.
    TempDirAndLog::SetUp();
    audio.bank().loadText(R"({"sounds": {
        "snd_one":  {"length": 1.0},
        "snd_half": {"length": 0.5, "group": 2},
        "snd_long": {"length": 10.0}}})",
                          dir_.string());
    one = audio.bank().find("snd_one");
    half = audio.bank().find("snd_half");
    longSound = audio.bank().find("snd_long");
    audio.loadGroup(1);
    audio.loadGroup(2);
    // A group counts as loaded from the update after the request, so this zero-length update
    // settles both groups without moving any time.
    audio.update(0);
  }
  // Runs n separate updates rather than one long one, because the tests care about the exact
  // update on which something happens.
  void frames(int n) {
    for (int i = 0; i < n; ++i) audio.update(kFrame);
  }

  Audio audio;
  int one = -1, half = -1, longSound = -1;
};

TEST_F(AudioTest, VoiceIdsGrowAndEndedIdsReferToNothing) {
  VoiceId a = audio.play(one, 50, false);
  VoiceId b = audio.play(one, 50, false);
  ASSERT_TRUE(a.valid());
  EXPECT_LT(a, b);
  // Stopping a before the third play frees its place in the table; c must still get a greater id
  // than b, so a kept copy of a cannot come to mean another voice.
  audio.stop(a);
  VoiceId c = audio.play(one, 50, false);
  EXPECT_LT(b, c);
  EXPECT_FALSE(audio.isPlaying(a));
  // Every operation on a stale id is a no-op with neutral answers.
  audio.setGain(a, 0.3, 0);
  audio.setPitch(a, 2);
  audio.pause(a);
  audio.seek(a, 0.5);
  EXPECT_EQ(audio.gain(a), 0.0);
  EXPECT_EQ(audio.pitch(a), 1.0);
  EXPECT_FALSE(audio.isPaused(a));
  // The list comes back oldest first, with the stopped voice gone.
  EXPECT_EQ(audio.voices(), (std::vector<VoiceId>{b, c}));
  // Neither index belongs to a sound in the bank, so play answers with an invalid id.
  EXPECT_FALSE(audio.play(-1, 50, false).valid());
  EXPECT_FALSE(audio.play(12345, 50, false).valid());
}

TEST_F(AudioTest, FullVoiceTableReplacesTheLowestPriorityOldestFirst) {
  struct Case {
    double newPriority;
    bool played;
    int replaced;  // index into the starting voices, -1 for none
  };
  const Case cases[] = {
      {90, true, 1},   // beats the lowest (10)
      {10, true, 1},   // equal to the lowest: replaces it
      {5, false, -1},  // below everything: not played
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.newPriority);
    // Each case starts from an empty table, so the voices of the case before cannot be the ones
    // replaced.
    audio.stopAll();
    audio.setVoiceLimit(3);
    // These loop and no update runs, so a voice can disappear here by replacement but not by
    // reaching its end.
    std::vector<VoiceId> start = {audio.play(longSound, 50, true), audio.play(longSound, 10, true),
                                  audio.play(longSound, 90, true)};
    VoiceId added = audio.play(one, c.newPriority, false);
    EXPECT_EQ(added.valid(), c.played);
    // The count is 3 either way: a replacement takes one out and puts one in, and a refused sound
    // changes nothing.
    EXPECT_EQ(audio.voiceCount(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(audio.isPlaying(start[i]), i != c.replaced) << i;
  }
  // Among equals the oldest goes first.
  audio.stopAll();
  audio.setVoiceLimit(2);
  VoiceId older = audio.play(longSound, 50, true);
  VoiceId newer = audio.play(longSound, 50, true);
  // All three priorities are 50, so age alone decides and the voice with the smaller id has to go.
  audio.play(one, 50, false);
  EXPECT_FALSE(audio.isPlaying(older));
  EXPECT_TRUE(audio.isPlaying(newer));
}

TEST_F(AudioTest, FadeLandsOnItsFrameAndStays) {
  for (int n : {1, 7, 30}) {
    SCOPED_TRACE(n);
    VoiceId v = audio.play(longSound, 50, true);
    audio.setGain(v, 0.2, 0);
    EXPECT_EQ(audio.gain(v), 0.2);  // 0 ms: at once
    // The duration is in milliseconds, so this is exactly n frames: 7 frames are 233.3 ms, and
    // after 3 of them the gain is 0.2 + 0.8 * 3 / 7, about 0.543.
    audio.setGain(v, 1.0, n * 1000.0 / 30.0);
    // Stops one frame short of the end, so for n = 1 the loop body does not run and the single
    // update below does the whole fade.
    for (int k = 1; k < n; ++k) {
      audio.update(kFrame);
      EXPECT_TRUE(req(audio.gain(v), 0.2 + 0.8 * k / n)) << "frame " << k;
    }
    audio.update(kFrame);
    // Compared exactly, unlike the steps before: a finished fade must hold the target itself, not
    // a sum of steps that comes close to it.
    EXPECT_EQ(audio.gain(v), 1.0) << "frame " << n;
    frames(5);
    EXPECT_EQ(audio.gain(v), 1.0);
    audio.stop(v);
  }
}

TEST_F(AudioTest, PitchDecidesTheFrameANonLoopingVoiceEnds) {
  struct Case {
    double voicePitch, soundPitch;
    int lastFrame;  // the update on which a 1 s sound ends
  };
  const Case cases[] = {{1, 1, 30}, {2, 1, 15}, {0.5, 1, 60}, {4, 1, 8}, {1, 2, 15}, {2, 2, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.voicePitch << " x " << c.soundPitch);
    // An index sets the pitch of the sound and a VoiceId that of one voice; the two multiply.
    audio.setPitch(one, c.soundPitch);
    VoiceId v = audio.play(one, 50, false);
    audio.setPitch(v, c.voicePitch);
    EXPECT_TRUE(req(audio.effectivePitch(v), c.voicePitch * c.soundPitch));
    frames(c.lastFrame - 1);
    EXPECT_TRUE(audio.isPlaying(v));
    // Asking by sound is true while any of its voices plays, so this relies on each earlier case
    // having run its voice to the end.
    EXPECT_TRUE(audio.isPlaying(one));
    audio.update(kFrame);
    EXPECT_FALSE(audio.isPlaying(v));
    EXPECT_FALSE(audio.isPlaying(one));
  }
  // Pitch 0 stands still.
  audio.setPitch(one, 1);
  VoiceId still = audio.play(one, 50, false);
  audio.setPitch(still, 0);
  // At pitch 1 the sound would have ended after 30 of these updates.
  frames(100);
  EXPECT_TRUE(audio.isPlaying(still));
  EXPECT_EQ(audio.position(still), 0.0);
}

TEST_F(AudioTest, LoopingVoicesWrapAndNeverEnd) {
  VoiceId v = audio.play(half, 50, true);
  frames(100);  // 3.333 s of a 0.5 s sound
  EXPECT_TRUE(audio.isPlaying(v));
  // Six whole rounds take 3.0 of the 3.333 s, which leaves the voice at 0.333.
  EXPECT_TRUE(req(audio.position(v), std::fmod(100 * kFrame, 0.5)));
  // A looping voice wraps a seek past the end instead of clamping it: 1.75 less three rounds of
  // 0.5 is 0.25.
  audio.seek(v, 1.75);
  EXPECT_TRUE(req(audio.position(v), 0.25));
}

TEST_F(AudioTest, SeekClampsAndANonLoopingVoiceAtItsEndEnds) {
  VoiceId v = audio.play(one, 50, false);
  audio.seek(v, 0.4);
  EXPECT_TRUE(req(audio.position(v), 0.4));
  audio.seek(v, -3);
  EXPECT_EQ(audio.position(v), 0.0);
  // A seek past the end clamps to the length and does not end the voice itself; the next update
  // does that, so the voice still answers in between.
  audio.seek(v, 5);
  EXPECT_EQ(audio.position(v), 1.0);
  EXPECT_TRUE(audio.isPlaying(v));
  audio.update(kFrame);
  EXPECT_FALSE(audio.isPlaying(v));
}

TEST_F(AudioTest, PausedVoicesHoldPositionAndFade) {
  VoiceId a = audio.play(longSound, 50, false);
  VoiceId b = audio.play(longSound, 50, false);
  // The fade runs from 1 to 0 over 30 frames, so the three updates before the pause bring it to
  // 0.9.
  audio.setGain(a, 0, 1000);
  frames(3);
  audio.pause(a);
  EXPECT_TRUE(audio.isPaused(a));
  EXPECT_TRUE(audio.isPlaying(a));  // paused is still playing
  double heldPosition = audio.position(a);
  double heldGain = audio.gain(a);
  // Only 27 frames of the fade are left, so if it ran on during the pause the gain would have
  // reached 0 by now.
  frames(30);
  EXPECT_EQ(audio.position(a), heldPosition);
  EXPECT_EQ(audio.gain(a), heldGain);
  EXPECT_TRUE(req(audio.position(b), 33 * kFrame));
  audio.resume(a);
  frames(3);
  // Three frames before the pause and three after it; the 30 paused frames leave no trace.
  EXPECT_TRUE(req(audio.position(a), 6 * kFrame));

  // Pausing a by hand first shows that pauseAll and resumeAll keep no memory of single pauses:
  // resumeAll sets a going as well.
  audio.pause(a);
  audio.pauseAll();
  EXPECT_TRUE(audio.isPaused(a) && audio.isPaused(b));
  frames(10);
  // By now b has run 3 + 30 + 3 frames, and the ten under pauseAll add nothing.
  EXPECT_TRUE(req(audio.position(b), 36 * kFrame));
  audio.resumeAll();
  EXPECT_FALSE(audio.isPaused(a) || audio.isPaused(b));
  frames(1);
  EXPECT_TRUE(req(audio.position(b), 37 * kFrame));
}

TEST_F(AudioTest, PausingAStreamPausesOnlyItsVoices) {
  // These files do not exist, which is enough here: an unreadable stream still opens and its
  // looping voices stay alive in silence.
  const StreamId song = audio.openStream(path("mus/song.ogg"));
  const StreamId other = audio.openStream(path("mus/other.ogg"));
  const VoiceId a = audio.play(song, 90, true), b = audio.play(song, 90, true);
  const VoiceId c = audio.play(other, 90, true), effect = audio.play(one, 50, true);
  EXPECT_EQ(audio.streamOf(a), song);
  // A voice that came from the bank has no stream, so the answer is an invalid id.
  EXPECT_FALSE(audio.streamOf(effect).valid());
  audio.pause(song);
  EXPECT_TRUE(audio.isPaused(a) && audio.isPaused(b));
  EXPECT_FALSE(audio.isPaused(c) || audio.isPaused(effect));
  audio.resume(song);
  EXPECT_FALSE(audio.isPaused(a) || audio.isPaused(b));
}

TEST_F(AudioTest, StopBySoundStopsOnlyThatSound) {
  VoiceId a1 = audio.play(one, 50, true);
  VoiceId a2 = audio.play(one, 50, false);
  VoiceId b = audio.play(half, 50, true);
  // Given a sound index, stop ends its looping and its single-shot voice alike.
  audio.stop(one);
  EXPECT_FALSE(audio.isPlaying(a1) || audio.isPlaying(a2) || audio.isPlaying(one));
  EXPECT_TRUE(audio.isPlaying(b));
  audio.stopAll();
  EXPECT_EQ(audio.voiceCount(), 0);
}

TEST_F(AudioTest, EffectiveGainMultipliesVoiceSoundGroupAndMaster) {
  VoiceId v = audio.play(half, 50, true);  // group 2
  audio.setGain(v, 0.5, 0);
  audio.setMasterGain(0.8);
  // Voice 0.5 times master 0.8, with sound and group still at 1.
  EXPECT_TRUE(req(audio.effectiveGain(v), 0.4));
  audio.setGain(half, 0.5, 0);
  audio.setGroupGain(2, 0.5, 0);
  // The sound and the group each halve the 0.4, which gives 0.1.
  EXPECT_TRUE(req(audio.effectiveGain(v), 0.1));
  EXPECT_EQ(audio.gain(v), 0.5);  // the voice's own gain is untouched
  audio.setGroupGain(1, 0, 0);    // another group
  EXPECT_TRUE(req(audio.effectiveGain(v), 0.1));
  // Bad values change nothing; negative gains are silence.
  audio.setMasterGain(std::nan(""));
  // Had either bad value been taken, the product would be NaN or infinite and would no longer
  // match 0.1.
  audio.setGain(v, INFINITY, 0);
  EXPECT_TRUE(req(audio.effectiveGain(v), 0.1));
  audio.setGain(v, -1, 0);
  EXPECT_EQ(audio.gain(v), 0.0);
}

TEST_F(AudioTest, GroupsReportLoadedFromTheNextUpdate) {
  EXPECT_FALSE(audio.groupLoaded(7));
  // No sound in the manifest belongs to group 7, and it goes through the same steps as a group
  // that has some.
  audio.loadGroup(7);
  EXPECT_FALSE(audio.groupLoaded(7));
  audio.update(kFrame);
  EXPECT_TRUE(audio.groupLoaded(7));
  EXPECT_FALSE(audio.groupLoaded(8));
  // A repeated request must not put the group back to waiting, since code that polls groupLoaded
  // would then see it drop out for a frame.
  audio.loadGroup(7);  // asking again keeps it loaded
  EXPECT_TRUE(audio.groupLoaded(7));
}

TEST_F(AudioTest, UnreadableMusicIsASilentStreamLoggedOncePerPath) {
  const std::string missing = path("mus/nothing.ogg");
  // A run of one repeated byte has no Ogg page header, so this file can be opened but not decoded.
  const std::string corrupt = write("mus/corrupt.ogg", std::string(300, '\x5a'));
  for (const std::string& file : {missing, corrupt}) {
    SCOPED_TRACE(file);
    // Cleared for each file, so the count of one below covers two opens of the same path.
    log_.clear();
    StreamId s = audio.openStream(file);
    StreamId again = audio.openStream(file);
    ASSERT_TRUE(s.valid());
    // Two opens of one path give separate streams, each with its own gain and its own close.
    EXPECT_NE(s, again);
    EXPECT_EQ(audio.length(s), 0.0);
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_NE(log_[0].find(file), std::string::npos);

    VoiceId looped = audio.play(s, 90, true);
    audio.setGain(s, 0.5, 0);
    audio.setGain(looped, 0.85, 0);
    // The stream's gain of 0.5 acts like a sound's gain: 0.85 * 0.5 is 0.425.
    EXPECT_TRUE(req(audio.effectiveGain(looped), 0.425));
    VoiceId once = audio.play(again, 90, false);
    // Ten seconds on a stream of length 0: the looping voice has no end to reach and stays, while
    // the single-shot voice ends.
    frames(300);
    EXPECT_TRUE(audio.isPlaying(looped));
    EXPECT_TRUE(audio.isPlaying(s));
    EXPECT_FALSE(audio.isPlaying(once));

    audio.closeStream(s);
    EXPECT_FALSE(audio.isPlaying(looped));
    EXPECT_FALSE(audio.streamOpen(s));
    // A closed stream id stays dead, so playing it gives an invalid voice instead of reopening the
    // file.
    EXPECT_FALSE(audio.play(s, 90, true).valid());
    audio.closeStream(again);
  }
}

// Records what the model tells a backend.
class RecordingBackend : public AudioBackend {
 public:
  // Kept apart from the backend because the model owns and destroys that, and the test reads the
  // stops after the model is gone. Starts and stops keep their order and number, while the maps
  // hold the latest value for each voice.
  struct Log {
    std::vector<VoiceStart> starts;
    std::map<std::int64_t, double> gain, pitch;
    std::map<std::int64_t, bool> paused;
    std::vector<std::int64_t> stops;
  };
  // Holds a reference, so the Log must outlive the model that owns this backend.
  explicit RecordingBackend(Log& log) : log_(log) {}
  bool audible() const override { return false; }
  void start(const VoiceStart& s) override { log_.starts.push_back(s); }
  void stop(VoiceId v) override { log_.stops.push_back(v.value); }
  void setGain(VoiceId v, double g) override { log_.gain[v.value] = g; }
  void setPitch(VoiceId v, double p) override { log_.pitch[v.value] = p; }
  void setPaused(VoiceId v, bool p) override { log_.paused[v.value] = p; }
  void seek(VoiceId, double) override {}
  void update() override {}

 private:
  Log& log_;
};

TEST_F(AudioTest, BackendHearsEffectiveValuesAndEveryEnd) {
  RecordingBackend::Log rec;
  {
    // The inner block ends the model's life before the last expectation, while rec lives on
    // outside it.
    Audio model(std::make_unique<RecordingBackend>(rec));
    int sound = model.bank().find("snd_tick");  // a placeholder of 0.5 s
    // Set before play, so the start record must already carry it: voice gain 1 times master 0.5.
    model.setMasterGain(0.5);
    VoiceId v = model.play(sound, 50, false);
    ASSERT_EQ(rec.starts.size(), 1u);
    EXPECT_EQ(rec.starts[0].voice, v);
    EXPECT_EQ(rec.starts[0].pcm, nullptr);  // silence
    EXPECT_TRUE(req(rec.starts[0].gain, 0.5));
    model.setGain(v, 0.5, 100);
    model.setPitch(v, 2);
    // Half of the 100 ms fade takes the voice from 1 to 0.75, and the master makes that 0.375. At
    // pitch 2 the position is now 0.1 s.
    model.update(0.05);
    EXPECT_TRUE(req(rec.gain[v.value], 0.375));  // halfway through the fade, x master
    EXPECT_TRUE(req(rec.pitch[v.value], 2));
    model.pause(v);
    EXPECT_TRUE(rec.paused[v.value]);
    model.resume(v);
    EXPECT_FALSE(rec.paused[v.value]);
    // Adds 0.4 s of sound to the 0.1 s already played, which reaches the placeholder's 0.5 s.
    model.update(0.2);  // 0.25 s at pitch 2: the end
    EXPECT_EQ(rec.stops, (std::vector<std::int64_t>{v.value}));
    // Looped and left playing on purpose, so that the model's destructor has a voice to stop.
    model.play(sound, 50, true);
  }
  EXPECT_EQ(rec.stops.size(), 2u);  // the model stops what plays when it goes
}

}  // namespace
}  // namespace engine
