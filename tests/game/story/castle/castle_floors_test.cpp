// The card castle's floor controller: the first floor's wall until the
// fifth floor has been entered, the spike gates that Durer's trap rooms
// open, the fourth floor's paintings and their chest, and the castle's
// songs by the room's place in the order.
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/game.hpp"
#include "engine/trace/trace.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/chests/obj_treasure_room.hpp"
#include "overworld/effects/effects_props.hpp"
#include "overworld/walls.hpp"
#include "story/castle/floors/obj_cc_event.hpp"
#include "tests/game/puzzles/puzzle_fixture.hpp"

namespace korvanith {
namespace {

// Checks that the castle's floor controller builds each room from the story flags and picks its
// song. `FloorGame` writes flags or plot in the setup callback and opens a trace into a string
// there; `songs` later reads that trace back to list the music started. Walls, spikes and the
// chest are looked up in the world, where a null result means the object is gone or was not made.
// Some tests change rooms within one game, to tell what lives in the flags from what lives only in
// the room's objects.
constexpr std::size_t kPaintingChestEmptied = 114;  // the item flag of the fourth floor's chest

class FloorGame : public puzzle_test::PuzzleGame {
 public:
  // Each pair is a flag's index and its value, written before the room is built so that the
  // controller finds them when it starts.
  void begin(const std::string& room, std::vector<std::pair<std::size_t, double>> flags = {}) {
    start(room, [&](GameState& s) {
      for (const auto& [index, value] : flags) s.flag[index] = value;
      // The trace is opened during setup so that a song started as the room begins is recorded
      // too.
      game().trace().open(traced_);
    });
  }
  obj_cc_event& floor() {
    auto* c = game().world().first<obj_cc_event>();
    EXPECT_NE(c, nullptr);
    return *c;
  }
  // The songs started so far, by file.
  std::vector<std::string> songs() const {
    std::vector<std::string> out;
    std::istringstream lines(traced_.str());
    for (std::string line; std::getline(lines, line);) {
      // With exceptions turned off, a line that is not valid JSON comes back as discarded and is
      // skipped instead of ending the test.
      const auto e = nlohmann::json::parse(line, nullptr, false);
      if (!e.is_discarded() && e.value("event", "") == "sound" && e.value("action", "") == "play" &&
          e.value("music", false))
        out.push_back(e.value("name", ""));
    }
    return out;
  }
  // The same start as `begin`, but it sets the plot, which the roof's choice of song depends on.
  void beginAt(const std::string& room, double plot) {
    start(room, [&](GameState& s) {
      s.plot = plot;
      game().trace().open(traced_);
    });
  }
  void markPaintings(int count) {
    int marked = 0;
    game().world().with<obj_bluhpainting>([&](obj_bluhpainting& p) {
      // `marked` goes up for every painting, marked or not, so exactly the first `count` in the
      // world's order get the event: for 2, the paintings numbered 0 and 1. With fewer paintings
      // than `count`, all are marked.
      if (marked++ < count) p.onUser(0);
    });
  }

 private:
  std::ostringstream traced_;
};

TEST(CastleFloors, TheFirstFloorsWallStandsUntilTheFifthFloorIsEntered) {
  FloorGame before;
  before.begin("room_cc_1f");
  const engine::Instance* wall = before.game().world().find(before.floor().elevatorblocker);
  ASSERT_NE(wall, nullptr);
  EXPECT_EQ(wall->x, 1040);
  EXPECT_EQ(wall->image_xscale, 6);

  FloorGame fifth;
  fifth.begin("room_cc_5f");
  EXPECT_EQ(global().flag[flags::kFifthFloorReached], 1) << "set as the room begins";

  FloorGame after;
  // The flag is passed in by hand, so this part does not lean on the visit to the fifth floor
  // above.
  after.begin("room_cc_1f", {{flags::kFifthFloorReached, 1}});
  EXPECT_EQ(after.game().world().find(after.floor().elevatorblocker), nullptr);
}

// `solved` is both the value put in the flag and the image index expected of the spikes; `x` and
// `y` are the place of the first spike, and the wall shares its x.
struct GateCase {
  std::string name;
  const char* room;
  std::size_t flag;
  double solved;
  double x, y;
};

void PrintTo(const GateCase& c, std::ostream* os) { *os << c.name; }

class CastleGates : public ::testing::TestWithParam<GateCase> {};

TEST_P(CastleGates, SpikesSinkAndTheWallGoesOnceTheTrapRoomIsSolved) {
  const GateCase& c = GetParam();
  FloorGame g;
  g.begin(c.room, {{c.flag, c.solved}});
  obj_cc_event& floor = g.floor();
  for (std::size_t i = 0; i < floor.spike.size(); ++i) {
    const engine::Instance* spike = g.game().world().find(floor.spike[i]);
    ASSERT_NE(spike, nullptr);
    // The spikes stand in a row 40 px apart: on the second floor the first is at 800 and the next
    // at 840.
    EXPECT_EQ(spike->x, c.x + 40 * static_cast<double>(i));
    EXPECT_EQ(spike->y, c.y);
    EXPECT_EQ(spike->image_index, c.solved) << "frame 0 up, frame 1 down";
    EXPECT_EQ(spike->depth, 900000);
  }
  const engine::Instance* wall = g.game().world().find(floor.darksolid);
  if (c.solved == 1) {
    EXPECT_EQ(wall, nullptr);
  } else {
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->x, c.x);
    EXPECT_EQ(wall->image_xscale, 2);
  }
}

// Each floor comes twice with the same places and only the flag changed, so a difference between
// the two can come only from the flag.
INSTANTIATE_TEST_SUITE_P(
    ByFloor, CastleGates,
    ::testing::Values(GateCase{"SecondFloorShut", "room_cc_2f", flags::kFirstTrapSolved, 0, 800, 280},
                      GateCase{"SecondFloorOpen", "room_cc_2f", flags::kFirstTrapSolved, 1, 800, 280},
                      GateCase{"FourthFloorShut", "room_cc_4f", flags::kSecondTrapSolved, 0, 680, 920},
                      GateCase{"FourthFloorOpen", "room_cc_4f", flags::kSecondTrapSolved, 1, 680, 920}),
    [](const ::testing::TestParamInfo<GateCase>& i) { return i.param.name; });

TEST(CastlePaintings, TwoMarkedAreForgottenOnTheNextVisit) {
  FloorGame g;
  g.begin("room_cc_4f");
  g.markPaintings(2);
  g.step(2);
  EXPECT_EQ(g.floor().bluhtotal, 2);
  EXPECT_EQ(g.game().world().count<obj_treasure_room>(), 0);
  // Leaving and coming back builds the paintings anew. Two marks are one short of the three that
  // set the flag, so nothing carries them over.
  g.game().gotoRoom("room_cc_3f");
  g.step(2);
  g.game().gotoRoom("room_cc_4f");
  g.step(2);
  EXPECT_EQ(g.floor().bluhtotal, 0) << "the marks lived only in the paintings";
  g.game().world().with<obj_bluhpainting>([](obj_bluhpainting& p) { EXPECT_EQ(p.bluh, 0); });
}

TEST(CastlePaintings, TheThirdBringsOutTheChestOnceAndForGood) {
  FloorGame g;
  g.begin("room_cc_4f");
  g.markPaintings(3);
  // One frame is enough for the controller to count the three marks, set the flag and make the
  // chest.
  g.step();
  EXPECT_EQ(global().flag[flags::kPaintingChest], 1);
  ASSERT_EQ(g.game().world().count<obj_treasure_room>(), 1);
  const engine::Instance* chest = g.game().world().first<obj_treasure_room>();
  EXPECT_EQ(chest->x, 480);
  EXPECT_EQ(chest->y, 980);
  g.step(5);
  // A controller that made a chest on every frame it found three marks would have six by now.
  EXPECT_EQ(g.game().world().count<obj_treasure_room>(), 1) << "made only once";

  FloorGame later;
  // The chest must stand even when its item has been taken, and the paintings must look marked
  // from the flag alone, with no event sent to them.
  later.begin("room_cc_4f", {{flags::kPaintingChest, 1}, {kPaintingChestEmptied, 1}});
  EXPECT_EQ(later.game().world().count<obj_treasure_room>(), 1) << "there from the room's start";
  later.game().world().with<obj_bluhpainting>([](obj_bluhpainting& p) {
    EXPECT_EQ(p.bluh, 1);
    EXPECT_EQ(p.image_index, 1);
  });
}

struct SongCase {
  std::string name;
  const char* room;
  const char* song;
  bool heldByTheRoom = true;  // the room's file places the controller
};

void PrintTo(const SongCase& c, std::ostream* os) { *os << c.name; }

class CastleSongs : public ::testing::TestWithParam<SongCase> {};

// The list must hold exactly one song, so a second one started on top of the first fails the test
// just as a wrong one does.
TEST_P(CastleSongs, StartsTheRoomsSongWhenNoneIsPlaying) {
  FloorGame g;
  g.begin(GetParam().room);
  if (!GetParam().heldByTheRoom) g.game().world().create<obj_cc_event>(0, 0);
  ASSERT_EQ(g.game().world().count<obj_cc_event>(), 1);
  EXPECT_EQ(g.songs(), std::vector<std::string>{GetParam().song});
  EXPECT_TRUE(snd_is_playing(global().currentsong[1]));
}

// The entrance and the prison rooms share the basement song and the Vadudu room has its own; the
// other rooms listed take the castle's. The Vadudu room gets its song here because the game starts
// in it, with nothing playing yet.
INSTANTIATE_TEST_SUITE_P(ByRoom, CastleSongs,
                         ::testing::Values(SongCase{"FirstFloor", "room_cc_1f", "card_castle.ogg"},
                                           SongCase{"SixthFloor", "room_cc_6f", "card_castle.ogg"},
                                           SongCase{"VaduduRoom", "room_cc_vadudu", "may_2009.ogg"},
                                           SongCase{"BeforeTheFirstFloor", "room_cc_entrance", "basement.ogg"},
                                           SongCase{"PrisonHall", "room_cc_prison2", "basement.ogg"},
                                           SongCase{"PrisonWayToTheElevator", "room_cc_prison_to_elevator",
                                                    "basement.ogg"},
                                           SongCase{"ThroneRoom", "room_cc_throneroom", "card_castle.ogg"},
                                           SongCase{"BeforeTheRoof", "room_cc_preroof", "card_castle.ogg"}),
                         [](const ::testing::TestParamInfo<SongCase>& i) { return i.param.name; });

TEST(CastleSongs, ThroughAnOrdinaryDoorTheCastleSongGoesOnEvenIntoTheVaduduRoom) {
  FloorGame g;
  g.begin("room_cc_5f");
  // Kept to compare after the room change: the same value means the song was left running, where a
  // matching file name alone could also mean it was started again.
  const double song = global().currentsong[1];
  g.game().gotoRoom("room_cc_vadudu");
  g.step(2);
  EXPECT_EQ(global().currentsong[1], song);
  EXPECT_EQ(g.songs(), std::vector<std::string>{"card_castle.ogg"});
}

// The king's roof holds the controller after the king's scene: on a later
// visit with no song playing the scene's own song starts and the castle's
// does not; coming from the room before, the castle's song goes on.
TEST(CastleSongs, OnTheKingsRoofTheSongOfLaterVisitsComesFirst) {
  FloorGame alone;
  // Both halves use plot 240, so the only difference is whether a song is already playing when the
  // roof is entered.
  alone.beginAt("room_cc_kingbattle", 240);
  ASSERT_EQ(alone.game().world().count<obj_cc_event>(), 1);
  EXPECT_EQ(alone.songs(), std::vector<std::string>{"friendship.ogg"});

  FloorGame walked;
  walked.beginAt("room_cc_preroof", 240);
  const double song = global().currentsong[1];
  // Coming from the room before, the castle's song is already running. The trace must still list
  // it alone, which shows that the roof started neither its own song nor the castle's a second
  // time.
  walked.game().gotoRoom("room_cc_kingbattle");
  walked.step(2);
  EXPECT_EQ(global().currentsong[1], song);
  EXPECT_EQ(walked.songs(), std::vector<std::string>{"card_castle.ogg"});
}

}  // namespace
}  // namespace korvanith
