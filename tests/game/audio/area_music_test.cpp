// The area musicers as the rooms make them: each starts its area's song
// with its volume and pitch when no song plays, and none when one does; the
// field's silences the footsteps and shows the field logo once a game; the
// bird's switches the footsteps back on and stands only in the field's
// first room; the hidden room's takes the followers, ends every song and
// starts its own over its first steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/audio/audio.hpp"
#include "frame/audio/audio_wrappers.hpp"
#include "frame/state/flags.hpp"
#include "overworld/followers/caterpillar_scripts.hpp"
#include "overworld/followers/obj_caterpillarchara.hpp"
#include "overworld/music/musicer.hpp"
#include "overworld/music/obj_fieldmuslogo.hpp"
#include "tests/case_names.hpp"
#include "tests/game/encounters/field_fixture.hpp"

namespace korvanith {
namespace {

using namespace field_test;

// An instance line in the text that startMade and enterMade take. It ends in a newline, and the
// musicer lines put before it end in one too, so that each instance keeps a line of its own.
constexpr const char* kPlayer = "inst obj_mainchara 300 200\n";

// One row of the table below. An empty song says that the musicer must start nothing; the test
// then returns early and never reads the row's volume and pitch, which is why those rows hold 0,
// 0.
struct SongCase {
  const char* name;
  const char* musicer;
  const char* room;
  double plot;
  const char* song;  // "" for none
  double volume, pitch;
};
// gtest finds this by argument-dependent lookup and prints the row's name in a failure instead of
// the bytes of the struct.
void PrintTo(const SongCase& c, std::ostream* os) { *os << c.name; }

class AreaSongs : public ::testing::TestWithParam<SongCase> {};

TEST_P(AreaSongs, StartTheirSongAtItsVolumeAndPitch) {
  const SongCase& c = GetParam();
  FieldGame g;
  // The plot goes in through startMade's callback and not after the call, because the town, forest
  // and castle rows expect the musicer's choice to depend on it from the start.
  g.startMade(c.room, std::string("inst ") + c.musicer + " 0 0\n" + kPlayer, 640, 480, [&] { global().plot = c.plot; });
  std::vector<Json> plays;
  // Other sound actions and plays that are not music are left out, so the count below speaks of
  // started songs alone.
  for (const Json& j : g.traced("sound"))
    if (j["action"] == "play" && j["music"] == true) plays.push_back(j);
  if (std::string(c.song).empty()) {
    // plays.front() is evaluated only when the expectation fails, which is just when the list has
    // an element to show.
    EXPECT_TRUE(plays.empty()) << plays.front();
    return;
  }
  // Exactly one start is wanted, and an ASSERT is needed here: it leaves the test before front()
  // could be called on an empty list.
  ASSERT_EQ(plays.size(), 1u);
  const Json& last = plays.front();
  EXPECT_EQ(last["name"], c.song);
  EXPECT_NEAR(last["pitch"].get<double>(), c.pitch, 1e-9);
  // Heard at the row's volume x the music volume, the music volume once.
  const engine::Audio& audio = *g.game().audio();
  const engine::VoiceId song = SoundRef(global().currentsong[1]).voice();
  // The effective gain includes the master gain, so dividing by it leaves the song's volume times
  // the music volume. For the dark cliff that is 0.5 times the flag; a music volume counted twice
  // would give a smaller number.
  EXPECT_NEAR(audio.effectiveGain(song) / audio.masterGain(), c.volume * global().flag[flags::kMusicVolume], 1e-9);
}

// The rows on plot come in pairs on both sides of a threshold: the town is silent at 249 and plays
// at 250, the first forest area at 69 and 70. The castle plays on both sides, but changes its song
// between 29 and 30.
INSTANTIATE_TEST_SUITE_P(
    Musicers, AreaSongs,
    ::testing::Values(
        SongCase{"DarkCliff", "obj_musicer_darkcliff", "room_dark1", 0, "creepylandscape.ogg", 0.5, 0.95},
        SongCase{"TownBefore250", "obj_musicer_town", "room_town_mid", 249, "", 0, 0},
        SongCase{"TownFrom250", "obj_musicer_town", "room_town_mid", 250, "town.ogg", 0.8, 0.97},
        SongCase{"Field", "obj_musicer_field", "room_field1", 0, "meadow_of_wishes.ogg", 0.7, 1},
        SongCase{"ForestArea1Before70", "obj_musicer_forest", "room_forest_area1", 69, "", 0, 0},
        SongCase{"ForestArea1From70", "obj_musicer_forest", "room_forest_area1", 70, "forest.ogg", 0.7, 1},
        SongCase{"ForestElsewhere", "obj_musicer_forest", "room_forest_area2", 0, "forest.ogg", 0.7, 1},
        SongCase{"QuietForest", "obj_musicer_quietforest", "room_forest_area2", 0, "still_autumn.ogg", 0.7, 1},
        SongCase{"CastleBefore30", "obj_musicer_darkcastle", "room_cc_1f", 29, "creepydoor.ogg", 1, 1},
        SongCase{"CastleFrom30", "obj_musicer_darkcastle", "room_cc_1f", 30, "castletown_empty.ogg", 1, 1},
        SongCase{"Bird", "obj_musicer_bird", "room_field_start", 0, "bird.ogg", 1, 1}),
    test_names::byName);

// The real first field room, entered as `--room` enters it.
TEST(FieldMusic, StartsOnArrivalWithTheLogoOnceAndCarriesOnThroughTheArea) {
  FieldGame g;
  g.startReal("room_field1");
  // A reference, so the checks after the room change read the state as it is then.
  const GameState& s = global();
  ASSERT_TRUE(snd_is_playing(s.currentsong[1]));
  // This list is filtered by song name and not by action. Comparing its size later therefore
  // catches any new trace entry for the song, not just a second play.
  const auto plays = g.traced("sound", "meadow_of_wishes.ogg");
  ASSERT_FALSE(plays.empty());
  EXPECT_EQ(plays.front()["frame"], 0) << "it starts as the room begins";
  EXPECT_EQ(s.flag[flags::kFootstepsMuted], 1);
  EXPECT_EQ(s.flag[flags::kFieldLogoShown], 1);
  EXPECT_EQ(g.game().world().count<obj_fieldmuslogo>(), 1);
  // The instance's handle is kept as a number. Finding the same number after the room change means
  // that the same voice goes on, where a restart would have given a new one.
  const double song = s.currentsong[1];
  g.game().gotoRoom("room_field2");
  g.step(2);
  EXPECT_EQ(s.currentsong[1], song) << "the song carries on";
  EXPECT_EQ(g.traced("sound", "meadow_of_wishes.ogg").size(), plays.size()) << "no second start";
  EXPECT_EQ(g.game().world().count<obj_fieldmuslogo>(), 0);
}

TEST(FieldMusic, ASongAlreadyPlayingStartsNoLogoButTheFootstepsStaySilent) {
  FieldGame g;
  // The first room serves only to have a song playing when enterMade takes the same game into the
  // field.
  g.startMade("room_dark1", "inst obj_musicer_darkcliff 0 0\n" + std::string(kPlayer));
  ASSERT_TRUE(snd_is_playing(global().currentsong[1]));
  g.enterMade("room_field1", "inst obj_musicer_field 0 0\n" + std::string(kPlayer));
  // The flag stays 0, so a visit without the logo does not use up its one showing.
  EXPECT_EQ(global().flag[flags::kFieldLogoShown], 0);
  EXPECT_EQ(global().flag[flags::kFootstepsMuted], 1);
  EXPECT_EQ(g.game().world().count<obj_fieldmuslogo>(), 0);
  EXPECT_TRUE(g.traced("sound", "meadow_of_wishes.ogg").empty());
}

TEST(FieldMusic, TheLogoSlidesInHoldsAndLeavesFixedOnTheScreen) {
  FieldGame g;
  g.startMade("room_field1", "inst obj_musicer_field 0 0\n" + std::string(kPlayer), 1920, 720);
  auto* logo = g.first<obj_fieldmuslogo>();
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(logo->image_alpha, 0);
  g.step(30);
  // Steps are counted from here to the end: 30 now, 119 after the hold, 148 when the logo must
  // still live and 150 when it must be gone.
  EXPECT_NEAR(logo->offx, 29, 1e-9) << "29 pixels in all, slowing to a stop";
  EXPECT_NEAR(logo->image_alpha, 1, 1e-9);
  g.step(89);
  EXPECT_NEAR(logo->offx, 29, 1e-9) << "it holds";
  // Moving the view and calling the user event by hand shows that the place is worked out from the
  // view: 200 + 180 - 29 = 351.
  g.game().room().view.x = 200;
  logo->eventUser(0);
  EXPECT_NEAR(logo->x, 200 + 180 - 29, 1e-9) << "placed again over the moved view";
  g.step(29);
  EXPECT_TRUE(logo->alive());
  g.step(2);
  EXPECT_EQ(g.game().world().count<obj_fieldmuslogo>(), 0) << "gone at about step 150";
}

TEST(BirdMusicer, StandsStillInTheFieldsFirstRoomAndLetsTheFootstepsBeHeard) {
  struct Case {
    const char* room;
    bool stays;
  };
  for (const Case& c : {Case{"room_field_start", true}, Case{"room_field_forest", false}}) {
    SCOPED_TRACE(c.room);
    FieldGame g;
    g.startMade(c.room, "inst obj_musicer_field 0 0\ninst obj_musicer_bird 400 300\n" + std::string(kPlayer));
    // The field musicer is in the room too, so a 0 means that the bird's has undone its mute. The
    // last block, in room_field1, has the same two musicers and keeps the 1.
    EXPECT_EQ(global().flag[flags::kFootstepsMuted], 0);
    auto* bird = g.first<obj_musicer_bird>();
    ASSERT_EQ(bird != nullptr, c.stays);
    if (!bird) continue;
    EXPECT_EQ(bird->image_index, 1);
    EXPECT_EQ(bird->image_speed, 0);
    EXPECT_TRUE(bird->visible);
  }
  FieldGame g;
  g.startMade("room_field1", "inst obj_musicer_field 0 0\ninst obj_musicer_bird 400 300\n" + std::string(kPlayer));
  EXPECT_EQ(global().flag[flags::kFootstepsMuted], 1) << "other rooms leave the footsteps silent";
  EXPECT_EQ(g.first<obj_musicer_bird>(), nullptr);
}

TEST(HiddenRoomMusicer, TakesTheFollowersThenEndsTheSongThenStartsItsOwn) {
  FieldGame g;
  g.startMade("room_dark1", "inst obj_musicer_darkcliff 0 0\n" + std::string(kPlayer));
  // Followers are made here and again after the room change, so that the first step in the hidden
  // room has some to remove.
  scr_makecaterpillar(300, 200, 2, 0);
  g.enterMade("room_man", "inst obj_musicer_man 0 0\n" + std::string(kPlayer));
  const GameState& s = global();
  scr_makecaterpillar(300, 200, 2, 0);  // as the field controller would
  EXPECT_EQ(s.flag[flags::kVisitorAnswered], 1) << "the room was visited";
  ASSERT_TRUE(snd_is_playing(s.currentsong[1])) << "the cliffs' song still plays";
  // The three steps are checked one at a time because the order matters: the followers go while
  // the old song still sounds, then comes a step of silence, then the new song.
  g.step();
  EXPECT_EQ(g.game().world().count<obj_caterpillarchara>(), 0) << "step 1: alone";
  EXPECT_EQ(s.flag[flags::kNoItemComments], 1);
  EXPECT_TRUE(snd_is_playing(s.currentsong[1]));
  g.step();
  EXPECT_FALSE(snd_is_playing(s.currentsong[1])) << "step 2: every stream freed";
  g.step();
  EXPECT_TRUE(snd_is_playing(s.currentsong[1])) << "step 3: its own song";
  const auto man = g.traced("sound", "man.ogg");
  // Counted by action, since the trace may hold other entries for the same file.
  EXPECT_EQ(std::count_if(man.begin(), man.end(), [](const Json& j) { return j["action"] == "play"; }), 1);
  g.enterMade("room_dark1", kPlayer);
  EXPECT_EQ(s.flag[flags::kNoItemComments], 0) << "the item comments are on again";
}

}  // namespace
}  // namespace korvanith
