// Dadodi's meeting on the path after the contest (room_forest_afterzuvivo1),
// played from the command line: its steps at their frames, in English and
// in Japanese, where he is left standing, and the visits on which he only
// stands there or is gone.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/game/story/played_scene.hpp"

namespace korvanith {
namespace {

using Steps = std::vector<std::pair<double, int>>;

constexpr const char* kScene = "obj_zuvivoafter_event";
constexpr const char* kRoom = "room_forest_afterzuvivo1";
constexpr int kFrames = 1900;

double flagOf(const scene_test::PlayedScene& p, int index) {
  const auto& flags = p.dump["globals"]["flag"];
  const std::string key = std::to_string(index);
  return flags.contains(key) ? flags[key].get<double>() : 0;
}

std::vector<std::pair<double, double>> standing(const scene_test::PlayedScene& p) {
  std::vector<std::pair<double, double>> at;
  for (const auto& inst : p.dump["instances"])
    if (inst["object"] == "obj_npc_room") at.emplace_back(inst["x"].get<double>(), inst["y"].get<double>());
  return at;
}

struct MeetingCase {
  std::string name;
  std::vector<std::string> lang;
};
void PrintTo(const MeetingCase& c, std::ostream* os) { *os << c.name; }

class ForestMeeting : public ::testing::TestWithParam<MeetingCase> {};

// Seen in the frame Dava reaches 140 px left of him (x 700, after 160 steps
// of 4 px from frame 2), then 30 frames to the talk; his walk right (10) and pause (20), the talk, 20
// frames, Zared's talk; the walk back (10) and halt (15); the talk, 60
// frames facing the party, the talk, the fanfare's 120 frames, Zared's line,
// and the climb up the path (10).
TEST_P(ForestMeeting, PlaysItsStepsAtTheirFramesAndLeavesDadodiStanding) {
  TestSession session("forest-meeting-" + GetParam().name);
  std::vector<std::string> sets = {"plot=100", "char[1]=3", "char[2]=2"};
  for (const std::string& s : GetParam().lang) sets.push_back(s);
  const scene_test::PlayedScene played =
      scene_test::playFromCommandLine(session, kRoom, sets, "forest_meeting.input", kFrames);
  const Steps steps = played.steps(kScene);
  ASSERT_GE(steps.size(), 15u);
  const int seen = scene_test::enteredAt(steps, 1) + 161 + 30;
  EXPECT_EQ(scene_test::enteredAt(steps, 3), seen);
  EXPECT_EQ(scene_test::enteredAt(steps, 5) - scene_test::enteredAt(steps, 4), 10);
  EXPECT_EQ(scene_test::enteredAt(steps, 7) - scene_test::enteredAt(steps, 5), 20);
  EXPECT_EQ(scene_test::enteredAt(steps, 13) - scene_test::enteredAt(steps, 11), 10);
  EXPECT_EQ(scene_test::enteredAt(steps, 15) - scene_test::enteredAt(steps, 13), 15);
  EXPECT_EQ(scene_test::enteredAt(steps, 21) - scene_test::enteredAt(steps, 19), 120) << "the fanfare is cut off";
  EXPECT_EQ(scene_test::enteredAt(steps, 25) - scene_test::enteredAt(steps, 22), 10);
  EXPECT_EQ(played.global("interact"), 0);
  EXPECT_EQ(flagOf(played, 229), 1);
  EXPECT_EQ(standing(played), (std::vector<std::pair<double, double>>{{800, 240}}))
      << "40 px left of and 80 px above where he waited";
  for (const auto& inst : played.dump["instances"]) EXPECT_NE(inst["object"], kScene);
}

INSTANTIATE_TEST_SUITE_P(Languages, ForestMeeting,
                         ::testing::Values(MeetingCase{"English", {}}, MeetingCase{"Japanese", {"lang=ja"}}),
                         [](const ::testing::TestParamInfo<MeetingCase>& i) { return i.param.name; });

struct VisitCase {
  std::string name;
  std::vector<std::string> sets;
  std::vector<std::pair<double, double>> standing;
  double walk;  // flag[229] after the visit
};
void PrintTo(const VisitCase& c, std::ostream* os) { *os << c.name; }

class ForestMeetingVisit : public ::testing::TestWithParam<VisitCase> {};

TEST_P(ForestMeetingVisit, NoMeetingPlays) {
  TestSession session("forest-meeting-visit-" + GetParam().name);
  const scene_test::PlayedScene played =
      scene_test::playFromCommandLine(session, kRoom, GetParam().sets, "forest_meeting.input", 600);
  EXPECT_TRUE(played.steps(kScene).empty());
  EXPECT_EQ(played.global("interact"), 0);
  EXPECT_EQ(flagOf(played, 229), GetParam().walk);
  EXPECT_EQ(standing(played), GetParam().standing);
}

INSTANTIATE_TEST_SUITE_P(
    ByStory, ForestMeetingVisit,
    ::testing::Values(
        VisitCase{"MetBefore", {"plot=100", "flag[229]=1"}, {{840, 240}}, 1},
        VisitCase{"AfterTheFight", {"plot=130", "flag[229]=1", "char[1]=3", "char[2]=2"}, {{840, 240}}, 1},
        VisitCase{"HalfwayThroughTheWalk", {"plot=130", "flag[229]=7", "char[1]=3", "char[2]=2"}, {{840, 240}}, 7},
        // From the castle on the party has been taken apart; meeting again
        // would set the walk back to its start and strand Dava alone.
        VisitCase{"InTheCastle", {"plot=165", "flag[229]=12", "char[1]=2", "char[2]=3"}, {}, 12},
        VisitCase{"InTheCastleNeverMet", {"plot=165", "char[1]=2", "char[2]=3"}, {}, 0}),
    [](const ::testing::TestParamInfo<VisitCase>& i) { return i.param.name; });

}  // namespace
}  // namespace korvanith
