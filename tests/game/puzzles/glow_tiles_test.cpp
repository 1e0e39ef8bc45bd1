// The glow-tile puzzles: both field rooms solved by the arrow keys, the
// gates, the two frames a tile counts after it is left, the pattern that
// counts only from its second lit frame, time-outs and the hint.
#include <gtest/gtest.h>

#include <string>

#include "dialogue/dialogue_scripts.hpp"
#include "engine/game.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/puzzles/glowtiles/floor_tiles.hpp"
#include "overworld/puzzles/glowtiles/obj_glowtilepuzz.hpp"
#include "overworld/walls.hpp"
#include "save/save_file/save_file.hpp"
#include "tests/game/puzzles/puzzle_fixture.hpp"
#include "tests/support/source_dir.hpp"

namespace korvanith::puzzle_test {
namespace {

using namespace glowtiles;

// Fetched anew on each call, which matters after a load, when an earlier reference would belong to
// the room as it was before.
obj_glowtilepuzz& hourglass(PuzzleGame& g) {
  auto* p = g.game().world().first<obj_glowtilepuzz>();
  EXPECT_NE(p, nullptr);
  return *p;
}

int gateWalls(PuzzleGame& g) {
  int n = 0;
  g.game().world().with<obj_soliddark>([&](obj_soliddark& w) {
    // Only the three gate positions of room_field_puzzle1 count, matched exactly, so other dark
    // walls don't disturb the number. The result is 3 with all gates shut and 0 with all open.
    if ((w.x == 900 || w.x == 1100 || w.x == 1300) && w.y == 120) ++n;
  });
  return n;
}

// Presses the hourglass of room_field_puzzle1 from below it.
void pressFirstHourglass(PuzzleGame& g) {
  // Position and facing both have to be right before the confirm key, since the press is meant for
  // the hourglass above the player.
  ASSERT_TRUE(g.walkTo(420, 370));
  g.face(kUp);
  g.confirm(1);
}

// The three patterns of room_field_puzzle1: tile 2, then 0 and 1 (their
// border), then 1 and 2.
void solveFirstPuzzle(PuzzleGame& g) {
  pressFirstHourglass(g);
  // x 620 lies on tile 2 alone, 560 on the border of tiles 0 and 1, and 600 on the border of 1 and
  // 2, so one standing place covers a pair. The frames after each walk give the pattern time to
  // count and the next one time to light.
  ASSERT_TRUE(g.walkTo(620, 420));
  g.step(12);
  ASSERT_TRUE(g.walkTo(560, 420));
  g.step(12);
  ASSERT_TRUE(g.walkTo(600, 420));
  g.step(6);
}

// Each pattern won opens one gate, so three wins take the walls from 3 to 0, and the last one
// raises plot from 33 to 35. The solved state must then survive a save and a load.
TEST(GlowTilesFirstRoom, ThreePatternsOpenTheGatesAndRaiseThePlot) {
  PuzzleGame g;
  g.start("room_field_puzzle1", [](GameState& s) { s.plot = 33; });
  g.sendAwayChaseEnemies();
  EXPECT_EQ(gateWalls(g), 3);
  EXPECT_EQ(hourglass(g).tiletotal, 3);
  solveFirstPuzzle(g);
  EXPECT_EQ(hourglass(g).active, kSolved);
  EXPECT_EQ(hourglass(g).wonamt, 3);
  EXPECT_EQ(global().plot, 35);
  EXPECT_EQ(gateWalls(g), 0);
  for (obj_glowtile* t : hourglass(g).tiles()) EXPECT_EQ(t->active, 0);

  // Saved and loaded, the room stands solved with its gates open.
  global().filechoice = 0;
  // Saves and loads through the same slot 0 that filechoice names; the steps after it let the
  // loaded room set itself up before it is checked.
  scr_saveprocess(0);
  scr_load();
  g.step(3);
  ASSERT_EQ(g.game().roomName(), "room_field_puzzle1");
  EXPECT_EQ(hourglass(g).active, kSolved);
  EXPECT_EQ(gateWalls(g), 0);
}

TEST(GlowTilesFirstRoom, TheShippedScriptSolvesIt) {
  PuzzleGame g;
  g.start("room_field_puzzle1");
  // The chase enemy has to go before the script plays, because the script was recorded without it
  // and can't react to it.
  g.sendAwayChaseEnemies();
  g.play("glow_tiles_1.input");
  g.step(static_cast<int>(g.scriptEnd()) + 10);
  EXPECT_EQ(global().plot, 35);
  EXPECT_EQ(gateWalls(g), 0);
}

// One win leaves two walls. Letting the time run out adds to failamt and darkens the tiles but
// leaves that gate open; only the next press of the hourglass puts the wall back and clears
// wonamt.
TEST(GlowTilesFirstRoom, ATimeOutKeepsOpenGatesUntilTheNextStart) {
  PuzzleGame g;
  g.start("room_field_puzzle1");
  g.sendAwayChaseEnemies();
  pressFirstHourglass(g);
  ASSERT_TRUE(g.walkTo(620, 420));
  g.step(12);
  EXPECT_EQ(hourglass(g).wonamt, 1);
  EXPECT_EQ(gateWalls(g), 2);
  ASSERT_TRUE(g.walkTo(620, 370));  // off the tiles
  g.step(240);
  EXPECT_EQ(hourglass(g).active, kIdle);
  EXPECT_EQ(hourglass(g).failamt, 1);
  EXPECT_EQ(gateWalls(g), 2) << "an opened gate stays open";
  for (obj_glowtile* t : hourglass(g).tiles()) EXPECT_EQ(t->active, 0);
  pressFirstHourglass(g);
  EXPECT_EQ(gateWalls(g), 3) << "a new start closes it again";
  EXPECT_EQ(hourglass(g).wonamt, 0);
}

TEST(GlowTilesFirstRoom, ZiriruHintsOnceAfterTheThirdTimeOut) {
  PuzzleGame g;
  g.start("room_field_puzzle1");
  g.sendAwayChaseEnemies();
  for (int run = 1; run <= 4; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    pressFirstHourglass(g);
    // The player stays below the hourglass and off the tiles, so 240 frames always end in a
    // time-out.
    g.step(240);
    EXPECT_EQ(hourglass(g).failamt, run);
    // talked is 0 for the first two runs, 1 while the hint is open after the third, and 2 once it
    // has been closed. Staying at 2 is what keeps the fourth time-out silent.
    EXPECT_EQ(hourglass(g).talked, run < 3 ? 0 : run == 3 ? 1 : 2);
    if (run == 3) {
      EXPECT_TRUE(d_ex());
      EXPECT_EQ(global().fc, 2);
      EXPECT_NE(global().msg[1].find("[X]"), std::string::npos) << global().msg[1];
      // The hint must be closed before the next run, as interact has to be back at 0 for the
      // hourglass to be pressed again.
      g.closeBoxes();
      g.step(2);
      EXPECT_EQ(hourglass(g).talked, 2);
      EXPECT_EQ(global().interact, 0);
    } else {
      EXPECT_FALSE(d_ex());
    }
  }
}

// The second room: tile 3, the top pair (1, 2), then 2, 3 and 4, which the
// corner where tiles 1 to 4 meet reaches at once.
void solveSecondPuzzle(PuzzleGame& g) {
  // The same opening as in the first room, with the hourglass of this room standing elsewhere.
  ASSERT_TRUE(g.walkTo(500, 370));
  g.face(kUp);
  g.confirm(1);
  ASSERT_TRUE(g.walkTo(660, 440));
  ASSERT_TRUE(g.walkTo(660, 470));
  g.step(12);
  // Where tiles 1 to 4 meet: the top pair counts, and then 2, 3 and 4.
  ASSERT_TRUE(g.walkTo(680, 430));
  // Long enough for two patterns in a row without moving: tiles 1 and 2 count first, then 2, 3 and
  // 4 light under the same feet.
  g.step(18);
}

// The win sets plot and interact at once, but the text only comes after the shake, hence the 30
// frames. Closing it gives control back and leaves shakecon at 4.
TEST(GlowTilesSecondRoom, TheWinShakesTheRoomAndNarrates) {
  PuzzleGame g;
  g.start("room_field_puzzle2", [](GameState& s) { s.plot = 35; });
  solveSecondPuzzle(g);
  EXPECT_EQ(global().plot, 38);
  EXPECT_EQ(global().interact, 1);
  g.step(30);
  EXPECT_TRUE(d_ex());
  EXPECT_EQ(global().msg[0], scr_zq_get_lang_string("obj_glowtilepuzz_solved"));
  g.closeBoxes();
  g.step(2);
  EXPECT_EQ(global().interact, 0);
  EXPECT_EQ(hourglass(g).shakecon, 4);
}

// A small room: the hourglass, tile 0 at (200, 200), then the player.
class OneTile : public ::testing::Test {
 protected:
  // The order is fixed: make the game, replace the room's text, then enter it. Within the text the
  // hourglass comes before the tiles, because a tile made earlier is not taken into the puzzle.
  // The four tiles are numbered 0 to 3 from x 200 to x 320.
  void SetUp() override {
    g.make();
    global().darkzone = 1;
    g.setRoom("room_field_puzzle2", gametest::testRoomText("room_field_puzzle2", 640, 480, 640, 480,
                                                           "inst obj_glowtilepuzz 100 100\n"
                                                           "inst obj_glowtile 200 300\n"
                                                           "inst obj_glowtile 240 300\n"
                                                           "inst obj_glowtile 280 300\n"
                                                           "inst obj_glowtile 320 300\n"
                                                           "inst obj_mainchara 100 300\n"));
    g.enter("room_field_puzzle2");
    g.step();
  }
  // The player's feet on (fx, fy) at once.
  void stand(double fx, double fy) {
    // The feet are 19 right of and 64 below the player's origin, so feet at (340, 320) mean a
    // player at (321, 256).
    g.player().x = fx - 19;
    g.player().y = fy - 64;
  }
  PuzzleGame g;
};

// The player stands on tile 3 for one frame and leaves. stepped then reads 1, 1, 0, 0: two more
// frames count, and the third does not.
TEST_F(OneTile, ALeftTileCountsTwoFramesMore) {
  obj_glowtilepuzz& p = hourglass(g);
  p.onUser(0);  // pattern 0: tile 3 (x 320)
  obj_glowtile* tile = p.tiles()[3];
  ASSERT_EQ(tile->active, 1);
  // Starts one frame off the tile, so the 1 that follows can only come from stepping onto it.
  stand(100, 420);
  g.step();
  stand(340, 320);
  g.step();
  EXPECT_EQ(tile->stepped, 1);
  stand(100, 420);
  std::vector<double> stood;
  for (int f = 0; f < 4; ++f) {
    g.step();
    stood.push_back(tile->stepped);
  }
  EXPECT_EQ(stood, (std::vector<double>{1, 1, 0, 0}));
}

// The player stands where tiles 1, 2 and 3 meet (tile 3 moved under the
// pair): pattern 0 (tile 3) counts, and pattern 1 (tiles 1 and 2) lights
// under the player's feet.
TEST_F(OneTile, APatternCountsFromItsSecondLitFrame) {
  obj_glowtilepuzz& p = hourglass(g);
  // Puts tile 3 below the border of tiles 1 and 2, so that feet at (280, 340) touch all three and
  // the player need not move between patterns.
  p.tiles()[3]->x = 260;
  p.tiles()[3]->y = 340;
  stand(280, 340);
  p.onUser(0);
  long lit = -1, solved = -1;
  for (int f = 0; f < 40 && solved < 0; ++f) {
    g.step();
    // The same offset goes into both lit and solved, so it cancels out in their difference.
    const long frame = static_cast<long>(g.game().frame()) - 1;
    // lit is the first frame with one win and two tiles wanted, which is pattern 1 coming on; -1
    // means not seen yet.
    if (lit < 0 && p.wonamt == 1 && p.funtotal == 2) lit = frame;
    if (p.wonamt == 2) solved = frame;
  }
  ASSERT_GE(lit, 0);
  EXPECT_EQ(solved - lit, 2) << "the pattern stood on as it lit does not count in its first frame";
}

// The same kind of room with the first two lines swapped. The hourglass finds no tiles, so
// tiletotal is 0, the tile keeps number -1, and starting a pattern lights nothing.
TEST(GlowTileOrder, ATileMadeBeforeTheHourglassIsNeverLit) {
  PuzzleGame g;
  g.make();
  global().darkzone = 1;
  g.setRoom("room_field_puzzle2", gametest::testRoomText("room_field_puzzle2", 640, 480, 640, 480,
                                                         "inst obj_glowtile 200 300\n"
                                                         "inst obj_glowtilepuzz 100 100\n"
                                                         "inst obj_mainchara 100 300\n"));
  g.enter("room_field_puzzle2");
  g.step();
  obj_glowtilepuzz& p = hourglass(g);
  EXPECT_EQ(p.tiletotal, 0);
  p.onUser(0);
  g.step();
  EXPECT_EQ(g.game().world().first<obj_glowtile>()->tilenumber, -1);
  EXPECT_EQ(g.game().world().first<obj_glowtile>()->active, 0);
}

// Skipped unless disabled tests are asked for. It records both solutions through the same helpers
// as the live tests; the first file is the one TheShippedScriptSolvesIt plays, so it must be
// written again when that walk changes.
TEST(GlowTileScripts, DISABLED_Write) {
  {
    PuzzleGame g;
    g.start("room_field_puzzle1");
    g.sendAwayChaseEnemies();
    g.recording = true;
    solveFirstPuzzle(g);
    g.writeScript(std::string(KORVANITH_DATA_DIR) + "/tests/data/puzzles/glow_tiles_1.input",
                  "# Solves the first glow-tile puzzle: the hourglass, then tile 2, tiles 0 and 1, tiles 1 and 2.\n"
                  "# The room's chase enemy must be out of the way (the test removes it, as its battle would).\n");
  }
  {
    PuzzleGame g;
    g.start("room_field_puzzle2");
    g.recording = true;
    solveSecondPuzzle(g);
    g.writeScript(std::string(KORVANITH_DATA_DIR) + "/tests/data/puzzles/glow_tiles_2.input",
                  "# Solves the second glow-tile puzzle: tile 3, tiles 1 and 2, then 2, 3 and 4 from their corner.\n"
                  "# korvanith --headless --room room_field_puzzle2 --input tests/data/puzzles/glow_tiles_2.input "
                  "--frames 300 --dump -\n");
  }
}

}  // namespace
}  // namespace korvanith::puzzle_test
