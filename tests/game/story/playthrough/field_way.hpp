#pragma once
// From the field's edge to its maze, as a player plays it: a save at the
// save point of room_field_start, back to the title through the dark-world
// menu's settings and on again from the file, then east through
// room_field1, room_field2 (Dadodi's talk across the path, `plot` 34) and
// room_field_puzzle1, whose glow tiles solved raise 35 and open the gates,
// through room_field_puzzle2 into room_field_maze. A chase enemy that
// catches the party is spared. The title starts the state anew, so `plot`
// passes 0 and the file's 33 on the way.
// On entry: room_field_start at `plot` 33 with Dava and Ziriru, no box up.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "battle/obj_battlecontroller.hpp"
#include "engine/core/real.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/encounters/obj_encounterbasic.hpp"
#include "overworld/encounters/obj_testoverworldenemy.hpp"
#include "save/savemenu/obj_savemenu.hpp"
#include "save/title/DEVICE_MENU.hpp"
#include "tests/game/content/route_walker.hpp"
#include "tests/game/story/playthrough/autopilot.hpp"
#include "tests/game/story/playthrough/leg.hpp"

namespace korvanith::playthrough {

// Whether a battle is up or on its way in.
inline bool battleComing(StoryGame& g) {
  return g.controller() || g.game().world().exists<obj_encounterbasic>() ||
         g.game().world().exists<obj_testoverworldenemy>() || engine::req(global().interact, 2);
}

// Whatever holds the party while it walks: a battle is won the given way, a
// text read to its end. False when nothing held it.
inline bool dealWithWhatHolds(StoryGame& g, Way way = Way::Spare) {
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

// Through the door of the running room to `next`, passing `via`, dealing
// with what holds the party on the way.
inline void walkOnTo(StoryGame& g, const std::string& next, const std::vector<route_test::Point>& via = {},
                     Way way = Way::Spare) {
  route_test::RouteWalker w(g.game());
  std::string why;
  for (int tries = 0; tries < 6 && g.room() != next; ++tries) {
    why = w.walkTo(next, via);
    if (g.room() != next && !dealWithWhatHolds(g, way)) break;
  }
  ASSERT_EQ(g.room(), next) << why;
}

// Walks the player's feet (the middle of its walking mask) to (x, y), first
// across, then up or down (or the other way round); false when stuck.
inline bool walkFeetTo(StoryGame& g, double x, double y, bool acrossFirst = true) {
  auto axis = [&](bool across, double target) {
    auto where = [&] { return across ? g.player()->x + 19 : g.player()->y + 64; };
    if (std::fabs(target - where()) <= 3) return true;
    const int towards = across ? (target > where() ? kRight : kLeft) : (target > where() ? kDown : kUp);
    g.setKey(towards, true);
    int stuck = 0;
    double last = where();
    bool arrived = false;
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
  return acrossFirst ? axis(true, x) && axis(false, y) : axis(false, y) && axis(true, x);
}

// Talks to the save point from below it and saves in the first slot.
inline void saveAtTheFieldsSavePoint(StoryGame& g) {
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

// The dark-world menu, its settings, "return to title"; then on the
// file-select menu the first slot and its "continue", into the saved room.
inline void backToTheTitleAndOnFromTheFile(StoryGame& g) {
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

// The three patterns of the first glow-tile puzzle from the hourglass:
// tile 2, then 0 and 1 (their border), then 1 and 2. Pressed again after a
// battle or a time-out broke a run.
inline void solveTheFirstGlowTiles(StoryGame& g, Way way = Way::Spare) {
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
    g.stepUntil([] { return global().plot >= 35; }, 30);
  }
  ASSERT_EQ(global().plot, 35) << "the glow tiles stayed unsolved";
  dealWithWhatHolds(g, way);
}

// The way there; a chase enemy that catches the party is met the given way.
inline void playTheWayToTheMaze(StoryGame& g, Way way = Way::Spare) {
  ASSERT_EQ(g.room(), "room_field_start");
  ASSERT_EQ(global().plot, 33);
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
