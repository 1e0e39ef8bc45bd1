// Dadodi walking with the party through the forest's last rooms, played
// from the command line room by room: the stops and laughs in their order,
// the candy tree picked bare with one full hop between two twitches, and the
// departure at the castle view that leaves Dava alone; in Japanese too; and
// the castle's later visits, which strip nobody.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/game/story/played_scene.hpp"

namespace korvanith {
namespace {

using Steps = std::vector<std::pair<double, int>>;

constexpr const char* kScene = "obj_zuvivoafter_follow";
constexpr int kFrames = 2400;

double flagOf(const scene_test::PlayedScene& p, int index) {
  const auto& flags = p.dump["globals"]["flag"];
  const std::string key = std::to_string(index);
  return flags.contains(key) ? flags[key].get<double>() : 0;
}

std::vector<double> party(const scene_test::PlayedScene& p) {
  std::vector<double> out;
  for (const auto& c : p.dump["globals"]["char"]) out.push_back(c.get<double>());
  return out;
}

// The whole steps entered in the first room, in order (the second room's
// machine starts again at 1).
std::vector<double> firstRoom(const Steps& steps) {
  std::vector<double> out;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (i > 0 && steps[i].first == 1) break;
    out.push_back(steps[i].first);
  }
  return out;
}

struct WalkCase {
  std::string name;
  std::string room;
  std::vector<std::string> sets;
  std::vector<double> steps;  // the steps of the room's machine, up to the tree scene's start
  double walk;                // flag[229] once the room is behind
  std::vector<double> party;
};
void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.name; }

const std::vector<double> kWithBoth = {1, 3, 2};
const std::vector<double> kAlone = {1, 0, 0};

class ForestWalk : public ::testing::TestWithParam<WalkCase> {};

TEST_P(ForestWalk, StopsWhereItShouldAndCountsTheStops) {
  const WalkCase& c = GetParam();
  TestSession session("forest-walk-" + c.name);
  const scene_test::PlayedScene played =
      scene_test::playFromCommandLine(session, c.room, c.sets, "forest_walk.input", kFrames);
  std::vector<double> seen = firstRoom(played.steps(kScene));
  if (seen.size() > c.steps.size()) seen.resize(c.steps.size());
  EXPECT_EQ(seen, c.steps);
  EXPECT_EQ(flagOf(played, 229), c.walk);
  EXPECT_EQ(party(played), c.party);
}

INSTANTIATE_TEST_SUITE_P(ByRoom, ForestWalk,
                         ::testing::Values(
                             // The first stop, then the second with its laugh that frees the party.
                             WalkCase{"FirstRoom",
                                      "room_forest_afterzuvivo2",
                                      {"plot=130", "char[1]=3", "char[2]=2", "flag[229]=1"},
                                      {1, 2, 4, 2, 6, 8, 2},
                                      6,
                                      kWithBoth},
                             // The tree, then the laugh followed by one more talk.
                             WalkCase{"CandyTree",
                                      "room_forest_afterzuvivo3",
                                      {"plot=130", "char[1]=3", "char[2]=2", "flag[229]=4"},
                                      {1, 2, 20, 22, 24, 25, 24, 25, 24, 25, 27},
                                      8,
                                      kWithBoth},
                             // Its three stops, then on into the castle view up to its last stop.
                             WalkCase{"ThirdRoomAndOn",
                                      "room_forest_afterzuvivo4",
                                      {"plot=130", "char[1]=3", "char[2]=2", "flag[229]=7"},
                                      {1, 2, 4, 2, 4, 2, 4, 2},
                                      12,
                                      kWithBoth},
                             // Dadodi runs off, the two after him, and Dava walks on alone.
                             WalkCase{"CastleView",
                                      "room_forest_castleview",
                                      {"plot=130", "char[1]=3", "char[2]=2", "flag[229]=10"},
                                      {1,   2,   12,  4,   2,   100, 101, 101.5, 102, 104, 106,
                                       107, 109, 111, 112, 114, 115, 116, 117,   118, 120, 121},
                                      12,
                                      kAlone},
                             WalkCase{"CastleViewInJapanese",
                                      "room_forest_castleview",
                                      {"plot=130", "char[1]=3", "char[2]=2", "flag[229]=10", "lang=ja"},
                                      {1, 2, 12, 4, 2, 100, 101, 101.5, 102},
                                      12,
                                      kAlone},
                             // From the castle on nothing strips the party again.
                             WalkCase{"CastleViewFromTheCastle",
                                      "room_forest_castleview",
                                      {"plot=165", "char[1]=2", "char[2]=3", "flag[229]=12"},
                                      {1, 2},
                                      12,
                                      {1, 2, 3}},
                             WalkCase{"CastleViewFromTheCastleWalkWoundBack",
                                      "room_forest_castleview",
                                      {"plot=165", "char[1]=2", "char[2]=3", "flag[229]=1"},
                                      {1, 2, 12, 4, 2},
                                      11,
                                      {1, 2, 3}}),
                         [](const ::testing::TestParamInfo<WalkCase>& i) { return i.param.name; });

// Come in from the far end, past both stops of the first room: the first
// fires at once, the second in the frame after the first box is removed.
TEST(ForestWalk, StoodPastBothStopsTheSecondComesAsTheFirstBoxCloses) {
  TestSession session("forest-walk-past-both");
  const scene_test::PlayedScene played = scene_test::playFromCommandLine(
      session, "room_forest_afterzuvivo2", {"plot=130", "char[1]=3", "char[2]=2", "flag[229]=1", "entrance=2"},
      "forest_stops_at_once.input", 700, {"interact=3"});
  std::vector<int> stops, boxesGone;
  for (const trace_test::Json& j : trace_test::traced(played.trace, "global"))
    if (j["name"] == "flag[229]") stops.push_back(j["frame"].get<int>());
  for (const trace_test::Json& j : trace_test::traced(played.trace, "destroy"))
    if (j["object"] == "obj_dialoguer") boxesGone.push_back(j["frame"].get<int>());
  ASSERT_EQ(stops.size(), 2u);
  ASSERT_FALSE(boxesGone.empty());
  EXPECT_EQ(stops[0], 0);
  EXPECT_EQ(stops[1], boxesGone[0] + 1);
  EXPECT_EQ(flagOf(played, 229), 4);
}

// Zared hops three times under the tree: a one-frame twitch, one full hop
// of 13 frames, and another twitch; then 20 frames to the talk.
TEST(ForestCandyTree, OneFullHopBetweenTwoTwitches) {
  TestSession session("forest-candy-tree");
  const scene_test::PlayedScene played =
      scene_test::playFromCommandLine(session, "room_forest_afterzuvivo3",
                                      {"plot=130", "char[1]=3", "char[2]=2", "flag[229]=4"}, "forest_walk.input", 1400);
  std::vector<int> hops;
  int talk = -1;
  for (const auto& [con, frame] : played.steps(kScene)) {
    if (con == 24) hops.push_back(frame);
    if (con == 27 && talk < 0) talk = frame;
  }
  ASSERT_EQ(hops.size(), 3u);
  EXPECT_EQ(hops[1] - hops[0], 1) << "a twitch";
  EXPECT_EQ(hops[2] - hops[1], 13) << "the full hop";
  EXPECT_EQ(talk - hops[2], 20) << "a twitch, then 20 frames";
  EXPECT_EQ(scene_test::enteredAt(played.steps(kScene, "treecon"), 13) -
                scene_test::enteredAt(played.steps(kScene, "treecon"), 10),
            17)
      << "13 frames to the right, then the climb at 8 px a frame";
  bool picked = false;
  for (const auto& inst : played.dump["instances"])
    if (inst["sprite"] == "spr_candytree_forest") picked = inst["image_index"].get<double>() == 1;
  EXPECT_TRUE(picked) << "the tree is picked bare";

  // Her walk back ends with its step's 40 frames: her marker is removed on
  // the spot where she began, where her follower shows again.
  double zarx = 0, zary = 0;
  for (const auto& inst : played.dump["instances"])
    if (inst["object"] == kScene) {
      zarx = inst["fields"]["zarx"].get<double>();
      zary = inst["fields"]["zary"].get<double>();
    }
  const int back = scene_test::enteredAt(played.steps(kScene), 67);
  int onTheSpot = 0;
  for (const trace_test::Json& j : trace_test::traced(played.trace, "destroy"))
    if (j["frame"] == back && j["object"] == "obj_marker" && std::abs(j["x"].get<double>() - zarx) < 1e-6 &&
        std::abs(j["y"].get<double>() - zary) < 1e-6)
      ++onTheSpot;
  EXPECT_EQ(onTheSpot, 1) << "Zared's marker at (" << zarx << ", " << zary << ") as step 67 shows her follower";
}

}  // namespace
}  // namespace korvanith
