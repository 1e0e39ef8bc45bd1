// Inside the closet, played as a player plays it: Zared leads on and waits
// at each of her stops until Dava catches up, stops him at the door with a
// remark, matches his pace; then the lights go out, the papers drop one every
// 3 frames in the order they hang, and 541 frames after the fall begins the
// game is in the first dark room at plot 10, under the dark world's rules.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/game.hpp"
#include "frame/state/game_state.hpp"
#include "story/light/closet/obj_insideclosetcutscene.hpp"
#include "tests/game/story/played_scene.hpp"
#include "tests/game/story/story_pilot.hpp"

namespace korvanith {
namespace {

using scene_test::StoryGame;
using Steps = std::vector<std::pair<double, int>>;

constexpr const char* kCloset = "obj_insideclosetcutscene";

obj_insideclosetcutscene* closet(StoryGame& g) { return g.game().world().first<obj_insideclosetcutscene>(); }

int at(const Steps& s, double con) { return scene_test::enteredAt(s, con); }

TEST(InsideTheCloset, ZaredLeadsDavaInAndTheyFallIntoTheDarkWorld) {
  using namespace gametest::keys;
  StoryGame g("room_insidecloset", "en", [] { global().plot = 5; });
  ASSERT_TRUE(g.playUntil([&] { return closet(g)->con >= 2 && global().interact == 0; }, 600));
  // Back to the door: he is stopped at 71 and faces in again afterwards.
  g.stopWhenHeld = true;
  EXPECT_FALSE(g.walkTo(40, 140, true, 100));
  ASSERT_TRUE(g.playUntil([] { return global().interact == 0; }, 200));
  EXPECT_EQ(g.dava()->x, 71);
  EXPECT_EQ(global().facing, 1);
  g.stopWhenHeld = false;
  // Each stop's talk waits for Dava to come up to her.
  for (double stop : {272.0, 452.0, 632.0}) {
    ASSERT_TRUE(g.walkTo(stop, 140, true, 400)) << stop;
    ASSERT_TRUE(g.playUntil([] { return global().interact == 1; }, 30)) << stop;
    // From the third stop's talk Dava is held to the end.
    if (stop < 600) {
      ASSERT_TRUE(g.playUntil([] { return global().interact == 0; }, 600)) << stop;
    }
  }
  const int papers = static_cast<int>(closet(g)->papeno);
  EXPECT_EQ(papers, 15);
  ASSERT_TRUE(g.playUntil([&] { return closet(g) && closet(g)->papefall == 1; }, 2000));
  const int dropFrom = g.frame();
  ASSERT_TRUE(g.playUntil([&] { return closet(g)->papei == papers; }, 200));
  EXPECT_EQ(g.frame() - dropFrom, 3 * papers);
  ASSERT_TRUE(g.playUntil([&] { return g.room() == "room_dark1"; }, 1200));
  const Steps s = g.steps(kCloset);
  EXPECT_GE(at(s, 12) - at(s, 10), 120);  // the last talk, then 120 frames backing away
  EXPECT_EQ(at(s, 34) - at(s, 24), 541);
  EXPECT_EQ(global().plot, 10);
  EXPECT_EQ(global().darkzone, 1);
}

TEST(InsideTheCloset, AVisitAfterTheFallPlaysNothing) {
  TestSession session("closet-later");
  const scene_test::PlayedScene played =
      scene_test::playFromCommandLine(session, "room_insidecloset", {"plot=6"}, "", 40);
  EXPECT_TRUE(played.steps(kCloset).empty());
  EXPECT_EQ(played.global("interact"), 0);
}

}  // namespace
}  // namespace korvanith
