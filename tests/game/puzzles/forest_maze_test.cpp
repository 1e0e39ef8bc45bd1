// The forest maze: its passes, its exit table and the way through it,
// walked north through the real maze rooms by the arrow keys, the right way
// and with wrong turns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game.hpp"
#include "engine/object/object_registry.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/field_kinds.hpp"
#include "overworld/maze/maze_rules.hpp"
#include "overworld/maze/obj_forestmaze_controller.hpp"
#include "tests/game/puzzles/puzzle_fixture.hpp"
#include "tests/support/source_dir.hpp"

namespace korvanith::puzzle_test {
namespace {

using namespace maze;

// One row of the pass table: the progress number, whether it belongs to the second room, the exit
// each guide takes, the right exit, and whether battle mode is on. Exits 0 and 1 belong to the
// first room, 2 to 4 to the second.
struct PassCase {
  double progress;
  bool second;
  double dadodi, zared, right;
  bool battle;
};
void PrintTo(const PassCase& c, std::ostream* out) { *out << "pass" << c.progress; }

class MazePasses : public ::testing::TestWithParam<PassCase> {};

// Besides matching the table, each pass must keep both guides off the right exit. In the first
// room Zared has kNoExit, so there only Dadodi marks the wrong side.
TEST_P(MazePasses, SetUpTheirGuidesAndTheirRightExit) {
  const PassCase& c = GetParam();
  const auto pass = configuration(c.progress);
  // The lookup can come back empty, so this has to stop the test before the pass is dereferenced.
  ASSERT_TRUE(pass);
  EXPECT_EQ(pass->secondRoom, c.second);
  EXPECT_EQ(pass->dadodi_side, c.dadodi);
  EXPECT_EQ(pass->zared_side, c.zared);
  EXPECT_EQ(pass->proper_choice, c.right);
  EXPECT_EQ(pass->battlemode, c.battle);
  EXPECT_NE(pass->proper_choice, pass->dadodi_side) << "no guide takes the right exit";
  EXPECT_NE(pass->proper_choice, pass->zared_side);
}

// Read down the right-exit column, the way through is 0, 1, 0, 1 in the first room and 3, 4, 2, 3
// in the second. Number 4 is left out because it is no pass; the second part starts at 5.
INSTANTIATE_TEST_SUITE_P(Table, MazePasses,
                         ::testing::Values(PassCase{0, false, 1, kNoExit, 0, false},
                                           PassCase{1, false, 0, kNoExit, 1, true},
                                           PassCase{2, false, 1, kNoExit, 0, false},
                                           PassCase{3, false, 0, kNoExit, 1, true}, PassCase{5, true, 2, 4, 3, true},
                                           PassCase{6, true, 3, 2, 4, false}, PassCase{7, true, 3, 4, 2, false},
                                           PassCase{8, true, 2, 4, 3, true}),
                         [](const auto& p) { return "pass" + std::to_string(static_cast<int>(p.param.progress)); });

// 4 lies between the two parts and 9 is what a finished maze leaves behind, so neither may yield a
// pass. 2.5 checks that a fraction is refused and not rounded to a neighbour.
TEST(MazePasses, OnlyTheirOwnNumbersArePasses) {
  for (double bad : {-1.0, 4.0, 9.0, 10.0, 2.5, 1e9}) EXPECT_FALSE(configuration(bad)) << bad;
}

struct ExitXCase {
  const char* name;
  bool second;
  double x;
  double exit;
};
void PrintTo(const ExitXCase& c, std::ostream* out) { *out << c.name; }
class MazeExitZones : public ::testing::TestWithParam<ExitXCase> {};

// With 640 as the last argument the first room splits at 320, and 320 itself already belongs to
// the right. The second room has lower bounds at 100, 260 and 420 for exits 2, 3 and 4: 259 is
// still exit 2, 260 is exit 3, and anything below 100 is no exit.
TEST_P(MazeExitZones, TellTheExitFromThePlayersX) {
  EXPECT_EQ(exitAt(GetParam().second, GetParam().x, 640), GetParam().exit);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MazeExitZones,
    ::testing::Values(ExitXCase{"first_left", false, 100, 0}, ExitXCase{"first_below_half", false, 319.9, 0},
                      ExitXCase{"first_half_is_right", false, 320, 1}, ExitXCase{"first_right", false, 500, 1},
                      ExitXCase{"second_far_left_none", true, 99, kNoExit}, ExitXCase{"second_2_from", true, 100, 2},
                      ExitXCase{"second_2_to", true, 259, 2}, ExitXCase{"second_3_from", true, 260, 3},
                      ExitXCase{"second_3_to", true, 419, 3}, ExitXCase{"second_4", true, 420, 4}),
    [](const auto& p) { return std::string(p.param.name); });

// A run of north exits through the rules: the exit taken each time, the
// rooms that follow, and the flags at the end.
struct RunCase {
  const char* name;
  // The braces in the table fill this in the order progress, wrong turns in a row, dead ends
  // visited, plot.
  ExitState start;
  std::vector<double> exits;
  std::vector<int> rooms;
  double progress, wrong, plot;
};
void PrintTo(const RunCase& c, std::ostream* out) { *out << c.name; }
class MazeRuns : public ::testing::TestWithParam<RunCase> {};

// Plays the exits through the rules alone, without a room, carrying the returned state from one
// exit to the next. Starting at pass 5 with exits 3, 2: 3 is right and leads to 94 at pass 6, then
// 2 is wrong there, since 4 is right, and leads to 95 with progress back at 5.
TEST_P(MazeRuns, LeadWhereTheExitTableSays) {
  const RunCase& c = GetParam();
  ExitState s = c.start;
  std::vector<int> rooms;
  for (double exit : c.exits) {
    // Worked out anew for each exit, because a run such as whole_maze moves from the first part
    // into the second halfway through.
    const bool second = s.progress >= kSecondPass;
    // The pass is dereferenced directly, so progress must be a valid pass before every exit. A run
    // therefore has to end once progress reaches 9.
    const ExitResult r = northExit(second, exit, configuration(s.progress)->proper_choice, s);
    rooms.push_back(r.room);
    s = r.state;
    if (r.room == kZaredRoom) s.progress = kSecondPass;  // Zared's room sets the second part's start
    if (r.room == kFirstDeadEnd) s.deadEnds += 1;        // its character counts the visit
  }
  EXPECT_EQ(rooms, c.rooms);
  EXPECT_EQ(s.progress, c.progress);
  EXPECT_EQ(s.wrong, c.wrong);
  EXPECT_EQ(s.plot, c.plot);
}

// In the first part one wrong exit only sends progress back to 0; a second in a row leads to room
// 92 and clears the count. A right exit between them also clears it, which is why wrong, right,
// wrong ends with a count of 1 and no dead end. After one dead end visit, a single wrong exit is
// enough. In the second part every wrong exit leads to 95 and back to pass 5.
INSTANTIATE_TEST_SUITE_P(
    Table, MazeRuns,
    ::testing::Values(
        RunCase{"first_part_right_way", {0, 0, 0, 90}, {0, 1, 0, 1}, {91, 91, 91, 93}, 5, 0, 90},
        RunCase{"first_part_after_zared_skips_her", {0, 0, 0, 100}, {0, 1, 0, 1}, {91, 91, 91, 94}, 5, 0, 100},
        RunCase{"second_part_right_way", {5, 0, 0, 100}, {3, 4, 2, 3}, {94, 94, 94, 96}, 9, 0, 120},
        RunCase{"whole_maze", {0, 0, 0, 90}, {0, 1, 0, 1, 3, 4, 2, 3}, {91, 91, 91, 93, 94, 94, 94, 96}, 9, 0, 120},
        RunCase{"wrong_right_wrong_never_dead_end", {0, 0, 0, 90}, {1, 0, 0}, {91, 91, 91}, 0, 1, 90},
        RunCase{"two_wrong_in_a_row_dead_end", {2, 0, 0, 90}, {1, 1}, {91, 92}, 0, 0, 90},
        RunCase{"after_the_dead_end_one_wrong_is_enough", {1, 0, 1, 90}, {0}, {92}, 0, 0, 90},
        RunCase{"second_part_wrong_restarts_it", {7, 0, 0, 100}, {4}, {95}, 5, 0, 100},
        RunCase{"second_part_left_of_every_exit", {5, 0, 0, 100}, {kNoExit}, {95}, 5, 0, 100},
        RunCase{
            "second_part_with_wrong_turns", {5, 0, 0, 100}, {3, 2, 3, 4, 2, 3}, {94, 95, 94, 94, 94, 96}, 9, 0, 120}),
    [](const auto& p) { return std::string(p.param.name); });

// ---- the real rooms

obj_forestmaze_controller& controller(PuzzleGame& g) {
  // Looked up on every call, so a caller gets the controller of the room as it stands now and
  // should not hold on to one across an exit.
  auto* c = g.game().world().first<obj_forestmaze_controller>();
  EXPECT_NE(c, nullptr) << g.game().roomName();
  return *c;
}

// True once the room has been entered again (a maze room may lead to itself).
bool reentered(PuzzleGame& g, const std::string& from, engine::InstanceId player) {
  // The name alone can't tell, since room_forest_maze1 often leads to itself. The player's old
  // instance id no longer being found is what shows that the room was built again.
  return g.game().roomName() != from || !g.game().world().find(player);
}

// Walks to the exit's post and on north until the room changes; the room
// it led to.
std::string leaveBy(PuzzleGame& g, double exit) {
  const std::string from = g.game().roomName();
  const engine::InstanceId player = g.player().id;
  // Picks an x well inside the wanted exit zone: 160 or 480 for exits 0 and 1, and 180, 340 or 500
  // for exits 2, 3 and 4. kNoExit gets 70, left of the second room's first zone at 100, and is
  // tested first so that its value never enters the arithmetic.
  const double x = exit == kNoExit ? 70 : exit <= 1 ? (exit == 0 ? 160 : 480) : 20 + 160 * (exit - 1);
  // Walks in two legs: first to y 220 at the present x, then sideways along that line to the exit.
  EXPECT_TRUE(g.walkTo(g.feetX(), 220)) << from;
  EXPECT_TRUE(g.walkTo(x, 220)) << from;
  g.key(kUp, true);
  // Holds the key only until the room is entered again, with 200 frames as the limit. The key is
  // released in either case, so it does not carry over into the next walk.
  for (int f = 0; f < 200 && !reentered(g, from, player); ++f) g.step();
  g.key(kUp, false);
  g.step(4);
  return g.game().roomName();
}

// Walks out of a room that is no maze room by its north door (Zared's room)
// or its south one (the dead ends).
std::string leaveOther(PuzzleGame& g) {
  const std::string from = g.game().roomName();
  const int arrow = from == "room_forest_maze_zared" ? kUp : kDown;
  // Zared's talk, the first time, and her walk off north.
  for (int i = 0; i < 6 && global().interact > 0; ++i) {
    g.closeBoxes();
    g.step(20);
  }
  EXPECT_TRUE(g.walkTo(320, g.feetY()));
  g.key(arrow, true);
  // The room name is enough here, unlike in leaveBy, because these rooms never lead to themselves.
  for (int f = 0; f < 300 && g.game().roomName() == from; ++f) g.step();
  g.key(arrow, false);
  g.step(4);
  return g.game().roomName();
}

// The walk the right way through both rooms (and Zared's room between).
void walkRightWay(PuzzleGame& g) {
  // Passes 0, 1 and 2 lead back into the same room, and only the fourth right exit leaves it. A
  // failing ASSERT ends this helper but not the test that called it.
  for (double e : {0, 1, 0}) ASSERT_EQ(leaveBy(g, e), "room_forest_maze1");
  ASSERT_EQ(leaveBy(g, 1), "room_forest_maze_zared");
  ASSERT_EQ(leaveOther(g), "room_forest_maze2");
  for (double e : {3, 4, 2}) ASSERT_EQ(leaveBy(g, e), "room_forest_maze2");
  ASSERT_EQ(leaveBy(g, 3), "room_forest_savepoint3");
}

// Wrong turns: in the first room a wrong exit, then two in a row (the dead
// end), back, and the right way; in the second room one wrong exit (its
// dead end), back, and the right way.
void walkWithWrongTurns(PuzzleGame& g) {
  // Pass 0 wants exit 0, so exit 1 is the first wrong turn and leaves the pass at 0.
  ASSERT_EQ(leaveBy(g, 1), "room_forest_maze1");
  EXPECT_EQ(controller(g).roomno, 0);
  ASSERT_EQ(leaveBy(g, 0), "room_forest_maze1");
  EXPECT_EQ(controller(g).roomno, 1);
  // Pass 1 wants exit 1, so this is wrong again. The right exit before it cleared the count, which
  // is why it leads to the maze and not to the dead end.
  ASSERT_EQ(leaveBy(g, 0), "room_forest_maze1");
  EXPECT_EQ(controller(g).roomno, 0);
  // The second wrong exit in a row, with the pass back at 0.
  ASSERT_EQ(leaveBy(g, 1), "room_forest_maze_deadend");
  ASSERT_EQ(leaveOther(g), "room_forest_maze1");
  // The dead end also leaves progress at 0, so the whole first part has to be walked again.
  for (double e : {0, 1, 0}) ASSERT_EQ(leaveBy(g, e), "room_forest_maze1");
  ASSERT_EQ(leaveBy(g, 1), "room_forest_maze_zared");
  ASSERT_EQ(leaveOther(g), "room_forest_maze2");
  ASSERT_EQ(leaveBy(g, 3), "room_forest_maze2");
  // After the right exit 3 the pass is 6, which wants exit 4. In this room one wrong exit is
  // enough for the dead end, and the way starts over at pass 5.
  ASSERT_EQ(leaveBy(g, 2), "room_forest_maze_deadend2");
  ASSERT_EQ(leaveOther(g), "room_forest_maze2");
  EXPECT_EQ(controller(g).roomno, 5);
  for (double e : {3, 4, 2}) ASSERT_EQ(leaveBy(g, e), "room_forest_maze2");
  ASSERT_EQ(leaveBy(g, 3), "room_forest_savepoint3");
}

TEST(ForestMazeRooms, TheRightWayLeadsThroughBothRoomsToTheEnd) {
  PuzzleGame g;
  g.start("room_forest_maze1");
  EXPECT_EQ(global().plot, 90) << "entering the maze raises plot to 90";
  walkRightWay(g);
  EXPECT_EQ(global().plot, 120);
  EXPECT_EQ(global().flag[flags::kMazeProgress], 9);
  // That log line appears when a room finds a progress number outside its own part, so a count of
  // 0 shows that Zared's room had set 5 before the second maze room was entered.
  EXPECT_EQ(g.logged("is no pass of"), 0) << "Zared's room starts the second part";
}

TEST(ForestMazeRooms, WrongTurnsLeadBackAndIntoTheDeadEnds) {
  PuzzleGame g;
  g.start("room_forest_maze1");
  walkWithWrongTurns(g);
  EXPECT_EQ(global().plot, 120);
}

// Replays the recorded key input instead of steering by position, so it also fails when walking
// speed or room timing shifts and the scripts have to be written again.
TEST(ForestMazeRooms, TheShippedScriptsWalkTheMaze) {
  for (const char* name : {"maze_right_way.input", "maze_wrong_turns.input"}) {
    SCOPED_TRACE(name);
    PuzzleGame g;
    // The scripts walk the exits frame by frame: the party is kept out of the
    // hazards' reach, whose hits would freeze the walk.
    g.start("room_forest_maze1", [](GameState& s) { s.inv = 1e9; });
    g.play(name);
    g.step(static_cast<int>(g.scriptEnd()) + 10);
    EXPECT_EQ(g.game().roomName(), "room_forest_savepoint3");
    EXPECT_EQ(global().plot, 120);
  }
}

// Progress becomes 5 as soon as the room starts, before she speaks. Plot goes to 100 one frame
// later together with interact 1, and interact returns to 0 only after her second line is closed.
TEST(ForestMazeRooms, ZaredTalksOnceInHerRoomAndWalksOff) {
  PuzzleGame g;
  g.start("room_forest_maze_zared", [](GameState& s) {
    s.plot = 90;
    s.flag[flags::kMazeProgress] = 4;
  });
  EXPECT_EQ(global().flag[flags::kMazeProgress], 5);
  g.step();
  EXPECT_EQ(global().plot, 100);
  EXPECT_EQ(global().interact, 1);
  EXPECT_EQ(global().msg[0], scr_zq_get_lang_string("obj_event_room_maze_zared_0"));
  g.closeBoxes(40);
  g.step(32);
  EXPECT_EQ(global().msg[0], scr_zq_get_lang_string("obj_event_room_maze_zared_ziriru"));
  g.closeBoxes();
  g.step(2);
  EXPECT_EQ(global().interact, 0);
  // From plot 100 on she is gone, and the room still starts the second part.
  PuzzleGame later;
  // Progress starts at 0 here to show that the room sets it to 5 whatever it was, even when plot
  // 100 means that her scene is not made.
  later.start("room_forest_maze_zared", [](GameState& s) {
    s.plot = 100;
    s.flag[flags::kMazeProgress] = 0;
  });
  EXPECT_EQ(global().flag[flags::kMazeProgress], 5);
  EXPECT_FALSE(later.game().world().exists(engine::ObjectRegistry::get().find("obj_event_room")));
}

// Pass 6 sends Dadodi to exit 3 and Zared to exit 2. The controller itself stands as Dadodi, while
// Zared is a separate instance reached through the id in c.zared.
TEST(ForestMazeRooms, ThePassShowsItsGuidesAndTheyRunOffNorth) {
  PuzzleGame g;
  g.start("room_forest_maze2", [](GameState& s) { s.flag[flags::kMazeProgress] = 6; });
  obj_forestmaze_controller& c = controller(g);
  EXPECT_EQ(c.x, 280) << "Dadodi at exit 3";
  EXPECT_EQ(c.ystart, 620) << "placed in the room lower down";
  auto* zared = g.game().world().find(c.zared);
  ASSERT_NE(zared, nullptr);
  EXPECT_EQ(zared->x, 120) << "Zared at exit 2";
  // The player arrives high in the room, so both run off at once.
  EXPECT_EQ(c.dadodicon, 2);
  // Both heights are taken before the step, so the checks measure one frame of running: 10 pixels
  // north for each guide.
  const double dadodi = c.y, her = zared->y;
  g.step();
  EXPECT_EQ(c.y, dadodi - 10);
  EXPECT_EQ(zared->y, her - 10);
  EXPECT_EQ(g.game().sprites().info(zared->sprite_index).name, "spr_zaredu_dark");
}

// Pass 1 is one of the battle passes in the table. After a single frame the player must be in
// battle mode and at least one dancer must exist.
TEST(ForestMazeRooms, BattleModeComesOnHighInTheRoom) {
  PuzzleGame g;
  g.start("room_forest_maze1", [](GameState& s) { s.flag[flags::kMazeProgress] = 1; });
  g.step();
  EXPECT_EQ(g.player().battlemode, 1);
  EXPECT_EQ(g.logged("obj_scissordancer is not in this build"), 0) << "the hazards make the dancers";
  EXPECT_GT(g.game().world().count(engine::ObjectRegistry::get().find("obj_scissordancer")), 0);
}

TEST(ForestMazeRooms, FieldBulletsGoAtTheEdgesWithTheMoonstriders) {
  PuzzleGame g;
  g.start("room_forest_maze2", [](GameState& s) { s.flag[flags::kMazeProgress] = 7; });
  g.game().world().create<obj_overworldbulletparent>(300, 300);
  // Moves the player straight to the top edge instead of walking there, so that one step is enough
  // for the bullet at (300, 300) to be removed.
  g.player().y = 60;
  g.step();
  EXPECT_FALSE(g.game().world().exists<obj_overworldbulletparent>());
}

// Each maze room accepts only the passes of its own part. 6 and 1 are valid passes but belong to
// the other room, so they are reset just like 17, 2.5 or -3: to 0 in the first room and to 5 in
// the second.
TEST(ForestMazeRooms, APassOutOfRangeStartsTheRoomsPartWithOneLogLine) {
  struct Bad {
    const char* room;
    double progress;
    double becomes;
  };
  for (const Bad& b :
       {Bad{"room_forest_maze1", 17, 0}, Bad{"room_forest_maze1", 2.5, 0}, Bad{"room_forest_maze1", 6, 0},
        Bad{"room_forest_maze2", 4, 5}, Bad{"room_forest_maze2", -3, 5}, Bad{"room_forest_maze2", 1, 5}}) {
    SCOPED_TRACE(std::string(b.room) + " " + std::to_string(b.progress));
    PuzzleGame g;
    g.start(b.room, [&](GameState& s) { s.flag[flags::kMazeProgress] = b.progress; });
    EXPECT_EQ(global().flag[flags::kMazeProgress], b.becomes);
    EXPECT_EQ(controller(g).roomno, b.becomes);
    // Exactly one line, so the controller must correct the number once and not complain again on
    // later frames.
    EXPECT_EQ(g.logged("is no pass of"), 1);
  }
}

// GoogleTest skips names that begin with DISABLED_ unless told to run them. Run on purpose, this
// writes the input scripts that TheShippedScriptsWalkTheMaze plays, using the same walks as the
// live tests.
TEST(ForestMazeScripts, DISABLED_Write) {
  // The %s takes the script's file name, so each written file carries the command that replays it.
  const char* header =
      "# korvanith --headless --room room_forest_maze1 --input tests/data/puzzles/%s --frames 4000 --trace -\n";
  struct Walk {
    const char* name;
    const char* what;
    void (*walk)(PuzzleGame&);
  };
  for (const Walk& w :
       {Walk{"maze_right_way.input", "# Walks the forest maze the right way: 0, 1, 0, 1, then 3, 4, 2, 3.\n",
             walkRightWay},
        Walk{"maze_wrong_turns.input", "# Walks the forest maze with wrong turns and both dead ends on the way.\n",
             walkWithWrongTurns}}) {
    PuzzleGame g;
    g.start("room_forest_maze1");
    // Switched on only after the room has started, so the script begins with the first step of the
    // walk.
    g.recording = true;
    w.walk(g);
    char line[200];
    // The longest line comes to about 122 characters, well within the buffer; a much longer name
    // would be cut off by snprintf, not written past the end.
    std::snprintf(line, sizeof line, header, w.name);
    g.writeScript(std::string(KORVANITH_DATA_DIR) + "/tests/data/puzzles/" + w.name, std::string(w.what) + line);
  }
}

}  // namespace
}  // namespace korvanith::puzzle_test
