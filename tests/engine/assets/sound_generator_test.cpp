// The build's sound step and the runtime's use of its files: one Ogg Vorbis
// file per effect and song, exactly as long as its entry, the same bytes at
// every build, stale files removed, bad entries named; every kind of effect
// and every mood heard; a real file wins over the placeholder and a file that
// does not decode is logged once and skipped.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/assets/sound/sound_generator.hpp"
#include "engine/assets/sound/sound_render.hpp"
#include "engine/assets/sound/vorbis_writer.hpp"
#include "engine/audio/audio.hpp"
#include "engine/audio/ogg_file.hpp"
#include "tests/engine/audio/audio_test_support.hpp"

namespace engine::sound {

// Each case of the tables below prints its name.
void PrintTo(EffectKind kind, std::ostream* os) { *os << effectKindName(kind); }
// GoogleTest finds PrintTo through the namespace of the argument's type, so both overloads stand
// in engine::sound, outside the unnamed namespace.
void PrintTo(Mood mood, std::ostream* os) { *os << moodName(mood); }

namespace {

namespace fs = std::filesystem;

class SoundGenerator : public audio_test::TempDirAndLog {
 protected:
  // Effects go into an object and songs into an array, so the two arguments are written
  // differently: name and value pairs for the first, bare items for the second. Leaving out the
  // music gives an empty array. Each call replaces sounds.json.
  void writeManifest(const std::string& sounds, const std::string& music = "") {
    write("sounds.json", "{\"sounds\": {" + sounds + "}, \"music\": [" + music + "]}");
  }
  // The output folder can be chosen per call while the manifest stays the same file, so one
  // manifest can fill several folders, or be rewritten between calls to give each folder its own
  // content.
  SoundGenerateResult generate(const std::string& out = "sound") {
    return generateSounds(dir_ / "sounds.json", dir_ / out);
  }
  static std::string read(const fs::path& p) {
    // Binary mode keeps line-end translation from altering the bytes on platforms that do it. A
    // file that cannot be opened reads as an empty string.
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The number of samples a file decodes to; -1 when it does not decode.
  static long decodedSamples(const fs::path& p) {
    const auto pcm = decodeOggFile(p.string());
    // No expected length is negative, so -1 makes a failed decode fail the comparison instead of
    // passing as an empty sound.
    return pcm ? static_cast<long>(pcm->samples.size()) : -1;
  }
};

// Rounding, not truncation, keeps a length such as 0.05, which has no exact binary form, from
// coming out one sample short.
long samplesOf(double seconds) { return std::lround(seconds * kSampleRate); }

constexpr const char* kEffects =
    R"("snd_select": {"length": 0.2, "role": "confirm"},
       "snd_txt_zared": {"length": 0.05, "role": "text"},
       "snd_rumble": {"length": 1.2, "role": "rumble"})";
// The three songs cover the forms an entry can take here: an object, an object with "once", and a
// bare file name that leaves role and length to the defaults.
constexpr const char* kSongs =
    R"({"file": "town.ogg", "role": "town", "length": 6.5},
       {"file": "ending.ogg", "role": "story", "length": 5, "once": true},
       "plain.ogg")";

TEST_F(SoundGenerator, MakesEveryEntryAsLongAsItsEntryAndRewritesOnlyWhatChanged) {
  writeManifest(kEffects, kSongs);
  SoundGenerateResult r = generate();
  // The streamed message is evaluated only when the assertion fails, so front() is not called on
  // an empty list when all is well.
  ASSERT_TRUE(r.ok()) << r.errors.front();
  // Three effects and three songs; the song that draws a warning is still written.
  EXPECT_EQ(r.written, 6);
  ASSERT_EQ(r.warnings.size(), 1u) << "the bare song has no role";
  EXPECT_NE(r.warnings[0].find("plain.ogg"), std::string::npos);
  const struct {
    const char* file;
    // Effects land in snd/ under their key plus ".ogg", songs in mus/ under their own file name.
    // plain.ogg states no length, so it gets the default.
    double seconds;
  } expected[] = {{"snd/snd_select.ogg", 0.2}, {"snd/snd_txt_zared.ogg", 0.05}, {"snd/snd_rumble.ogg", 1.2},
                  {"mus/town.ogg", 6.5},       {"mus/ending.ogg", 5},           {"mus/plain.ogg", kDefaultSongSeconds}};
  for (const auto& e : expected) {
    const auto pcm = decodeOggFile((dir_ / "sound" / e.file).string());
    ASSERT_NE(pcm, nullptr) << e.file;
    EXPECT_EQ(pcm->channels, 1) << e.file;
    EXPECT_EQ(pcm->rate, kSampleRate) << e.file;
    // The decoded count must match to the sample; padding left by the encoder's fixed block sizes
    // would show up here.
    EXPECT_EQ(static_cast<long>(pcm->samples.size()), samplesOf(e.seconds)) << e.file;
    // The length is also asked of probeOggLength, which must agree with the entry to within a
    // tenth of a millisecond.
    EXPECT_NEAR(*probeOggLength((dir_ / "sound" / e.file).string()), e.seconds, 1e-4) << e.file;
  }
  r = generate();
  EXPECT_EQ(r.written, 0);
  EXPECT_EQ(r.unchanged, 6);
}

TEST_F(SoundGenerator, TheSameManifestGivesTheSameBytesInAnyFolder) {
  writeManifest(kEffects, kSongs);
  ASSERT_TRUE(generate("one").ok());
  // Identical bytes rule out anything that varies between runs or folders, such as a random serial
  // number in the Ogg pages or a time stamp.
  ASSERT_TRUE(generate("two").ok());
  for (const char* file : {"snd/snd_select.ogg", "snd/snd_rumble.ogg", "mus/town.ogg", "mus/ending.ogg"}) {
    const std::string one = read(dir_ / "one" / file);
    // read() returns an empty string for a missing file, so without this check two missing files
    // would compare as equal.
    EXPECT_FALSE(one.empty()) << file;
    EXPECT_EQ(one, read(dir_ / "two" / file)) << file;
  }
  EXPECT_NE(read(dir_ / "one/mus/town.ogg"), read(dir_ / "one/mus/plain.ogg")) << "each song its own tune";
}

TEST_F(SoundGenerator, RemovesFilesOfEntriesThatLeftAndKeepsOtherFiles) {
  writeManifest(kEffects, kSongs);
  ASSERT_TRUE(generate().ok());
  write("sound/mus/notes.txt", "kept");
  // "town.ogg" loses its length but keeps its name, so its file stays in use and is not counted as
  // removed.
  writeManifest(R"("snd_select": {"length": 0.2, "role": "confirm"})", R"({"file": "town.ogg", "role": "town"})");
  const SoundGenerateResult r = generate();
  // The four are snd_txt_zared, snd_rumble, ending.ogg and plain.ogg.
  EXPECT_EQ(r.removed, 4);
  EXPECT_TRUE(fs::exists(dir_ / "sound/snd/snd_select.ogg"));
  EXPECT_FALSE(fs::exists(dir_ / "sound/snd/snd_rumble.ogg"));
  EXPECT_FALSE(fs::exists(dir_ / "sound/mus/ending.ogg"));
  EXPECT_TRUE(fs::exists(dir_ / "sound/mus/notes.txt"));
}

TEST_F(SoundGenerator, EntriesWithoutARoleOrWithAnUnknownOneAreNamedAndStillMade) {
  // Each entry has exactly one thing wrong: no role, an unknown role, a negative length, and an
  // unknown role on a song. That makes four warnings, one per entry.
  writeManifest(R"("snd_quiet": {"length": 0.3}, "snd_odd": {"length": 0.3, "role": "kazoo"},
                   "snd_long": {"length": -2, "role": "chime"})",
                R"({"file": "odd.ogg", "role": "polka", "length": 3})");
  const SoundGenerateResult r = generate();
  ASSERT_TRUE(r.ok());
  ASSERT_EQ(r.warnings.size(), 4u);
  const char* named[] = {"snd_quiet", "snd_odd", "snd_long", "odd.ogg"};
  for (const char* name : named) {
    bool found = false;
    // Any warning may hold the name, so the test depends neither on their order nor on their
    // wording.
    for (const std::string& w : r.warnings) found = found || w.find(name) != std::string::npos;
    EXPECT_TRUE(found) << name << " is not named";
  }
  EXPECT_EQ(decodedSamples(dir_ / "sound/snd/snd_quiet.ogg"), samplesOf(0.3));
  // A length of -2 is replaced by the default, while the valid lengths beside it are kept.
  EXPECT_EQ(decodedSamples(dir_ / "sound/snd/snd_long.ogg"), samplesOf(kDefaultEffectSeconds));
  EXPECT_EQ(decodedSamples(dir_ / "sound/mus/odd.ogg"), samplesOf(3));
}

TEST_F(SoundGenerator, NamesThatWouldLeaveTheFolderAreSkipped) {
  writeManifest(R"("../escape": {"role": "confirm"}, "snd_ok": {"role": "confirm"})",
                R"("../../song.ogg", {"file": "/tmp/x.ogg"}, "notes.txt", "fine.ogg")");
  const SoundGenerateResult r = generate();
  EXPECT_TRUE(r.ok());
  // Only snd_ok and fine.ogg remain. The others climb out of the folder, give an absolute path, or
  // do not end in ".ogg".
  EXPECT_EQ(r.written, 2);
  EXPECT_FALSE(fs::exists(dir_ / "escape.ogg"));
  // From sound/mus, "../../song.ogg" would lead to this path.
  EXPECT_FALSE(fs::exists(dir_ / "song.ogg"));
  EXPECT_TRUE(fs::exists(dir_ / "sound/mus/fine.ogg"));
}

TEST_F(SoundGenerator, AMissingOrBrokenManifestIsAnError) {
  EXPECT_FALSE(generateSounds(dir_ / "none.json", dir_ / "sound").ok());
  // Cut off before its value, the text cannot be parsed; the call before it had no file at all.
  write("sounds.json", "{\"sounds\": ");
  EXPECT_FALSE(generate().ok());
}

// The loudness of a stretch of samples.
double rms(const Samples& s, std::size_t from, std::size_t count) {
  // This is the root of the mean square, so sign does not matter: 0.5 and -0.5 give 0.5. A range
  // running past the end of the samples is still divided by the full count, so the missing part
  // weighs as silence. A count of 0 gives 0 instead of a division by zero.
  double sum = 0;
  for (std::size_t i = from; i < from + count && i < s.size(); ++i) sum += double(s[i]) * s[i];
  return count ? std::sqrt(sum / static_cast<double>(count)) : 0;
}

// Besides being finite, each sample must lie within -1 to 1, both ends included. The finite check
// is needed on its own, because NaN compares false with everything and would pass the range check.
// An empty buffer passes, so callers check the size first.
bool allFinite(const Samples& s) {
  for (float v : s)
    if (!std::isfinite(v) || std::abs(v) > 1.0f) return false;
  return true;
}

class EffectKinds : public ::testing::TestWithParam<EffectKind> {};

TEST_P(EffectKinds, AreHeardForTheirWholeLengthShortOrLong) {
  // The lengths run from a twentieth of a second to two seconds, so an attack or fade of fixed
  // length that does not fit a short effect would show.
  for (double seconds : {0.05, 0.4, 2.0}) {
    // The last field is the seed, here the hash of the name, so every kind and length is rendered
    // from the same one.
    const EffectEntry e{"snd_test", GetParam(), seconds, soundHash("snd_test")};
    const Samples s = renderEffect(e);
    ASSERT_EQ(static_cast<long>(s.size()), samplesOf(seconds)) << seconds;
    EXPECT_TRUE(allFinite(s)) << seconds;
    // The loudness is averaged over the whole effect, so a quiet fade is allowed as long as the
    // rest carries it.
    EXPECT_GT(rms(s, 0, s.size()), 0.02) << seconds << " s is silent";
  }
}

// The cases come from allEffectKinds(), so a kind added to that list is tested without a change
// here. The name function must give unique names of letters, digits and underscores, which
// GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Every, EffectKinds, ::testing::ValuesIn(allEffectKinds()),
                         [](const auto& p) { return std::string(effectKindName(p.param)); });

class Moods : public ::testing::TestWithParam<Mood> {};

TEST_P(Moods, FillTheirLengthWithoutLongSilences) {
  // The flag after the length is "once"; false makes this the looped form, which must not fade
  // out.
  const SongEntry looped{"song.ogg", GetParam(), 12.0, false, soundHash("song.ogg")};
  const Samples s = renderSong(looped);
  ASSERT_EQ(static_cast<long>(s.size()), samplesOf(12.0));
  EXPECT_TRUE(allFinite(s));
  // Here "second" is an offset in samples, moved on by one second's worth each time; the 12 s song
  // gives 12 windows. Checking them one by one finds a gap that an average over the whole song
  // would hide.
  for (std::size_t second = 0; second + kSampleRate <= s.size(); second += kSampleRate)
    EXPECT_GT(rms(s, second, kSampleRate), 0.01) << "second " << second / kSampleRate << " is silent";
  // Played once, a song dies away on its last chord.
  const SongEntry once{"song.ogg", GetParam(), 12.0, true, soundHash("song.ogg")};
  const Samples ending = renderSong(once);
  ASSERT_EQ(ending.size(), s.size());
  // The last 0.2 s must be quieter than the song as a whole. The comparison is relative, so it
  // holds for loud and soft moods alike.
  const std::size_t tail = sampleAt(0.2);
  EXPECT_LT(rms(ending, ending.size() - tail, tail), rms(ending, 0, ending.size()));
}

INSTANTIATE_TEST_SUITE_P(Every, Moods, ::testing::ValuesIn(allMoods()),
                         [](const auto& p) { return std::string(moodName(p.param)); });

TEST(SoundManifestReading, SongSeedsAndRolesAreRead) {
  std::vector<std::string> problems;
  const auto doc = nlohmann::json::parse(R"({"music": [{"file": "a.ogg", "role": "battle", "length": 10, "seed": 3},
                                                      {"file": "b.ogg", "role": "fanfare", "length": 4}]})");
  const SoundManifest m = readSoundManifest(doc, problems);
  // Both entries are complete, so reading them must report no problem.
  EXPECT_TRUE(problems.empty());
  ASSERT_EQ(m.songs.size(), 2u);
  EXPECT_EQ(m.songs[0].mood, Mood::Battle);
  // Without a seed of its own the song would be expected to use the hash of its file name; the
  // test asks only that the given seed changes this, not that it is stored as 3.
  EXPECT_NE(m.songs[0].seed, soundHash("a.ogg")) << "a seed of its own changes the tune";
  EXPECT_FALSE(m.songs[0].once);
  // The entry has no "once" key, so the role alone sets it.
  EXPECT_TRUE(m.songs[1].once) << "a fanfare is played once";
}

// The runtime's side: where a sound or a song is looked for.
class PlaceholderFiles : public SoundGenerator {
 protected:
  // Real files in data/ (shorter) and placeholders in gen/ (longer), so the
  // length tells which one played.
  void SetUp() override {
    // The base fixture goes first, since the steps after it write into dir_.
    SoundGenerator::SetUp();
    writeManifest(R"("snd_real": {"length": 0.2, "role": "chime"})",
                  R"({"file": "real.ogg", "role": "calm", "length": 2})");
    // The manifest is used at once, so the next writeManifest can replace it without touching the
    // files in data/.
    ASSERT_TRUE(generate("data").ok());
    writeManifest(
        R"("snd_real": {"length": 0.4, "role": "chime"}, "snd_made": {"length": 0.4, "role": "chime"})",
        R"({"file": "real.ogg", "role": "calm", "length": 3}, {"file": "made.ogg", "role": "calm", "length": 3})");
    ASSERT_TRUE(generate("gen").ok());
    // The tests count log lines, so anything logged during the preparation must not be included.
    log_.clear();
  }
  // Names the placeholder folder and loads the two entries with data/ as the real one. Tests that
  // damage files do so before calling this, so the bank meets the damaged ones.
  SoundBank& bank() {
    audio_.bank().setGeneratedDir((dir_ / "gen").string());
    audio_.bank().loadText(R"({"sounds": {"snd_real": {"length": 0.2}, "snd_made": {"length": 0.4}}})",
                           (dir_ / "data").string());
    return audio_.bank();
  }
  // A sound that cannot be had gives 0 seconds, which the tests read as silence. Otherwise 0.2
  // means the real file and 0.4 the placeholder.
  double pcmSeconds(const std::string& name) {
    const auto pcm = audio_.bank().pcm(audio_.bank().find(name));
    return pcm ? pcm->seconds() : 0;
  }
  // Built without a backend, unlike the one in the last test, so these tests need no sound device.
  Audio audio_;
};

TEST_F(PlaceholderFiles, ARealSoundWinsAndThePlaceholderFillsIn) {
  bank();
  EXPECT_NEAR(pcmSeconds("snd_real"), 0.2, 1e-3);
  EXPECT_NEAR(pcmSeconds("snd_made"), 0.4, 1e-3);
  EXPECT_TRUE(log_.empty());
}

TEST_F(PlaceholderFiles, ASoundThatDoesNotDecodeIsLoggedOnceAndSkipped) {
  // This file starts with the mark of an Ogg page but holds nothing valid after it, so looking at
  // the first bytes is not enough to reject it. The next one is not Ogg at all.
  write("data/snd/snd_real.ogg", "OggS but no vorbis in it");
  write("gen/snd/snd_made.ogg", "not a sound");
  bank();
  EXPECT_NEAR(pcmSeconds("snd_real"), 0.4, 1e-3) << "the placeholder plays instead";
  EXPECT_EQ(pcmSeconds("snd_made"), 0) << "silence";
  // Asking again must not log again: two broken files, two lines in total, however often the
  // sounds are wanted.
  pcmSeconds("snd_real");
  pcmSeconds("snd_made");
  EXPECT_EQ(log_.size(), 2u);
}

TEST_F(PlaceholderFiles, ARealSongWinsAndThePlaceholderFillsIn) {
  const std::string data = (dir_ / "data/mus").string(), gen = (dir_ / "gen/mus").string();
  // The first path is the real song and the second its placeholder. The real one lasts 2 s and the
  // placeholder 3 s, so the length tells which was opened.
  EXPECT_NEAR(audio_.length(audio_.openStream(data + "/real.ogg", gen + "/real.ogg")), 2, 1e-3);
  EXPECT_NEAR(audio_.length(audio_.openStream(data + "/made.ogg", gen + "/made.ogg")), 3, 1e-3);
  EXPECT_TRUE(log_.empty()) << "a song without a real file is no fault";
  // The name is now broken in both folders, so each can be paired with a good or a missing file.
  write("data/mus/broken.ogg", "OggS nothing");
  write("gen/mus/broken.ogg", "nothing");
  // The broken real file is logged, and the placeholder is opened in its place.
  EXPECT_NEAR(audio_.length(audio_.openStream(data + "/broken.ogg", gen + "/made.ogg")), 3, 1e-3);
  // The missing real file adds no line, the broken placeholder adds one, and a stream with neither
  // has length 0.
  EXPECT_EQ(audio_.length(audio_.openStream(data + "/none.ogg", gen + "/broken.ogg")), 0);
  // The same pair once more: the log must stay at two lines, one for each broken file.
  audio_.openStream(data + "/none.ogg", gen + "/broken.ogg");
  EXPECT_EQ(log_.size(), 2u);
}

// On a device (OpenAL; its null driver where there is no sound card) the
// placeholders decode, play and stream without a complaint.
TEST_F(PlaceholderFiles, PlayOnARealDevice) {
  auto backend = makeOpenAlBackend();
  if (!backend) GTEST_SKIP() << "no OpenAL device here";
  Audio audio(std::move(backend));
  audio.setMasterGain(0);  // a test heard on a desk would only disturb
  // This Audio is separate from audio_, because the backend is handed over on construction, so its
  // bank has to be set up again.
  audio.bank().setGeneratedDir((dir_ / "gen").string());
  audio.bank().loadText(R"({"sounds": {"snd_made": {"length": 0.4}}})", (dir_ / "data").string());
  audio.loadGroup(1);
  audio.update(0);
  const VoiceId effect = audio.play(audio.bank().find("snd_made"), 50, false);
  const StreamId song = audio.openStream((dir_ / "data/mus/made.ogg").string(), (dir_ / "gen/mus/made.ogg").string());
  const VoiceId music = audio.play(song, 90, true);
  // Both must be seen playing first; otherwise an effect that never started would pass the check
  // that it has ended.
  ASSERT_TRUE(audio.isPlaying(effect));
  ASSERT_TRUE(audio.isPlaying(music));
  // Thirty steps of 1/30 s make one second: past the effect's 0.4 s, well within the song's 3 s.
  // The loop does not sleep; the time passed is what update is told.
  for (int frame = 0; frame < 30; ++frame) audio.update(1.0 / 30);
  EXPECT_FALSE(audio.isPlaying(effect)) << "the effect ends after its 0.4 s";
  EXPECT_TRUE(audio.isPlaying(music));
  EXPECT_TRUE(log_.empty()) << log_.front();
}

}  // namespace
}  // namespace engine::sound
