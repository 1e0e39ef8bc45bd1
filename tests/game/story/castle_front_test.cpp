// The castle front played alone from its room: the walk up, the hooded
// stranger's question, the legend heard (the room kept frozen while away)
// or skipped, Dadodi's attack, the first battle and Ziriru joining.
#include <gtest/gtest.h>

#include "frame/state/flags.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/followers/caterpillar_globals.hpp"
#include "overworld/followers/obj_caterpillarchara.hpp"
#include "party/party_members.hpp"
#include "story/field/castlefront/obj_darkcastle_event.hpp"
#include "tests/case_names.hpp"
#include "tests/game/story/story_road_fixture.hpp"

namespace korvanith {
namespace {

using namespace story_test;

// One parameterized test plays the scene from plot 16 to 30, with the legend heard or skipped, in
// English and in Japanese. The two ways part at the stranger's questions and meet again at the
// battle, after which the same checks hold for both. StoryGame notes the frame at which the scene
// enters each step, so the checks can ask afterwards with frameOf, where a negative result means
// the step was not entered. A separate test starts at plot 30 and expects no scene.
constexpr const char* kScene = "obj_darkcastle_event";

struct Trip {
  const char* name;
  std::vector<double> answers;  // to the stranger's two questions
  // Not worked out from the answers: a new case must set both so that they agree, as {0, 0} with
  // true and {1, 1} with false do.
  bool heard;
  const char* lang;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const Trip& t, std::ostream* os) { *os << t.name; }

class CastleFront : public ::testing::TestWithParam<Trip> {};

TEST_P(CastleFront, EndsWithZiriruInTheParty) {
  const Trip& c = GetParam();
  StoryGame g("room_castle_front", c.lang);
  global().plot = 16;
  g.start();
  engine::InstanceId stranger = engine::kNoone;
  ASSERT_TRUE(g.readUntil(
      [&] {
        // The id is taken again on each check while the scene exists, so the last one seen before
        // the room changes is kept for the comparison after the legend.
        if (auto* e = g.game().world().first<obj_darkcastle_event>()) stranger = e->r;
        // Whichever comes first ends the wait: the legend's room if it is heard, step 40 if it is
        // skipped.
        return g.room() == "room_legend" || g.frameOf(kScene, 40) >= 0;
      },
      c.answers));
  EXPECT_EQ(global().flag[flags::kLegendSkipped], c.heard ? 0 : 1);
  if (c.heard) {
    EXPECT_EQ(global().plot, 20);
    const int away = g.frame();
    // The limit leaves 124 frames beyond the 3876 that the legend must last at least.
    ASSERT_TRUE(g.stepUntil([&] { return g.room() == "room_castle_front"; }, 4000));
    EXPECT_GE(g.frame() - away, 3876) << "the legend's seven pictures";
    // The room as it was left: the same stranger, the scene 3 frames from its next step.
    EXPECT_TRUE(g.alive(stranger));
    EXPECT_FALSE(g.player()->visible);
    EXPECT_EQ(global().interact, 1);
    const int back = g.frame();
    ASSERT_TRUE(g.readUntil([&] { return g.frameOf(kScene, 27) >= 0; }));
    EXPECT_EQ(g.frameOf(kScene, 27), back + 2);
    EXPECT_EQ(global().plot, 21);
    // The room was kept only for the trip to the legend; by step 27 it is an ordinary room again.
    EXPECT_FALSE(g.game().room().persistent);
  } else {
    EXPECT_EQ(g.frameOf(kScene, 30) >= 0, true);
    EXPECT_LT(global().plot, 20);
  }
  ASSERT_TRUE(g.readUntil([&] { return g.game().world().exists<obj_battlecontroller>(); }));
  // The legend heard leads straight to the battle; skipped, the stranger runs in twice.
  EXPECT_EQ(g.frameOf(kScene, 52) >= 0, c.heard);
  EXPECT_EQ(g.frameOf(kScene, 55) >= 0, !c.heard);
  EXPECT_EQ(g.frameOf(kScene, 64) >= 0, !c.heard);
  // Character 2 is in the party only for the battle; the checks at the end expect slot 1 to hold 3
  // and slot 2 to be empty.
  EXPECT_EQ(scr_havechar(2), 1) << "Zared fights beside Dava";
  ASSERT_TRUE(g.spareTheFirstBoss());
  EXPECT_EQ(global().plot, 22);
  ASSERT_TRUE(g.readUntil([&] { return global().plot >= 30; }));
  EXPECT_EQ(g.frameOf(kScene, 77) - g.goneAt("obj_endbattle"), 5) << "five frames after the battle is over";
  g.step(2);
  EXPECT_FALSE(g.game().world().exists<obj_darkcastle_event>());
  EXPECT_EQ(global().char_[0], 1);
  EXPECT_EQ(global().char_[1], 3);
  EXPECT_EQ(global().char_[2], 0);
  EXPECT_EQ(global().flag[flags::kPortraitSet2], 0);
  EXPECT_EQ(global().interact, 0);
  auto* follower = g.game().world().find<obj_caterpillarchara>(caterpillarGlobals().cinstance[0]);
  ASSERT_NE(follower, nullptr);
  EXPECT_TRUE(follower->canBlush()) << "Ziriru follows";
  EXPECT_TRUE(g.fileExists("filech1_9"));
  // The list starts with the value set before the start. Skipping goes from 16 straight to 22,
  // since 20 and 21 are set on the legend's way.
  std::vector<double> expected = c.heard ? std::vector<double>{16, 20, 21, 22, 30} : std::vector<double>{16, 22, 30};
  EXPECT_EQ(g.plots(), expected);
}

INSTANTIATE_TEST_SUITE_P(Trips, CastleFront,
                         ::testing::Values(Trip{"LegendHeard", {0, 0}, true, "en"},
                                           Trip{"LegendSkipped", {1, 1}, false, "en"},
                                           Trip{"LegendHeardInJapanese", {0, 0}, true, "ja"},
                                           Trip{"LegendSkippedInJapanese", {1, 1}, false, "ja"}),
                         test_names::byName);

// Only plot 30 is tried. The visible player matters because the scene hides the player while it
// runs.
TEST(CastleFrontLater, NoSceneFromPlot20On) {
  StoryGame g("room_castle_front");
  global().plot = 30;
  g.start();
  g.step();
  EXPECT_FALSE(g.game().world().exists<obj_darkcastle_event>());
  EXPECT_TRUE(g.player()->visible);
}

}  // namespace
}  // namespace korvanith
