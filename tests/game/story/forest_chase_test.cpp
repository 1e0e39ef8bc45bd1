// The forest chase rooms played from the command line: in the first the
// soldiers drop in once Dava is 100 px into the room, the narration holds
// him and the spade maker starts; in the climb the rows wake as he passes
// them; from the castle on both rooms are empty.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/game/story/played_scene.hpp"

namespace korvanith {
namespace {

constexpr const char* kScene = "obj_dadodichase2";

int countOf(const scene_test::PlayedScene& p, const std::string& object, const std::string& sprite = "") {
  int n = 0;
  for (const auto& inst : p.dump["instances"])
    if (inst["object"] == object && (sprite.empty() || inst["sprite"] == sprite)) ++n;
  return n;
}

TEST(ForestChase, TheSoldiersDropInTheNarrationHoldsDavaAndTheSpadesBegin) {
  TestSession session("forest-chase");
  const scene_test::PlayedScene played =
      scene_test::playFromCommandLine(session, "room_forest_chase1", {"plot=130"}, "forest_chase.input", 300);
  const auto steps = played.steps(kScene);
  // The drop when Dava is 100 px in: 14 frames falling, 15 standing, then
  // the narration.
  int dropped = -1;
  for (const trace_test::Json& j : trace_test::traceLines(played.trace))
    if (dropped < 0 && j["event"] == "global" && j["name"] == "interact" && j["new"].is_number() &&
        j["new"].get<double>() == 1)
      dropped = static_cast<int>(j["frame"].get<double>());
  ASSERT_GT(dropped, 0);
  EXPECT_EQ(scene_test::enteredAt(steps, 4) - dropped, 14);
  EXPECT_EQ(scene_test::enteredAt(steps, 6) - scene_test::enteredAt(steps, 4), 15);
  EXPECT_GT(scene_test::enteredAt(steps, 8), scene_test::enteredAt(steps, 6));
  EXPECT_EQ(played.global("interact"), 0);
  EXPECT_EQ(countOf(played, "obj_overworld_spademaker"), 1);
  int standing = 0;
  for (const auto& inst : played.dump["instances"])
    if (inst["sprite"] == "spr_diamond_overworld" && inst["y"].get<double>() == 40) ++standing;
  EXPECT_EQ(standing, 20) << "the line stands 40 px below the top of the room";
}

TEST(ForestChase, TheClimbsRowsSlideInFromBothSides) {
  TestSession session("forest-climb");
  const scene_test::PlayedScene played =
      scene_test::playFromCommandLine(session, "room_forest_chase2", {"plot=130"}, "forest_climb.input", 200);
  const auto steps = played.steps(kScene);
  EXPECT_EQ(scene_test::enteredAt(steps, 20), 0);
  EXPECT_GT(scene_test::enteredAt(steps, 21), 0);
  EXPECT_EQ(countOf(played, "obj_marker", "spr_diamond_overworld"), 38) << "19 rows of two";
  EXPECT_EQ(played.global("interact"), 0) << "the climb never holds the player";
}

TEST(ForestChase, FromTheCastleOnTheRoomsAreEmpty) {
  for (const char* room : {"room_forest_chase1", "room_forest_chase2"}) {
    TestSession session(std::string("forest-chase-later-") + room);
    const scene_test::PlayedScene played =
        scene_test::playFromCommandLine(session, room, {"plot=150"}, "forest_chase.input", 200);
    EXPECT_TRUE(played.steps(kScene).empty()) << room;
    EXPECT_EQ(countOf(played, "obj_marker", "spr_diamond_overworld"), 0) << room;
    EXPECT_EQ(countOf(played, "obj_overworld_spademaker"), 0) << room;
    EXPECT_EQ(played.global("interact"), 0) << room;
  }
}

}  // namespace
}  // namespace korvanith
