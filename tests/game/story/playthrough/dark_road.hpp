#pragma once
// The dark world's road as a player plays it, from waking in room_dark1 at
// `plot` 10 to the field's first room at 33: the scenes read and answered
// (the stranger's two questions before the legend with `legendAnswers`), the
// first battle spared, the doors walked through; Ziriru joins at 30.
// On entry: room_dark1 just entered at `plot` 10 with Dava alone, and the eye
// puzzle of the cliffs solved (flag[201] 1; it belongs to the room puzzles,
// which a walk does not play).
#include <gtest/gtest.h>

#include <vector>

#include "battle/obj_battlecontroller.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "story/field/chase/obj_dadodichaseevent.hpp"
#include "tests/game/content/route_walker.hpp"
#include "tests/game/story/playthrough/leg.hpp"

namespace korvanith::playthrough {

using route_test::RouteWalker;

// The road with the given walker (whose keys a caller may record).
inline void playTheRoad(StoryGame& g, RouteWalker& w, const std::vector<double>& legendAnswers) {
  const auto through = [&](const std::string& next, std::vector<route_test::Point> via = {}) {
    const std::string why = w.walkTo(next, via);
    EXPECT_EQ(why, "");
    return why.empty() && g.room() == next;
  };

  ASSERT_TRUE(g.stepUntil([] { return global().plot >= 11; }, 300)) << "woke";
  ASSERT_TRUE(through("room_dark1a"));
  ASSERT_TRUE(through("room_dark2"));
  ASSERT_TRUE(through("room_dark3"));
  ASSERT_TRUE(through("room_dark7"));
  // The dust pile: broken open, Zared talks and runs off as Dava walks on.
  ASSERT_TRUE(g.walkTo(600, 320));
  ASSERT_TRUE(g.walkTo(600, 640, false));
  ASSERT_TRUE(g.walkTo(1150, 640));
  g.tap(kRight);
  g.tap(kConfirm);
  ASSERT_TRUE(g.readUntil([] { return global().interact == 0; }));
  ASSERT_TRUE(g.holdUntil(kRight, [] { return global().interact == 1; }));
  ASSERT_TRUE(g.readUntil([] { return global().plot >= 14; }));
  ASSERT_TRUE(through("room_dark_eyepuzzle"));
  ASSERT_TRUE(through("room_dark_wobbles", {{900, 360}, {1120, 360}}));
  ASSERT_TRUE(through("room_dark_chase1"));
  // The chase: caught up, Dadodi's spades, then running on.
  ASSERT_TRUE(g.holdUntil(kRight, [] { return global().interact == 1; }));
  // (Asked of the scene itself: the trace grows long in a whole run.)
  ASSERT_TRUE(g.readUntil([&] {
    auto* chase = g.game().world().first<obj_dadodichaseevent>();
    return chase && chase->con >= 17;
  }));
  ASSERT_TRUE(through("room_dark_chase2"));
  EXPECT_EQ(w.rideTo("room_castle_outskirts"), "");
  ASSERT_TRUE(g.stepUntil([] { return global().plot >= 16; }, 100)) << "landed";
  ASSERT_TRUE(through("room_castle_town"));
  ASSERT_TRUE(through("room_castle_front"));
  // The castle front: the stranger's question, the legend, the first battle.
  ASSERT_TRUE(g.readUntil([&] { return g.game().world().exists<obj_battlecontroller>(); }, legendAnswers, 8000));
  ASSERT_TRUE(g.spareTheFirstBoss());
  ASSERT_TRUE(g.readUntil([] { return global().plot >= 30; }));
  EXPECT_EQ(global().char_[1], 3) << "Ziriru has joined";
  g.step(2);
  ASSERT_TRUE(through("room_castle_town"));
  ASSERT_TRUE(through("room_castle_tutorial"));
  ASSERT_TRUE(g.holdUntil(kLeft, [] { return global().interact == 1; }));
  ASSERT_TRUE(g.readUntil([] { return global().plot >= 31; }, {1}));
  ASSERT_TRUE(through("room_castle_town"));
  // Down the street to the east gate: Ziriru's hint on the way.
  ASSERT_TRUE(g.walkTo(1000, 560));
  ASSERT_TRUE(g.holdUntil(kDown, [] { return global().interact == 1; }));
  ASSERT_TRUE(g.readAll({0}));
  g.step(2);
  EXPECT_EQ(global().flag[flags::kRunningHintDone], 1);
  ASSERT_TRUE(through("room_castle_darkdoor"));
  // The great door: Ziriru's talk, then through it.
  ASSERT_TRUE(g.holdUntil(kRight, [] { return global().interact == 1; }));
  ASSERT_TRUE(g.readAll({0}));
  ASSERT_TRUE(g.walkTo(600, g.player()->y));
  ASSERT_TRUE(g.holdUntil(kUp, [] { return global().interact == 1; }));
  ASSERT_TRUE(g.stepUntil([&] { return g.room() == "room_field_start"; }, 600));
}

// The field hazards on the way are kept from harm, never counting down to
// the frame in which the slide counts a hit.
inline void keepTheRoadUnharmed(StoryGame& g, route_test::RouteWalker& w) {
  const auto unharmed = [] {
    if (global().inv < 5) global().inv = 10;
  };
  w.eachFrame = unharmed;
  g.onFrame = unharmed;
}

inline void playTheDarkRoad(StoryGame& g, const std::vector<double>& legendAnswers) {
  route_test::RouteWalker w(g.game());
  keepTheRoadUnharmed(g, w);
  playTheRoad(g, w, legendAnswers);
  g.onFrame = nullptr;
  if (::testing::Test::HasFatalFailure()) return;
  EXPECT_EQ(g.room(), "room_field_start");
  EXPECT_EQ(global().plot, 33);
  EXPECT_EQ(global().char_[0], 1);
  EXPECT_EQ(global().char_[1], 3);
  EXPECT_EQ(global().char_[2], 0);
}

}  // namespace korvanith::playthrough
