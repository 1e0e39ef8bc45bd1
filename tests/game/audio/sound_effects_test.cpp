// The sound scripts against the runtime's voice model: handles, priorities,
// fades counted in frames, pitch, and the consoles' pause and resume.
#include <cmath>
#include <limits>

#include "frame/audio/audio_wrappers.hpp"
#include "tests/game/audio/audio_game.hpp"

namespace korvanith {
namespace {

class AudioSounds : public audio_test::AudioGame {};
using Kind = SoundRef::Kind;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// No game is needed, as a SoundRef sorts a number by its range alone. Sounds are stored one above
// their bank index, so that 0 can mean none: 1 is index 0 and 999 is index 998. Streams count from
// 1e6 and voices from 1e9, so 1e6 + 7 is stream 7.
TEST(AudioSoundRef, NumbersFallIntoDisjointRanges) {
  struct Case {
    double number;
    Kind kind;
    std::int64_t value;
  };
  const Case cases[] = {
      {0, Kind::None, -1},          {-1, Kind::None, -1},          {0.5, Kind::None, -1},
      {kNaN, Kind::None, -1},       {kInf, Kind::None, -1},        {1, Kind::Sound, 0},
      {999, Kind::Sound, 998},      {1e6, Kind::Stream, 0},        {1e6 + 7, Kind::Stream, 7},
      {1e9, Kind::Voice, 0},        {1e9 + 123456, Kind::Voice, 123456},
  };
  for (const Case& c : cases) {
    const SoundRef ref(c.number);
    EXPECT_EQ(ref.kind(), c.kind) << c.number;
    // A number of kind None falls through to the voice branch, so its rows also check that voice()
    // then gives -1.
    const std::int64_t value = c.kind == Kind::Sound    ? ref.soundIndex()
                               : c.kind == Kind::Stream ? ref.stream().value
                                                        : ref.voice().value;
    EXPECT_EQ(value, c.value) << c.number;
    // A number that names nothing does not survive the round trip: 0.5 and NaN both read back as
    // 0.
    if (c.kind != Kind::None) EXPECT_EQ(ref.real(), c.number);
    else EXPECT_EQ(ref.real(), 0);
  }
}

// The rule is frames / rate x 1000, so 30 frames at 15 a second are 2000 ms. Negative or NaN
// frames give 0, and a rate that is zero, negative or not finite is replaced before the division.
TEST_F(AudioSounds, FramesBecomeMillisecondsWithASaneRate) {
  struct Case {
    double frames, measured, roomSpeed, ms;
  };
  const Case cases[] = {
      {30, 30, 30, 1000},  {30, 15, 30, 2000},   {0, 30, 30, 0},       {-4, 30, 30, 0},
      // Not measured yet, zero or not finite: the room speed.
      {30, 0, 30, 1000},   {30, -1, 30, 1000},   {30, kNaN, 15, 2000}, {30, kInf, 30, 1000},
      // And a room speed as bad: 30.
      {30, 0, 0, 1000},    {30, kNaN, kInf, 1000},
      {kNaN, 30, 30, 0},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(fadeMilliseconds(c.frames, c.measured, c.roomSpeed), c.ms)
        << c.frames << " frames at " << c.measured << " (room speed " << c.roomSpeed << ")";
  // Several rows have neither a usable measured rate nor a usable room speed, but the warning must
  // come once.
  EXPECT_EQ(linesMentioning("no usable frame rate"), 1);
}

// A fade counts the frame rate the game really reaches: 30 frames at a
// measured 15 frames a second last 2 seconds, and still end on the 30th frame.
TEST_F(AudioSounds, AFadeGoesByTheMeasuredFrameRate) {
  boot("desktop");
  game().setRoomSpeed(30);
  game().setMeasuredFrameRate(15);
  EXPECT_DOUBLE_EQ(fadeMilliseconds(30), 2000);
  const engine::VoiceId voice = SoundRef(snd_loop("snd_a")).voice();
  snd_volume(voice, 0.5, 30);
  frames(29);
  // A straight fade from 1 to 0.5 would stand near 0.517 after 29 of 30 frames, so the small
  // margin is enough to tell a fade still running from a finished one.
  EXPECT_GT(audio().gain(voice), 0.5 + 1e-4);
  frames(1);
  EXPECT_NEAR(audio().gain(voice), 0.5, 1e-9);
  game().setMeasuredFrameRate(0);  // not measured: the room speed
  EXPECT_DOUBLE_EQ(fadeMilliseconds(30), 1000);
}

TEST_F(AudioSounds, EffectsGiveWayToMusicAndReplaceEachOther) {
  // With room for a single voice, every start below has to compete with the one that is playing,
  // and the priorities decide.
  audio().setVoiceLimit(1);
  const double song = mus_loop(snd_init("missing_song.ogg"));
  ASSERT_TRUE(snd_is_playing(song));
  EXPECT_EQ(snd_play("snd_a"), 0) << "an effect at 50 must not replace music at 90";
  EXPECT_TRUE(snd_is_playing(song));

  // The song has to go first, or the two effects would be refused by it instead of meeting each
  // other.
  snd_stop_all();
  const double first = snd_play("snd_a");
  const double second = snd_loop("snd_b");
  EXPECT_FALSE(snd_is_playing(first)) << "an equal priority replaces the oldest";
  EXPECT_TRUE(snd_is_playing(second));
  // The other direction of the first check: music takes the only voice from an effect.
  const double music = mus_play(snd_init("other_song.ogg"));
  EXPECT_TRUE(snd_is_playing(music));
  EXPECT_FALSE(snd_is_playing(second));
}

TEST_F(AudioSounds, NothingStopsOrPausesNoSound) {
  // A fresh game's song globals are 0: they must not reach bank index 0.
  ASSERT_EQ(SoundRef("snd_a").soundIndex(), 0);
  // This effect is bank index 0, the sound that would be hit if a song global of 0 were taken for
  // an index. It has to come through the three calls below untouched.
  const double effect = snd_play("snd_a");
  snd_stop(global().currentsong[1]);
  snd_pause(global().batmusic[1]);
  snd_volume(global().currentsong[1], 0, 0);
  EXPECT_TRUE(snd_is_playing(effect));
  EXPECT_FALSE(audio().isPaused(SoundRef(effect).voice()));
  EXPECT_EQ(audio().gain(SoundRef(effect).voice()), 1.0);
  // The effect can be stopped by its name, so its survival above was not because stopping does
  // nothing.
  snd_stop("snd_a");
  EXPECT_FALSE(snd_is_playing(effect));
}

TEST_F(AudioSounds, AFadeOfNFramesReachesItsGainOnTheNthFrame) {
  struct Case {
    double roomSpeed, frames;
  };
  // The length is held in frames whatever the room speed: 30 frames are 1000 ms at 30 and 2000 ms
  // at 15, and 7 frames at 60 are about 117 ms, which is no whole number of milliseconds.
  for (const Case c : {Case{30, 30}, Case{15, 30}, Case{60, 7}}) {
    boot("desktop");
    game().setRoomSpeed(c.roomSpeed);
    const engine::VoiceId voice = SoundRef(snd_loop("snd_a")).voice();
    snd_volume(voice, 0.5, c.frames);
    frames(static_cast<int>(c.frames) - 1);
    EXPECT_GT(audio().gain(voice), 0.5 + 1e-4) << "one frame early at room speed " << c.roomSpeed;
    frames(1);
    EXPECT_NEAR(audio().gain(voice), 0.5, 1e-9) << "at room speed " << c.roomSpeed;
  }
  // Given a name, the call sets the gain of the sound itself, so it is read back through the
  // bank's index and not from a voice.
  snd_volume("snd_a", 0.25, 0);
  EXPECT_EQ(audio().gain(audio().bank().find("snd_a")), 0.25) << "0 frames sets it at once";
}

TEST_F(AudioSounds, MusicVolumeScalesTheGain) {
  const double song = mus_loop(snd_init("missing_song.ogg"));
  EXPECT_NEAR(audio().gain(SoundRef(song).voice()), 0.85, 1e-12);
  // snd_volume sets the plain gain, while mus_volume multiplies by the music volume, which the
  // fixture sets to 0.85. That is why 1 brings back 0.85 and 0.5 ends at 0.425.
  snd_volume(song, 0.2, 0);
  mus_volume(song, 1, 0);
  EXPECT_NEAR(audio().gain(SoundRef(song).voice()), 0.85, 1e-12);
  mus_volume(song, 0.5, 10);
  frames(10);
  EXPECT_NEAR(audio().gain(SoundRef(song).voice()), 0.425, 1e-9);
}

TEST_F(AudioSounds, PitchOfAnInstanceAndOfASound) {
  const double voice = snd_loop("snd_a");
  snd_pitch(voice, 1.5);
  snd_pitch("snd_a", 0.5);
  EXPECT_EQ(audio().pitch(SoundRef(voice).voice()), 1.5);
  // The pitch of the instance and that of its sound are kept apart and multiplied when heard: 1.5
  // x 0.5 = 0.75.
  EXPECT_DOUBLE_EQ(audio().effectivePitch(SoundRef(voice).voice()), 0.75);

  const double stream = snd_init("missing_song.ogg");
  const double song = mus_loop_ext(stream, 0.5, 1.2);
  // mus_loop_ext puts the pitch on the stream, and the voice is heard at 1.2 through it.
  EXPECT_EQ(audio().pitch(SoundRef(stream).stream()), 1.2);
  EXPECT_DOUBLE_EQ(audio().effectivePitch(SoundRef(song).voice()), 1.2);
}

// However a song is started, it is heard at its own volume x the music volume
// x the master volume, the music volume counted once; fading its instance
// scales that level.
TEST_F(AudioSounds, ASongCountsTheMusicVolumeOnce) {
  struct Case {
    const char* how;
    // A plain function pointer holds both the scripts themselves and the lambdas, as long as these
    // capture nothing.
    double (*start)(const SoundRef&);
    double volume;
  };
  const Case cases[] = {
      {"mus_play", mus_play, 1},
      {"mus_loop", mus_loop, 1},
      {"mus_loop_ext at 1", [](const SoundRef& s) { return mus_loop_ext(s, 1, 1); }, 1},
      {"mus_loop_ext at 0.8", [](const SoundRef& s) { return mus_loop_ext(s, 0.8, 0.97); }, 0.8},
      {"mus_loop_ext at 0.6", [](const SoundRef& s) { return mus_loop_ext(s, 0.6, 0.7); }, 0.6},
  };
  constexpr double kMusic = 0.85, kMaster = 0.6;
  audio().setMasterGain(kMaster);
  for (const Case& c : cases) {
    const engine::VoiceId voice = SoundRef(c.start(snd_init("missing_song.ogg"))).voice();
    // For the row at 0.8 this is 0.8 x 0.85 x 0.6 = 0.408, and 0.204 once faded to half. Counting
    // the music volume twice would give about 0.347.
    const double heard = c.volume * kMusic * kMaster;
    EXPECT_NEAR(audio().effectiveGain(voice), heard, 1e-12) << c.how;
    mus_volume(SoundRef(voice), 0.5, 0);
    EXPECT_NEAR(audio().effectiveGain(voice), heard * 0.5, 1e-12) << c.how << ", faded to half";
    // Each row gets a stream of its own, so a volume or pitch left by one cannot reach the next.
    snd_free_all();
  }
}

TEST_F(AudioSounds, PauseAndResumeMuteOnlyOnTheConsoles) {
  struct Case {
    const char* platform;
    double pausedGain, resumedGain;
  };
  // On the consoles the pause takes the gain to 0 and the resume sets it to 1, not back to 0.85.
  // On the other platforms the gain is not touched.
  const Case cases[] = {{"desktop", 0.85, 0.85}, {"android", 0.85, 0.85}, {"switch", 0, 1},
                        {"ps4", 0, 1},           {"ps5", 0, 1}};
  for (const Case& c : cases) {
    boot(c.platform);
    // Slot 0 holds the stream and slot 1 the voice playing it; the pause and resume below are
    // given the voice.
    global().currentsong[0] = snd_init("missing_song.ogg");
    global().currentsong[1] = mus_loop(global().currentsong[0]);
    const engine::VoiceId voice = SoundRef(global().currentsong[1]).voice();
    snd_pause(global().currentsong[1]);
    EXPECT_TRUE(audio().isPaused(voice)) << c.platform;
    EXPECT_NEAR(audio().gain(voice), c.pausedGain, 1e-12) << c.platform;
    frames(3);
    snd_resume(global().currentsong[1]);
    EXPECT_FALSE(audio().isPaused(voice)) << c.platform;
    EXPECT_NEAR(audio().gain(voice), c.resumedGain, 1e-12) << c.platform;
  }
}

TEST_F(AudioSounds, PausingAStreamPausesItsInstances) {
  const double stream = snd_init("missing_song.ogg");
  const engine::VoiceId a = SoundRef(mus_loop(stream)).voice();
  const engine::VoiceId b = SoundRef(snd_play(stream)).voice();
  const engine::VoiceId effect = SoundRef(snd_loop("snd_a")).voice();
  // A stream handle reaches each voice that plays the stream, however it was started: a came from
  // mus_loop and b from snd_play. The effect has another source and plays on.
  snd_pause(stream);
  EXPECT_TRUE(audio().isPaused(a));
  EXPECT_TRUE(audio().isPaused(b));
  EXPECT_FALSE(audio().isPaused(effect));
  snd_resume(stream);
  EXPECT_FALSE(audio().isPaused(a));
  EXPECT_FALSE(audio().isPaused(b));
}

}  // namespace
}  // namespace korvanith
