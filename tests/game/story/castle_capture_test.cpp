// The capture before the card castle (room_forest_castlefront), played from
// the command line in both languages: the steps at the frames their waits
// give, the guards where their walk takes them, and the cut into the
// prison with the player left to that room's scene; from the first
// elevator ride on the room is an ordinary one with its gate open.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/game/story/played_scene.hpp"

namespace korvanith {
namespace {

using namespace trace_test;

constexpr const char* kScene = "obj_castlefront_event";
constexpr const char* kRoom = "room_forest_castlefront";

struct CaptureCase {
  std::string name;
  std::vector<std::string> sets;
};

void PrintTo(const CaptureCase& c, std::ostream* os) { *os << c.name; }

class CastleCapture : public ::testing::TestWithParam<CaptureCase> {};

TEST_P(CastleCapture, RunsFromTheFirstFrameIntoThePrison) {
  TestSession session("castle-capture-" + GetParam().name);
  const scene_test::PlayedScene played =
      scene_test::playFromCommandLine(session, kRoom, GetParam().sets, "confirm_every_8.input", 800);
  const auto steps = played.steps(kScene);
  const auto at = [&](double con) { return scene_test::enteredAt(steps, con); };
  EXPECT_EQ(at(1), 0) << "no trigger: the scene begins on the room's first frame";
  EXPECT_EQ(at(3), 30);
  EXPECT_EQ(at(6) - at(4), 48) << "the run after Dadodi";
  EXPECT_EQ(at(8) - at(6), 40) << "the slam";
  EXPECT_EQ(at(17) - at(15), 20) << "the guards' walk";
  EXPECT_EQ(at(19) - at(17), 20);
  EXPECT_EQ(at(21) - at(20), 35 + 19) << "36 guards, one a frame, then 20 frames counted from the last";
  EXPECT_EQ(at(26), at(22)) << "the fall begins at once";
  EXPECT_GT(at(28) - at(26), 120) << "the black lasts 120 frames after the first guard reaches Dava";
  const std::vector<Json> rooms = traced(played.trace, "room");
  ASSERT_FALSE(rooms.empty());
  EXPECT_EQ(rooms.back()["to"], "room_cc_prison_cells");
  EXPECT_EQ(rooms.back()["entrance"], 0);
  EXPECT_EQ(played.dump["room"]["name"], "room_cc_prison_cells");
  EXPECT_EQ(played.global("plot"), 0) << "the capture sets no plot";
}

INSTANTIATE_TEST_SUITE_P(ByLanguage, CastleCapture,
                         ::testing::Values(CaptureCase{"English", {}}, CaptureCase{"Japanese", {"lang=ja"}}),
                         [](const ::testing::TestParamInfo<CaptureCase>& i) { return i.param.name; });

struct Spot {
  double x, y;
  bool operator==(const Spot&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Spot& s) { return os << "(" << s.x << ", " << s.y << ")"; }

// After the guards' 20 frames at 12 px: four stand left of Dava, four right,
// and the pair from below on one spot; Dava ran 48 frames at 8 px up.
TEST(CastleCaptureActors, TheGuardsStopAroundDava) {
  TestSession session("castle-capture-guards");
  const scene_test::PlayedScene played =
      scene_test::playFromCommandLine(session, kRoom, {}, "confirm_every_8.input", 300);
  std::vector<Spot> guards;
  Spot dava{0, 0}, gate{0, 0};
  for (const Json& inst : played.dump["instances"]) {
    if (inst["object"] == "obj_mainchara") dava = {inst["x"], inst["y"]};
    if (inst["object"] != "obj_marker") continue;
    if (inst["sprite"] == "spr_spadeguard_overworld") guards.push_back({inst["x"], inst["y"]});
    if (inst["sprite"] == "spr_castle_gate_shut") gate = {inst["x"], inst["y"]};
  }
  EXPECT_EQ(dava, (Spot{300, 1100 - 48 * 8}));
  EXPECT_EQ(gate, (Spot{226, 534}));
  const std::vector<Spot> expected = {{240, 680}, {400, 680}, {230, 710}, {410, 710}, {220, 740},
                                      {420, 740}, {210, 770}, {430, 770}, {320, 860}, {320, 860}};
  EXPECT_EQ(guards, expected);
  for (const Json& inst : played.dump["instances"]) EXPECT_NE(inst["object"], "obj_doorw_musfade");
}

TEST(CastleCaptureAfter, FromTheFirstElevatorRideTheRoomIsOrdinary) {
  TestSession session("castle-capture-after");
  const scene_test::PlayedScene played =
      scene_test::playFromCommandLine(session, kRoom, {"plot=165"}, "confirm_every_8.input", 60);
  EXPECT_TRUE(played.steps(kScene).empty());
  EXPECT_EQ(played.global("interact"), 0);
  bool gate = false;
  for (const Json& inst : played.dump["instances"]) {
    EXPECT_NE(inst["object"], kScene);
    gate = gate || inst["object"] == "obj_doorw_musfade";
  }
  EXPECT_TRUE(gate) << "the way into the castle stays";
}

}  // namespace
}  // namespace korvanith
