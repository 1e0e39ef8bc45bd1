// The build's placeholder sounds for the game's own manifest: every entry has
// a role the generator knows and a file that decodes to the entry's length;
// under the null device the songs still report their lengths and end on time,
// and a traced run of a room with music shows its song playing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "app/boot.hpp"
#include "engine/assets/sound/sound_manifest.hpp"
#include "engine/audio/audio.hpp"
#include "engine/audio/ogg_file.hpp"
#include "engine/runner/runner.hpp"
#include "frame/audio/audio_wrappers.hpp"
#include "frame/state/game_state.hpp"
#include "tests/game/content/content_files.hpp"
#include "tests/game/test_game.hpp"
#include "tests/game/trace/trace_lines.hpp"
#include "tests/support/source_dir.hpp"

namespace korvanith {
namespace {

namespace fs = std::filesystem;
using namespace content_test;

engine::sound::SoundManifest gameManifest(std::vector<std::string>& problems) {
  std::string text;
  EXPECT_TRUE(engine::readWholeFile(dataRoot() / "data" / "sounds.json", text));
  return engine::sound::readSoundManifest(nlohmann::json::parse(text, nullptr, false), problems);
}

double fileSeconds(const fs::path& file) {
  const auto pcm = engine::decodeOggFile(file.string());
  return pcm ? pcm->seconds() : -1;
}

TEST(PlaceholderSound, EveryEntryHasAKnownRoleAndALength) {
  std::vector<std::string> problems;
  const auto manifest = gameManifest(problems);
  for (const std::string& p : problems) ADD_FAILURE() << "data/sounds.json: " << p;
  EXPECT_FALSE(manifest.effects.empty());
  EXPECT_FALSE(manifest.songs.empty());
}

TEST(PlaceholderSound, EveryEntryHasAFileThatDecodesToItsLength) {
  std::vector<std::string> problems;
  const auto manifest = gameManifest(problems);
  const fs::path dir(korvanithSoundDir());
  // One sample of rounding at the low rate the placeholders use.
  constexpr double kSample = 1.0 / 22050;
  for (const auto& e : manifest.effects)
    EXPECT_NEAR(fileSeconds(dir / "snd" / (e.name + ".ogg")), e.seconds, kSample) << e.name;
  for (const auto& s : manifest.songs) EXPECT_NEAR(fileSeconds(dir / "mus" / s.file), s.seconds, kSample) << s.file;
}

// Lossy encoding rings past a sound's own peak; no placeholder may reach
// full scale, where it would clip, on any sample.
TEST(PlaceholderSound, EveryFileStaysBelowFullScale) {
  std::vector<std::string> problems;
  const auto manifest = gameManifest(problems);
  const fs::path dir(korvanithSoundDir());
  constexpr int kCeiling = 32767 * 9 / 10;
  auto peakOf = [](const fs::path& file) {
    const auto pcm = engine::decodeOggFile(file.string());
    int peak = 0;
    if (pcm)
      for (std::int16_t v : pcm->samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
    return peak;
  };
  int loud = 0;
  for (const auto& e : manifest.effects) {
    const int peak = peakOf(dir / "snd" / (e.name + ".ogg"));
    EXPECT_LE(peak, kCeiling) << e.name;
    loud += peak > kCeiling ? 1 : 0;
  }
  for (const auto& s : manifest.songs) EXPECT_LE(peakOf(dir / "mus" / s.file), kCeiling) << s.file;
  EXPECT_EQ(loud, 0) << "of " << manifest.effects.size() << " effects";
}

// The credits run over one song played once, free it on their step 1660 and
// leave on 1680: the song must last until it is freed, or the last credits
// pass in silence.
TEST(PlaceholderSound, TheCreditsSongCoversTheCredits) {
  constexpr double kFreedAtStep = 1660, kStepsPerSecond = 30;
  std::vector<std::string> problems;
  const auto manifest = gameManifest(problems);
  const auto song = std::find_if(manifest.songs.begin(), manifest.songs.end(),
                                 [](const engine::sound::SongEntry& s) { return s.file == "rememberme.ogg"; });
  ASSERT_NE(song, manifest.songs.end());
  EXPECT_TRUE(song->once);
  EXPECT_GE(song->seconds, kFreedAtStep / kStepsPerSecond);
  EXPECT_LT(song->seconds, kFreedAtStep / kStepsPerSecond + 1) << "and ends about when it is freed";
}

// A game as the executable makes it, with the build's placeholder sounds.
class SoundedGame : public gametest::TestGame {
 public:
  SoundedGame() : TestGame("sound") {}
  engine::Game& makeSounded() {
    game_.reset();
    engine::GameSetup setup = gameSetup();
    setup.defaultSoundDir = korvanithSoundDir();
    game_ = engine::makeGame(options_, setup, false);
    return *game_;
  }
};

TEST(PlaceholderSound, SongsReportTheirLengthsAndEndOnTimeWithoutADevice) {
  std::vector<std::string> problems;
  const auto manifest = gameManifest(problems);
  SoundedGame run;
  engine::Game& game = run.makeSounded();
  // Empty first rooms keep the start-up chain, which frees music, out of it.
  for (int index : {0, 1}) {
    engine::RoomData empty;
    empty.name = game.roomOrder().entry(index).name;
    game.setRoomData(empty.name, empty);
  }
  game.start();
  engine::Audio& audio = *game.audio();
  for (const auto& s : manifest.songs) {
    const SoundRef stream(snd_init(s.file));
    EXPECT_NEAR(audio.length(stream.stream()), s.seconds, 1e-3) << s.file;
  }
  // Played once, the field song stops after its length and not before.
  const SoundRef song(snd_init("meadow_of_wishes.ogg"));
  const double voice = mus_play(song);
  const int frames = static_cast<int>(std::ceil(32.0 * game.roomSpeed()));
  run.step(frames - 1);
  EXPECT_TRUE(snd_is_playing(voice)) << "still playing one frame before its end";
  run.step(2);
  EXPECT_FALSE(snd_is_playing(voice));
  snd_free_all();
}

TEST(PlaceholderSound, ATracedRunOfARoomShowsItsSongPlaying) {
  gametest::TestSession session("soundtrace");
  const fs::path trace = session.dir() / "trace.jsonl";
  std::vector<std::string> all = {"korvanith", "--headless",  "--save-dir", (session.dir() / "save").string(),
                                  "--room",    "room_field1", "--frames",   "10",
                                  "--trace",   trace.string()};
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  engine::GameSetup setup = gameSetup();
  setup.defaultDataDir = KORVANITH_DATA_DIR;
  setup.defaultSoundDir = korvanithSoundDir();
  ASSERT_EQ(engine::runMain(static_cast<int>(argv.size()), argv.data(), setup), 0);
  std::string text;
  ASSERT_TRUE(engine::readWholeFile(trace, text));
  std::vector<trace_test::Json> plays;
  for (const auto& j : trace_test::traced(text, "sound", "meadow_of_wishes.ogg"))
    if (j["action"] == "play") plays.push_back(j);
  ASSERT_EQ(plays.size(), 1u) << text;
  EXPECT_EQ(plays.front()["frame"], 0) << "the field song starts on arrival";
  EXPECT_EQ(plays.front()["music"], true);
  EXPECT_DOUBLE_EQ(plays.front()["length"].get<double>(), 32.0) << "the placeholder song, not silence";
}

}  // namespace
}  // namespace korvanith
