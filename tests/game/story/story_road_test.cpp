// The whole road from the dark world's first room to the great door of the
// castle town, played as a player plays it: the scenes read and answered,
// the first battle spared, the doors walked through. Once with the legend
// heard and once skipped, and the same in Japanese; `plot` passes its
// checkpoints in order and the party that reaches the field is Dava and
// Ziriru.
#include <gtest/gtest.h>

#include "frame/state/flags.hpp"
#include "overworld/followers/caterpillar_globals.hpp"
#include "overworld/followers/obj_caterpillarchara.hpp"
#include "tests/case_names.hpp"
#include "tests/game/content/route_walker.hpp"
#include "tests/game/story/story_road_fixture.hpp"

namespace korvanith {
namespace {

using namespace story_test;
using route_test::RouteWalker;

struct Road {
  const char* name;
  std::vector<double> legendAnswers;
  bool heard;
  const char* lang;
};
void PrintTo(const Road& r, std::ostream* os) { *os << r.name; }

class StoryRoad : public ::testing::TestWithParam<Road> {};

TEST_P(StoryRoad, FromWakingToTheGreatDoor) {
  const Road& c = GetParam();
  StoryGame g("room_dark1", c.lang);
  global().plot = 10;
  // The eye puzzle of the cliffs belongs to the room puzzles; it is solved.
  global().flag[flags::kDarkEyesOpen] = 1;
  g.start();
  RouteWalker w(g.game());
  // The field hazards on the way are kept from harm, never counting down
  // to the frame in which the slide counts a hit.
  const auto unharmed = [] {
    if (global().inv < 5) global().inv = 10;
  };
  w.eachFrame = unharmed;
  g.onFrame = unharmed;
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
  ASSERT_TRUE(g.readUntil([&] { return g.frameOf("obj_dadodichaseevent", 17) >= 0; }));
  ASSERT_TRUE(through("room_dark_chase2"));
  EXPECT_EQ(w.rideTo("room_castle_outskirts"), "");
  ASSERT_TRUE(g.stepUntil([] { return global().plot >= 16; }, 100)) << "landed";
  ASSERT_TRUE(through("room_castle_town"));
  ASSERT_TRUE(through("room_castle_front"));
  // The castle front: the stranger's question, the legend, the first battle.
  ASSERT_TRUE(g.readUntil([&] { return g.game().world().exists<obj_battlecontroller>(); }, c.legendAnswers, 8000));
  ASSERT_TRUE(g.spareTheFirstBoss());
  ASSERT_TRUE(g.readUntil([] { return global().plot >= 30; }));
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

  EXPECT_EQ(global().plot, 33);
  EXPECT_EQ(global().char_[0], 1);
  EXPECT_EQ(global().char_[1], 3);
  EXPECT_EQ(global().char_[2], 0);
  EXPECT_EQ(global().flag[flags::kLegendSkipped], c.heard ? 0 : 1);
  std::vector<double> checkpoints = {10, 11, 12, 13, 14, 16};
  if (c.heard) checkpoints.insert(checkpoints.end(), {20, 21});
  checkpoints.insert(checkpoints.end(), {22, 30, 31, 32, 33});
  EXPECT_EQ(g.plots(), checkpoints);
}

INSTANTIATE_TEST_SUITE_P(Runs, StoryRoad,
                         ::testing::Values(Road{"LegendHeard", {0, 0}, true, "en"},
                                           Road{"LegendSkipped", {1, 1}, false, "en"},
                                           Road{"LegendHeardInJapanese", {0, 0}, true, "ja"},
                                           Road{"LegendSkippedInJapanese", {1, 1}, false, "ja"}),
                         test_names::byName);

}  // namespace
}  // namespace korvanith
