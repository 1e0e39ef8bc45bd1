// The drive to school played alone from the command line: every step of the
// yard, the two streets and the school's front at its frame, the rooms in
// their order, and no story state changed; later the yard plays nothing.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/game/story/played_scene.hpp"

namespace korvanith {
namespace {

using namespace trace_test;
using Steps = std::vector<std::pair<double, int>>;

constexpr const char* kRide = "obj_carcutscene";

TEST(CarRide, DrivesThroughThreeStreetsToTheSchoolAtTheFramesOfItsSteps) {
  TestSession session("car-ride");
  const scene_test::PlayedScene played =
      scene_test::playFromCommandLine(session, "room_town_davayard", {"plot=1"}, "car_ride.input", 1500);
  // Dorodo speaks 30 frames in; the yard's waits (40, 60, 40, 32, 30, 80,
  // 30, 80, 190, 45) follow her line; each street is built on the ride's
  // first frame there; the waits of the drive are its lengths over the
  // car's speed, rounded up.
  const Steps expected = {{2, 29},    {3.1, 114}, {5, 174},   {9, 214},   {11, 246},  {13, 276},  {15, 356},
                          {17, 386},  {19, 466},  {21, 656},  {23, 701},  {30, 701},  {32, 749},  {34, 829},
                          {36, 859},  {40, 859},  {42, 907},  {44, 994},  {46, 1024}, {50, 1024}, {52, 1145},
                          {54, 1175}, {56, 1205}, {58, 1220}, {60, 1250}, {62, 1265}, {64, 1316}, {66, 1338},
                          {68, 1368}, {70, 1398}, {72, 1442}, {74, 1482}};
  EXPECT_EQ(played.steps(kRide), expected);

  std::vector<std::string> rooms;
  for (const Json& j : traced(played.trace, "room")) rooms.push_back(j["to"].get<std::string>());
  EXPECT_EQ(rooms, (std::vector<std::string>{"room_town_davayard", "room_town_north", "room_town_south",
                                             "room_town_school", "room_schoollobby"}));
  EXPECT_EQ(played.global("plot"), 1);
  for (const Json& j : traced(played.trace, "file")) ADD_FAILURE() << "the ride wrote " << j["name"];

  // The narration is typed from 20 frames after Dorodo's line, and cut off
  // when the car leaves the yard, read or not.
  std::vector<std::string> pages;
  for (const Json& j : traced(played.trace, "page")) pages.push_back(j["key"].get<std::string>());
  ASSERT_GE(pages.size(), 2u);
  EXPECT_EQ(pages[0], "obj_carcutscene_2");
  EXPECT_EQ(pages[1], "obj_carcutscene_narration_0");
}

// Out of the house after the wake-up: the ride removes the parked car's
// sign as the yard is made, and the player still lands on the house door's
// marker, held there from the first frame.
TEST(CarRide, OutOfTheHouseTheSignMakesWayAndThePlayerLandsAtTheDoor) {
  TestSession session("car-ride-from-the-house");
  const scene_test::PlayedScene played =
      scene_test::playFromCommandLine(session, "room_town_davayard", {"plot=1", "entrance=24"}, "", 5, {"interact=3"});
  int signs = 0;
  for (const Json& j : traced(played.trace, "destroy"))
    if (j["object"] == "obj_npc_sign") {
      ++signs;
      EXPECT_EQ(j["frame"], 0) << "removed as the yard is made";
    }
  EXPECT_EQ(signs, 1);
  const Json* player = nullptr;
  for (const Json& inst : played.dump["instances"]) {
    EXPECT_NE(inst["object"], "obj_npc_sign");
    if (inst["object"] == "obj_mainchara") player = &inst;
  }
  ASSERT_NE(player, nullptr);
  EXPECT_EQ((*player)["x"], 110) << "on the marker of the house door";
  EXPECT_EQ((*player)["y"], 90);
  EXPECT_EQ(played.global("interact"), 1);
}

TEST(CarRide, TheYardIsOrdinaryOnceTheRideIsPast) {
  TestSession session("car-ride-later");
  const scene_test::PlayedScene played =
      scene_test::playFromCommandLine(session, "room_town_davayard", {"plot=2"}, "", 60);
  EXPECT_TRUE(played.steps(kRide).empty());
  EXPECT_EQ(played.global("interact"), 0);
  for (const Json& inst : played.dump["instances"]) EXPECT_NE(inst["object"], kRide);
}

}  // namespace
}  // namespace korvanith
