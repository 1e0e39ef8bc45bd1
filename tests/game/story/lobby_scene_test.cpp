// The school lobby played alone from the command line: the morning arrival's
// steps at their frames and the walk on into the classroom; in the evening
// the lobby's light lies over it and nothing plays.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/game/story/played_scene.hpp"

namespace korvanith {
namespace {

using namespace trace_test;
using Steps = std::vector<std::pair<double, int>>;

constexpr const char* kLobby = "obj_schoollobbycutscene";

TEST(LobbyArrival, DorodoHugsDavaAndHeWalksOnIntoTheClassroom) {
  TestSession session("lobby-arrival");
  const scene_test::PlayedScene played =
      scene_test::playFromCommandLine(session, "room_schoollobby", {"plot=1"}, "", 420);
  // The camera goes up two frames in; Dorodo stops 85 frames after the
  // room began, hugs (40, 20, 5, 55), lets go (10), Dava steps out (20),
  // walks left (30, 78), the fade begins, he stops (10) and 41 frames later
  // the classroom follows.
  const Steps expected = {{2, 1},    {4, 84},   {6, 124},  {8, 144},  {10, 149}, {12, 204}, {14, 214},
                          {16, 234}, {18, 264}, {20, 342}, {22, 352}, {24, 392}, {26, 393}};
  EXPECT_EQ(played.steps(kLobby), expected);
  std::vector<std::string> rooms;
  for (const Json& j : traced(played.trace, "room")) rooms.push_back(j["to"].get<std::string>());
  EXPECT_EQ(rooms, (std::vector<std::string>{"room_schoollobby", "room_rezoreclass"}));
  EXPECT_EQ(played.global("plot"), 1);
}

TEST(LobbyArrival, TheEveningLobbyHasItsLightAndPlaysNothing) {
  TestSession session("lobby-evening");
  const scene_test::PlayedScene played =
      scene_test::playFromCommandLine(session, "room_schoollobby", {"plot=250"}, "", 30);
  EXPECT_TRUE(played.steps(kLobby).empty());
  EXPECT_EQ(played.global("interact"), 0);
  int overlays = 0;
  for (const Json& inst : played.dump["instances"])
    if (inst["object"] == "obj_marker" && inst["sprite"] == "spr_schoollobby_sunset" && inst["depth"] == 2000)
      ++overlays;
  EXPECT_EQ(overlays, 1);
}

}  // namespace
}  // namespace korvanith
