// Doors that look their way up by the room they stand in, and the doors
// that find no way at all: they take their overlays back and free the player.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "frame/tables/data_tables.hpp"
#include "overworld/doors/door_targets.hpp"
#include "overworld/doors/doors.hpp"
#include "overworld/doors/fades.hpp"
#include "overworld/maze/obj_forestmaze_controller.hpp"
#include "tests/game/doors/door_fixture.hpp"

namespace korvanith {
namespace {

using namespace door_test;

// One door, the room it stands in and the room it must lead to. The fields from `doorY` down have
// defaults, so a row spells them out only when the way out depends on where the door stands, on
// the room's size or on another object in the room.
struct TableCase {
  const char* name;
  const char* door;
  const char* from;
  // Runs on the global state once the rooms are written but before the first one starts, so the
  // door finds these values when it picks its way.
  std::function<void(GameState&)> setup;
  const char* to;
  // Pairs of flag index and the value expected after the change; an empty list checks no flag.
  std::vector<std::pair<int, double>> flagsAfter;
  // The player is put at the same height. The rows for the zared room split at half the height:
  // with 480, y 300 is the lower half and 200 the upper. Those for maze1 and maze2 split at half
  // the width: with 640, y 320 already counts as south although the room is 960 high.
  double doorY = 100;
  int width = 640, height = 480;
  const char* extra = "";  // more lines for the door's room
};

// Each row plays a whole door passage in a game of its own: touch, fade, change and arrival. The
// room is checked on both sides of the change, so a door that leaves a frame early or late fails
// as well as one that picks the wrong row.
TEST(DoorTables, TableDoorsTakeTheirRow) {
  auto none = [](GameState&) {};
  // Captures by value, since the returned function runs long after this call has ended.
  auto plot = [](double p) { return [p](GameState& g) { g.plot = p; }; };
  auto flag = [](int i, double v) { return [i, v](GameState& g) { g.flag[static_cast<size_t>(i)] = v; }; };
  const TableCase cases[] = {
      {"x plain", "obj_doorX", "room_castle_town", none, "room_castle_tutorial", {}},
      {"x before plot 120", "obj_doorX", "room_forest_savepoint_relax", plot(119), "room_forest_maze1", {}},
      {"x from plot 120", "obj_doorX", "room_forest_savepoint_relax", plot(120), "room_forest_savepoint3", {}},
      {"x zared lower half",
       "obj_doorX",
       "room_forest_maze_zared",
       flag(291, 5),
       "room_forest_savepoint_relax",
       {{291, 0}, {292, 0}},
       300,
       640,
       480},
      {"x zared upper half", "obj_doorX", "room_forest_maze_zared", flag(291, 5), "room_forest_maze2", {{291, 5}}, 200},
      {"x castlefront before plot 150", "obj_doorX", "room_forest_castlefront", plot(149), "room_forest_chase2", {}},
      {"x castlefront from plot 150", "obj_doorX", "room_forest_castlefront", plot(150), "room_forest_fightzared", {}},
      {"x fightzared before plot 150", "obj_doorX", "room_forest_fightzared", plot(0), "room_forest_afterzuvivo2", {}},
      {"x maze1 south",
       "obj_doorX",
       "room_forest_maze1",
       flag(291, 2),
       "room_forest_savepoint_relax",
       {{291, 0}, {292, 0}},
       320,
       640,
       960},
      {"x maze2 south",
       "obj_doorX",
       "room_forest_maze2",
       flag(292, 1),
       "room_forest_maze_zared",
       {{291, 5}, {292, 0}},
       320,
       640,
       960},
      // Lower half of a wide room, but above half its width: the maze chooses. The
      // player at x 100 takes exit 2, the right one of pass 7.
      {"x maze2 north",
       "obj_doorX",
       "room_forest_maze2",
       flag(291, 7),
       "room_forest_maze2",
       {{291, 8}},
       400,
       1280,
       480,
       "inst obj_forestmaze_controller 0 0\n"},
      {"x music hidden room seen",
       "obj_doorX_musfade",
       "room_forest_area5",
       flag(910, 1),
       "room_forest_moonstrider",
       {}},
      {"x music 1f", "obj_doorX_musfade", "room_cc_1f", none, "room_cc_prisonelevator", {{239, 1}}},
      {"x music elevator at 2", "obj_doorX_musfade", "room_cc_prisonelevator", flag(239, 2), "room_cc_5f", {}},
      {"x music elevator at 3",
       "obj_doorX_musfade",
       "room_cc_prisonelevator",
       flag(239, 3),
       "room_cc_prison_previrer",
       {}},
      {"x music previrer", "obj_doorX_musfade", "room_cc_prison_previrer", none, "room_cc_prisonelevator", {{239, 3}}},
      {"w plain", "obj_doorW", "room_town_south", none, "room_hospital_lobby", {}},
      {"w music 5f", "obj_doorw_musfade", "room_cc_5f", none, "room_cc_elevator", {{239, 2}}},
      {"w music elevator at 1", "obj_doorw_musfade", "room_cc_elevator", flag(239, 1), "room_cc_1f", {}},
  };
  for (const TableCase& c : cases) {
    SCOPED_TRACE(c.name);
    DoorGame g;
    const DoorKind* kind = doorKind(c.door);
    ASSERT_NE(kind, nullptr);
    // The marker shows which entrance was used: `arrivalX` gives 180 for obj_markerX and 160 for
    // obj_markerw.
    const std::string marker = kind->entrance == 24 ? "obj_markerX" : "obj_markerw";
    g.room(c.from, std::string(c.extra) + doorUnderPlayer(c.door, 100, c.doorY), c.width, c.height);
    // A row that leads back to its own room must skip this, or the arrival room would replace the
    // one that holds the door. For such a row the room name proves nothing; the changed flag (291
    // from 7 to 8) shows that the door worked.
    if (std::string(c.to) != c.from) g.arrivalRoom(c.to);
    c.setup(global());
    g.start(c.from);
    // Runs frames 0 to 7, or 0 to 14 with a music fade; the next step is the frame of the change.
    g.step(kind->musfade ? 15 : 8);
    EXPECT_EQ(g.roomName(), c.from);
    g.step();
    EXPECT_EQ(g.roomName(), c.to);
    EXPECT_DOUBLE_EQ(global().entrance, kind->entrance);
    for (const auto& [i, v] : c.flagsAfter) EXPECT_DOUBLE_EQ(global().flag[static_cast<size_t>(i)], v) << "flag " << i;
    if (std::string(c.to) != c.from) {
      ASSERT_NE(g.player(), nullptr);
      EXPECT_DOUBLE_EQ(g.player()->x, arrivalX(marker));
    }
  }
}

// The hidden room: one in fifty while it has not been seen, never after.
TEST(DoorTables, TheHiddenRoomIsOneInFifty) {
  // No game is made here, so the tables are loaded by hand before the choice is called directly.
  loadDataTables(gametest::projectDataDir().string());
  const DoorKind& door = *doorKind("obj_doorX_musfade");
  const DoorPlace place{"room_forest_area5", 85, 100, 100, 640, 480};
  // Any other name gives -1, so a wrong target cannot pass for one of the two expected rooms.
  auto index = [](const std::string& n) { return n == "room_man" ? 87 : n == "room_forest_moonstrider" ? 86 : -1; };
  struct Case {
    double seen, drawn;
    int room, draws;
  };
  // Only a draw of 50 opens the hidden room; 49 and 1 fall on either side of the usual range. Once
  // flag 910 is set, even a 50 is of no use, as the flag is looked at before anything is drawn: 0
  // draws.
  for (const Case& c : {Case{0, 50, 87, 1}, Case{0, 49, 86, 1}, Case{0, 1, 86, 1}, Case{1, 50, 86, 0}}) {
    GameState g;
    g.flag[910] = c.seen;
    int draws = 0;
    // The draw is passed in as a function, which lets the test fix its result and count how often
    // it is asked for.
    const DoorDestination d = chooseDoorDestination(door, place, g, 140, index, [&] {
      ++draws;
      return c.drawn;
    });
    EXPECT_EQ(d.roomIndex, c.room) << c.seen << " " << c.drawn;
    EXPECT_EQ(draws, c.draws);
  }
}

// Nowhere to go: no room change, no overlay left, the player free, one line,
// and the door stays shut for the rest of the visit.
TEST(DoorTables, AMissingTargetFreesThePlayer) {
  struct Case {
    const char* name;
    const char* door;
    // Empty stands for the last room of the order, whatever its name.
    const char* room;
    std::function<void(GameState&)> setup;
    const char* says;
  };
  auto none = [](GameState&) {};
  // The order doors fail by running off an end: three back from index 2 is -1. The others find no
  // row, a stop that leads nowhere, or a maze room without its controller.
  const Case cases[] = {
      {"before the first room", "obj_doorB", "room_start", none, "past the first room"},
      {"three back from room 2", "obj_doorF", "room_davaroom", none, "past the first room"},
      {"after the last room", "obj_doorA", "", none, "past the last room"},
      {"no row", "obj_doorX", "room_davaroom", none, "no row for room_davaroom"},
      {"no row, music", "obj_doorw_musfade", "room_town_south", none, "no row for room_town_south"},
      {"elevator stop out of range", "obj_doorX_musfade", "room_cc_prisonelevator",
       [](GameState& g) { g.flag[239] = 7; }, "no way"},
      {"elevator idle", "obj_doorw_musfade", "room_cc_elevator", none, "no way"},
      {"maze without controller", "obj_doorX", "room_forest_maze1", none, "no obj_forestmaze_controller"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DoorGame g;
    const std::string room =
        *c.room ? c.room : g.game().roomOrder().entry(g.game().roomOrder().count() - 1).name;
    g.room(room, doorUnderPlayer(c.door));
    c.setup(global());
    g.start(room);
    const DoorKind& kind = *doorKind(c.door);
    // One step more than the fade takes, so the frame in which the room would have changed has
    // already run.
    g.step(kind.musfade ? 16 : 9);
    EXPECT_EQ(g.roomName(), room);
    // -1 means that no room change is waiting for a later frame either.
    EXPECT_EQ(g.game().pendingRoom(), -1);
    EXPECT_DOUBLE_EQ(global().interact, 0);
    EXPECT_EQ(g.count<obj_fadeout>(), 0);
    EXPECT_EQ(g.count<obj_persistentfadein>(), 0);
    EXPECT_EQ(g.linesMentioning(c.door), 1);
    EXPECT_EQ(g.linesMentioning(c.says), 1);
    // Still standing on it: nothing more happens.
    g.step(20);
    // Twenty frames outlast both kinds of fade, so a door that started again would have frozen the
    // player, stacked new overlays or logged a second line by now.
    EXPECT_DOUBLE_EQ(global().interact, 0);
    EXPECT_EQ(g.count<obj_fadeout>(), 0);
    EXPECT_EQ(g.linesMentioning(c.door), 1);
    EXPECT_EQ(g.roomName(), room);
  }
}

}  // namespace
}  // namespace korvanith
