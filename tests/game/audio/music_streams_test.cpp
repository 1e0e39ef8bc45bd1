// Music streams: where the files are looked for, their holders, freeing them,
// and a missing file that plays as silence.
#include <filesystem>

#include "frame/audio/audio_wrappers.hpp"
#include "tests/game/audio/audio_game.hpp"

namespace korvanith {
namespace {

class AudioMusic : public audio_test::AudioGame {};

// lexically_normal resolves ".." in the text alone, so neither the folder nor the file has to
// exist: "game/data" with "../mus/legend.ogg" becomes "game/mus/legend.ogg".
std::string under(const std::string& base, const std::string& rest) {
  return (std::filesystem::path(base) / rest).lexically_normal().string();
}

TEST_F(AudioMusic, MusicNamesStayInsideTheMusicFolder) {
  const std::string data = game().config().dataDir;
  struct Case {
    const char* name;
    bool launcher;
    std::string path;
  };
  // An empty path marks a name that must be refused. "extra/../../secret.ogg" goes down one folder
  // and up two, so it would leave the music folder; the backslash name is refused even though its
  // ".." would only undo the "a".
  const Case cases[] = {
      {"legend.ogg", false, under(data, "mus/legend.ogg")},
      {"legend.ogg", true, under(data, "../mus/legend.ogg")},
      {"extra/song.ogg", false, under(data, "mus/extra/song.ogg")},
      {"", false, ""},
      {"../secret.ogg", false, ""},
      {"extra/../../secret.ogg", true, ""},
      {"/etc/passwd", false, ""},
      {"..", false, ""},
      {"a\\..\\b.ogg", false, ""},
  };
  for (const Case& c : cases) {
    global().launcher = c.launcher;
    EXPECT_EQ(music_file_path(c.name), c.path) << c.name;
    if (c.path.empty()) {
      EXPECT_EQ(snd_init(c.name), 0) << c.name;
    }
  }
  EXPECT_EQ(game().world().count<obj_astream>(), 0) << "a refused name makes no holder";
}

TEST_F(AudioMusic, AMissingFilePlaysAsSilenceLoggedOnce) {
  global().launcher = true;
  const double stream = snd_init("legend.ogg");
  ASSERT_EQ(SoundRef(stream).kind(), SoundRef::Kind::Stream);
  const std::string path = under(game().config().dataDir, "../mus/legend.ogg");
  EXPECT_EQ(linesMentioning(path), 1) << "the launcher's music folder is ../mus/";
  snd_free(stream);
  // The stream was freed and is opened anew, yet the count stays 1: the log's memory does not end
  // with the stream. The fixture's boot resets it for each test.
  snd_init("legend.ogg");
  EXPECT_EQ(linesMentioning(path), 1) << "logged once";

  // Looped it goes on; played once it ends at once, so what waits on it goes on.
  const double looped = mus_loop(snd_init("legend.ogg"));
  const double once = mus_play(snd_init("legend.ogg"));
  EXPECT_TRUE(snd_is_playing(once));
  frames(2);
  EXPECT_TRUE(snd_is_playing(looped));
  EXPECT_FALSE(snd_is_playing(once));
}

TEST_F(AudioMusic, HoldersFreeTheirStreams) {
  const double a = snd_init("missing_song.ogg");
  const double b = snd_init("other_song.ogg");
  ASSERT_EQ(game().world().count<obj_astream>(), 2);
  EXPECT_EQ(game().world().first<obj_astream>()->bstream, 0);
  // Two handles are in play from here: a names the stream, song the voice that plays it. Freeing
  // the first must end the second.
  const double song = mus_loop(a);

  snd_free(a);
  EXPECT_FALSE(audio().streamOpen(SoundRef(a).stream()));
  EXPECT_FALSE(snd_is_playing(song)) << "closing the stream stops it";
  EXPECT_TRUE(audio().streamOpen(SoundRef(b).stream()));
  EXPECT_EQ(game().world().count<obj_astream>(), 1);

  // What nothing holds is left alone.
  for (double stray : {a, 0.0, 999.0, SoundRef(engine::StreamId{4242}).real()}) snd_free(stray);
  // The strays are a stream already freed, no sound at all, a number in the range of bank sounds
  // and a stream id that was never opened.
  EXPECT_EQ(game().world().count<obj_astream>(), 1);
  EXPECT_TRUE(audio().streamOpen(SoundRef(b).stream()));

  // A holder lives across rooms, and its Destroy closes the stream however
  // it comes.
  ASSERT_TRUE(game().gotoRoom(1));
  frames(1);
  // The holder of a is gone, so the first one found is that of b.
  obj_astream* holder = game().world().first<obj_astream>();
  ASSERT_NE(holder, nullptr);
  EXPECT_TRUE(holder->persistent);
  // Destroyed directly and not through snd_free, to show that the closing belongs to the holder
  // itself.
  holder->destroy();
  EXPECT_FALSE(audio().streamOpen(SoundRef(b).stream()));

  // Both earlier streams are closed by now, so snd_free_all needs two new ones to work on.
  const double c = snd_init("missing_song.ogg");
  const double d = snd_init("other_song.ogg");
  snd_free_all();
  EXPECT_EQ(game().world().count<obj_astream>(), 0);
  EXPECT_FALSE(audio().streamOpen(SoundRef(c).stream()));
  EXPECT_FALSE(audio().streamOpen(SoundRef(d).stream()));
  snd_free_all();  // with no holder: nothing
}

}  // namespace
}  // namespace korvanith
