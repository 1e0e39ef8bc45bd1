// The closet door played alone from the command line: the approach at the
// frames of its steps into the closet at plot 5 with the drone left playing;
// the evening return at its frames, ending at plot 251 with Dava free where
// his marker stood; and any other later visit shut, lit, and quiet.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/game/story/played_scene.hpp"
#include "tests/game/story/story_pilot.hpp"

namespace korvanith {
namespace {

using namespace trace_test;
using Steps = std::vector<std::pair<double, int>>;

constexpr const char* kDoor = "obj_darkdoor";

std::vector<std::string> rooms(const std::string& trace) {
  std::vector<std::string> out;
  for (const Json& j : traced(trace, "room")) out.push_back(j["to"].get<std::string>());
  return out;
}

TEST(ClosetDoor, TheApproachOpensTheDoorAndLeadsIntoTheClosetAtPlotFive) {
  TestSession session("closet-door-approach");
  const scene_test::PlayedScene played =
      scene_test::playFromCommandLine(session, "room_schooldoor", {"plot=4"}, "confirm_every_8.input", 930);
  const Steps expected = {{2, 89},   {4, 119},  {5, 188},  {7, 248},  {9, 308},  {11, 338},
                          {13, 368}, {14, 460}, {16, 550}, {17, 580}, {19, 610}, {21, 670},
                          {22, 716}, {24, 806}, {25, 852}, {27, 882}, {29, 916}};
  EXPECT_EQ(played.steps(kDoor), expected);
  EXPECT_EQ(played.global("plot"), 5);
  EXPECT_EQ(rooms(played.trace), (std::vector<std::string>{"room_schooldoor", "room_insidecloset"}));
  // The drone starts 60 frames after the door opens, and nothing stops it.
  bool drone = false;
  for (const Json& j : traced(played.trace, "sound")) {
    if (j.value("name", "") == "creepydoor.ogg" && j.value("action", "") == "play") drone = true;
    EXPECT_FALSE(j.value("name", "") == "creepydoor.ogg" && j.value("action", "") == "stop");
  }
  EXPECT_TRUE(drone);
}

TEST(ClosetDoor, TheEveningReturnEndsWithDavaFreeAtPlot251) {
  TestSession session("closet-door-return");
  const scene_test::PlayedScene played =
      scene_test::playFromCommandLine(session, "room_schooldoor", {"plot=250"}, "confirm_every_8.input", 1010);
  const Steps expected = {{40, 0},   {42, 45},  {43, 92},  {45, 122}, {46, 148}, {48, 248}, {50, 308},
                          {52, 378}, {53, 492}, {55, 552}, {57, 582}, {58, 708}, {60, 738}, {62, 753},
                          {64, 773}, {66, 793}, {68, 853}, {70, 922}, {72, 938}, {74, 968}, {76, 998}};
  EXPECT_EQ(played.steps(kDoor), expected);
  EXPECT_EQ(played.global("plot"), 251);
  EXPECT_EQ(played.global("interact"), 0);
  EXPECT_EQ(played.dump["globals"]["flag"].value("6", 0.0), 0);
  EXPECT_EQ(played.dump["globals"]["flag"]["29"].get<double>(), 1);
  for (const Json& inst : played.dump["instances"])
    if (inst["object"] == "obj_mainchara") {
      EXPECT_TRUE(inst["visible"].get<bool>());
      EXPECT_EQ(inst["x"], 490 - 200);  // the 100 frames' walk left from the arrival marker
    }
}

// The return's walk ends on open floor, below the block in front of the
// shut door, so that Dava can walk away from it in every direction.
TEST(ClosetDoor, TheEveningReturnLeavesDavaOnOpenFloor) {
  using namespace gametest::keys;
  scene_test::StoryGame g("room_schooldoor", "en", [] { global().plot = 250; });
  ASSERT_TRUE(g.playUntil([] { return global().plot == 251 && global().interact == 0; }, 2000));
  for (int key : {kLeft, kDown, kRight, kUp}) {
    const double x = g.dava()->x, y = g.dava()->y;
    g.hold(key);
    g.step(6);
    g.release(key);
    g.step();
    EXPECT_TRUE(g.dava()->x != x || g.dava()->y != y) << "stuck, key " << key;
  }
}

TEST(ClosetDoor, ALaterVisitFindsTheDoorShutAndTheHallwayInTheEveningLight) {
  TestSession session("closet-door-later");
  const scene_test::PlayedScene played =
      scene_test::playFromCommandLine(session, "room_schooldoor", {"plot=5"}, "", 30);
  EXPECT_TRUE(played.steps(kDoor).empty());
  EXPECT_EQ(played.global("interact"), 0);
  bool wall = false, light = false;
  for (const Json& inst : played.dump["instances"]) {
    wall = wall || (inst["object"] == "obj_solidblock" && inst["x"] == 280 && inst["y"] == 100);
    light = light || (inst["sprite"] == "spr_schooldoor_sunset" && inst["depth"] == 2000);
  }
  EXPECT_TRUE(wall);
  EXPECT_TRUE(light);
}

}  // namespace
}  // namespace korvanith
