// The area song across doors: a music-fade door fades it out and frees it,
// so the next room's musicer starts its own; a plain door lets it play on,
// and a musicer starts nothing while a song is playing.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio.hpp"
#include "frame/audio/audio_wrappers.hpp"
#include "overworld/music/musicer.hpp"
#include "tests/game/doors/door_fixture.hpp"

namespace korvanith {
namespace {

using namespace door_test;

double songPitch(engine::Game& g) { return g.audio()->pitch(SoundRef(global().currentsong[0]).stream()); }
bool songPlaying() { return snd_is_playing(global().currentsong[1]); }

TEST(DoorMusic, AMusicFadeDoorEndsTheSongAndTheNextRoomStartsItsOwn) {
  DoorGame g;
  g.room("room_dorhouse", "inst obj_musicer_darkcliff 0 0\n" + doorUnderPlayer("obj_doorX_musfade"));
  g.room("room_town_davayard", "inst obj_musicer_darkcastle 0 0\n" + std::string(DoorGame::kArrivals));
  global().flag[16] = 1;
  g.start("room_dorhouse");
  ASSERT_TRUE(songPlaying());
  const double first = global().currentsong[0];
  EXPECT_DOUBLE_EQ(songPitch(g.game()), 0.95);
  const engine::VoiceId voice = SoundRef(global().currentsong[1]).voice();
  g.step(14);  // frames 0 to 13: the fade to silence, restarted every frame
  EXPECT_TRUE(songPlaying());
  EXPECT_LT(g.game().audio()->gain(voice), 0.5);
  g.step();  // frame 14: freed
  EXPECT_FALSE(songPlaying());
  EXPECT_EQ(g.roomName(), "room_dorhouse");
  g.step();  // frame 15: the change, and the castle song
  EXPECT_EQ(g.roomName(), "room_town_davayard");
  EXPECT_TRUE(songPlaying());
  EXPECT_NE(global().currentsong[0], first);
  EXPECT_DOUBLE_EQ(songPitch(g.game()), 1);
}

TEST(DoorMusic, APlainDoorLetsTheSongPlayOn) {
  DoorGame g;
  g.room("room_castle_town", "inst obj_musicer_darkcliff 0 0\n" + doorUnderPlayer("obj_doorX"));
  g.room("room_castle_tutorial", "inst obj_musicer_darkcastle 0 0\n" + std::string(DoorGame::kArrivals));
  g.start("room_castle_town");
  const double song = global().currentsong[0], voice = global().currentsong[1];
  g.step(9);
  EXPECT_EQ(g.roomName(), "room_castle_tutorial");
  EXPECT_DOUBLE_EQ(global().currentsong[0], song);
  EXPECT_DOUBLE_EQ(global().currentsong[1], voice);
  EXPECT_TRUE(songPlaying());
  EXPECT_DOUBLE_EQ(songPitch(g.game()), 0.95);
}

TEST(DoorMusic, MusicersStartTheirSongOnlyWhenNoneIsPlaying) {
  struct Case {
    const char* musicer;
    const char* room;
    double plot;
    double pitch;  // of the song started; 0 for none
  };
  const Case cases[] = {
      {"obj_musicer_town", "room_town_north", 0, 0},
      {"obj_musicer_town", "room_town_north", 250, 0.97},
      {"obj_musicer_darkcastle", "room_castle_town", 29, 1},
      {"obj_musicer_forest", "room_forest_area1", 69, 0},
      {"obj_musicer_forest", "room_forest_area1", 70, 1},
      {"obj_musicer_forest", "room_forest_area2", 0, 1},
      {"obj_musicer_quietforest", "room_forest_area3", 0, 1},
      {"obj_musicer_darkcliff", "room_dark1", 0, 0.95},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.musicer) + " in " + c.room + " at plot " + std::to_string(c.plot));
    DoorGame g;
    g.room(c.room, "inst " + std::string(c.musicer) + " 0 0\n");
    global().plot = c.plot;
    g.start(c.room);
    EXPECT_EQ(songPlaying(), c.pitch > 0);
    if (c.pitch > 0) {
      EXPECT_DOUBLE_EQ(songPitch(g.game()), c.pitch);
    }
    // Another musicer while that song plays changes nothing.
    const double song = global().currentsong[0];
    if (songPlaying()) {
      EXPECT_FALSE(startAreaSong(AreaSong{"other.ogg", 1, 1.5}));
      EXPECT_DOUBLE_EQ(global().currentsong[0], song);
    }
  }
}

}  // namespace
}  // namespace korvanith
