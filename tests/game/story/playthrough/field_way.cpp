/*
 * Drives a StoryGame by key presses from room_field_start to room_field_maze and checks `plot` and
 * the party on the way. playTheWayToTheMaze runs the legs in order: the save comes first, since
 * the title leg continues from that file. The walks between rooms go through walkOnTo, which
 * clears battles and talks with dealWithWhatHolds and tries again, while walkFeetTo places the
 * player for the save point and the tiles. The legs share global(), where `interact` at 0 is what
 * they wait for before going on.
 */
#include "tests/game/story/playthrough/field_way.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "battle/obj_battlecontroller.hpp"
#include "engine/core/real.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/encounters/obj_encounterbasic.hpp"
#include "overworld/encounters/obj_testoverworldenemy.hpp"
#include "save/savemenu/obj_savemenu.hpp"
#include "save/title/DEVICE_MENU.hpp"

namespace korvanith::playthrough {

bool battleComing(StoryGame& g) {
  return g.controller() || g.game().world().exists<obj_encounterbasic>() ||
         g.game().world().exists<obj_testoverworldenemy>() || engine::req(global().interact, 2);
}

// The battle is tested first, so that text shown while one is coming goes to winTheBattle and not
// to the plain reading below. True means only that something held the party: a lost battle or an
// endless text is recorded as a test failure, and the caller still goes on.
bool dealWithWhatHolds(StoryGame& g, Way way) {
  if (battleComing(g)) {
    EXPECT_TRUE(winTheBattle(g, way));
    EXPECT_TRUE(g.readUntil([] { return engine::req(global().interact, 0); }, {}, 2000));
    return true;
  }
  if (g.anyBox() || engine::req(global().interact, 1)) {
    EXPECT_TRUE(g.readUntil([] { return engine::req(global().interact, 0); }, {}, 4000));
    return true;
  }
  return false;
}

void walkOnTo(StoryGame& g, const std::string& next, const std::vector<route_test::Point>& via, Way way) {
  route_test::RouteWalker w(g.game());
  std::string why;
  // Each try is one walk plus the clearing of whatever stopped it. A walk that falls short with
  // nothing holding the party ends the loop at once, as another try would meet the same obstacle;
  // `why` then tells of the last walk.
  for (int tries = 0; tries < 6 && g.room() != next; ++tries) {
    why = w.walkTo(next, via);
    if (g.room() != next && !dealWithWhatHolds(g, way)) break;
  }
  ASSERT_EQ(g.room(), next) << why;
}

bool walkFeetTo(StoryGame& g, double x, double y, bool acrossFirst) {
  auto axis = [&](bool across, double target) {
    // The feet lie 19 right of and 64 below the player's origin: for x 640 the walk ends with
    // player x between 618 and 624.
    auto where = [&] { return across ? g.player()->x + 19 : g.player()->y + 64; };
    if (std::fabs(target - where()) <= 3) return true;
    const int towards = across ? (target > where() ? kRight : kLeft) : (target > where() ? kDown : kUp);
    g.setKey(towards, true);
    int stuck = 0;
    double last = where();
    bool arrived = false;
    // Gives up after 600 frames, or on the eleventh frame in a row that moves less than half a
    // unit; one good frame sets the count back to 0.
    for (int i = 0; i < 600 && !arrived && stuck <= 10; ++i) {
      g.step();
      arrived = std::fabs(target - where()) <= 3;
      stuck = std::fabs(where() - last) < 0.5 ? stuck + 1 : 0;
      last = where();
    }
    g.setKey(towards, false);
    g.step();
    return arrived;
  };
  // The second axis is not walked when the first fails.
  return acrossFirst ? axis(true, x) && axis(false, y) : axis(false, y) && axis(true, x);
}

void saveAtTheFieldsSavePoint(StoryGame& g) {
  ASSERT_TRUE(walkFeetTo(g, 640, 600, false)) << g.player()->x << "," << g.player()->y;
  // Up against it, then talk to it.
  g.setKey(kUp, true);
  g.step(30);
  g.setKey(kUp, false);
  g.step();
  g.tap(kConfirm);
  ASSERT_TRUE(g.readUntil([&] { return g.game().world().exists<obj_savemenu>(); }, {}, 600)) << "no save menu";
  g.step(5);
  g.tap(kConfirm);
  ASSERT_TRUE(g.stepUntil(
      [&] {
        auto* menu = g.game().world().first<obj_savemenu>();
        return menu && engine::req(menu->coord, obj_savemenu::kSaved);
      },
      60));
  g.step(5);
  g.tap(kConfirm);
  ASSERT_TRUE(g.stepUntil([&] { return !g.game().world().exists<obj_savemenu>(); }, 60));
  ASSERT_TRUE(g.stepUntil([] { return engine::req(global().interact, 0); }, 60));
  EXPECT_TRUE(g.fileExists("filech1_0"));
}

void backToTheTitleAndOnFromTheFile(StoryGame& g) {
  // Taken before the title starts the state anew, to compare with what the file brings back.
  const std::string room = g.room();
  const double plot = global().plot;
  g.step(6);
  g.tap(kMenuKey);
  g.step(2);
  g.tap(kLeft);
  g.tap(kConfirm);
  for (int i = 0; i < 5; ++i) g.tap(kDown);
  g.tap(kConfirm);
  ASSERT_TRUE(g.stepUntil([&] { return g.game().world().exists<DEVICE_MENU>(); }, 900))
      << "no file-select menu; in " << g.room();
  g.step(3);
  g.tap(kConfirm);
  g.step(4);
  g.tap(kConfirm);
  ASSERT_TRUE(g.stepUntil([&] { return g.room() == room; }, 300)) << "continued into " << g.room();
  EXPECT_EQ(global().plot, plot);
  EXPECT_EQ(global().char_[0], 1);
  EXPECT_EQ(global().char_[1], 3);
  ASSERT_TRUE(g.stepUntil([] { return engine::req(global().interact, 0); }, 120));
}

void solveTheFirstGlowTiles(StoryGame& g, Way way) {
  // A walk that falls short uses up one of the four runs and starts again from the hourglass.
  for (int run = 0; run < 4 && global().plot < 35; ++run) {
    dealWithWhatHolds(g, way);
    if (!walkFeetTo(g, 420, 370)) continue;
    g.tap(kUp);
    g.tap(kConfirm);
    g.step(1);
    if (!walkFeetTo(g, 620, 420)) continue;
    g.step(12);
    if (!walkFeetTo(g, 560, 420)) continue;
    g.step(12);
    if (!walkFeetTo(g, 600, 420)) continue;
    g.step(6);
    // The result is not needed here, as the loop's condition reads `plot` again.
    g.stepUntil([] { return global().plot >= 35; }, 30);
  }
  ASSERT_EQ(global().plot, 35) << "the glow tiles stayed unsolved";
  dealWithWhatHolds(g, way);
}

void playTheWayToTheMaze(StoryGame& g, Way way) {
  ASSERT_EQ(g.room(), "room_field_start");
  ASSERT_EQ(global().plot, 33);
  // An ASSERT in a helper returns from that helper alone; this wrapper stops the whole way too.
  ASSERT_NO_FATAL_FAILURE(saveAtTheFieldsSavePoint(g));
  ASSERT_NO_FATAL_FAILURE(backToTheTitleAndOnFromTheFile(g));
  ASSERT_NO_FATAL_FAILURE(walkOnTo(g, "room_field1", {}, way));
  ASSERT_NO_FATAL_FAILURE(walkOnTo(g, "room_field2", {}, way));
  ASSERT_NO_FATAL_FAILURE(walkOnTo(g, "room_field_puzzle1", {}, way));
  EXPECT_EQ(global().plot, 34) << "Dadodi's talk across the path";
  ASSERT_NO_FATAL_FAILURE(solveTheFirstGlowTiles(g, way));
  ASSERT_NO_FATAL_FAILURE(walkOnTo(g, "room_field_puzzle2", {}, way));
  ASSERT_NO_FATAL_FAILURE(walkOnTo(g, "room_field_maze", {}, way));
  EXPECT_EQ(global().plot, 35);
  EXPECT_EQ(global().char_[0], 1);
  EXPECT_EQ(global().char_[1], 3);
  EXPECT_EQ(global().char_[2], 0);
}

}  // namespace korvanith::playthrough
