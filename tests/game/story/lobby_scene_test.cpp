// The school lobby played: the morning arrival's steps at their frames and
// the walk on into the classroom; after class Zared's talk with its waits and
// its question that does not wait, her lead to the hallway, walked and run,
// and the edges that call Dava back; in the evening the lobby's light, and
// Dorodo's call that comes once.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "dialogue/box/obj_choicer.hpp"
#include "frame/state/game_state.hpp"
#include "story/light/school/obj_schoollobbycutscene.hpp"
#include "tests/game/story/played_scene.hpp"
#include "tests/game/story/story_pilot.hpp"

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

namespace korvanith {
namespace {

using scene_test::StoryGame;

obj_schoollobbycutscene* lobby(StoryGame& g) { return g.game().world().first<obj_schoollobbycutscene>(); }

// After class: Zared's talk from the command line, each wait of frames
// between its steps exactly, and Dava free at its end where his marker stood.
TEST(LobbyAfterClass, ZaredsTalkKeepsItsWaitsAndEndsWithDavaFree) {
  TestSession session("lobby-after-class");
  const scene_test::PlayedScene played =
      scene_test::playFromCommandLine(session, "room_schoollobby", {"plot=3"}, "confirm_every_8.input", 2920);
  const Steps s = played.steps(kLobby);
  auto at = [&](double con) { return scene_test::enteredAt(s, con); };
  // Held 50 frames before she starts on the chalk.
  EXPECT_EQ(at(29), 49);
  const std::vector<std::pair<double, int>> waits = {
      {31, 30}, {33, 40}, {35, 70}, {38, 60}, {44, 30}, {46, 60}, {49, 56}, {51, 80}, {53, 50},
      {56, 25}, {58, 30}, {62, 9},  {64, 6},  {66, 60}, {69, 60}, {72, 20}, {74, 30}, {77, 89},
      {79, 60}, {81, 12}, {83, 30}, {86, 30}, {88, 30}, {91, 30}, {97, 30}};
  for (const auto& [from, frames] : waits) {
    const double next = from == 38 ? 40 : from == 91 ? 93 : from == 69 ? 71 : from + 2;
    EXPECT_EQ(at(next) - at(from), frames) << "after step " << from;
  }
  // The chalk: 21 of her frames at 0.2 a frame, then 40 frames.
  EXPECT_EQ(at(31) - at(29), 146);
  EXPECT_EQ(played.global("interact"), 0);
  EXPECT_EQ(played.global("facing"), 1);
  bool readable = false;
  for (const Json& inst : played.dump["instances"]) {
    readable = readable || (inst["object"] == "obj_readable_room1" && inst["x"] == 110 && inst["y"] == 200);
    if (inst["object"] == "obj_mainchara") {
      EXPECT_TRUE(inst["visible"].get<bool>());
      // Where the marker stood after backing away, + (6, 2).
      EXPECT_LT(inst["x"].get<double>(), 110 - 30);
      EXPECT_EQ(inst["y"], 202);
    }
    EXPECT_NE(inst["object"], "obj_doorA");
  }
  EXPECT_TRUE(readable);
}

// Her question: unanswered, she takes the second answer herself after 30
// frames; either way the talk goes on.
TEST(LobbyAfterClass, AnUnansweredQuestionTakesTheSecondAnswerAfterThirtyFrames) {
  StoryGame g("room_schoollobby", "en", [] { global().plot = 3; });
  ASSERT_TRUE(g.playUntil([&] { return lobby(g)->con >= 93; }, 4000));
  // Nothing pressed from here: the pages wait, so page them by hand until the
  // question is up.
  ASSERT_TRUE(g.playUntil([&] { return g.game().world().exists<obj_choicer_old>(); }, 600));
  int frames = 0;
  while (g.game().world().exists<obj_choicer_old>() && frames < 100) {
    g.step();
    ++frames;
  }
  EXPECT_EQ(global().choice, 1);
  EXPECT_LE(frames, 32);
  ASSERT_TRUE(g.playUntil([&] { return lobby(g)->con >= 95; }, 200));
}

struct LeadCase {
  std::string name;
  bool running;
  double flag200;
  std::string lastTalk;  // the first page of her last remark
};
void PrintTo(const LeadCase& c, std::ostream* os) { *os << c.name; }
class LobbyLead : public ::testing::TestWithParam<LeadCase> {};

// Zared leads the way right and up; walking after her gives the plain
// remark, running after her the other, and the lead ends at plot 4 in the
// hallway.
TEST_P(LobbyLead, FollowingZaredLeadsToTheHallwayAtPlotFour) {
  const LeadCase& c = GetParam();
  StoryGame g("room_schoollobby", "en", [] { global().plot = 3; });
  ASSERT_TRUE(g.playUntil([&] { return lobby(g)->type == 3; }, 4000));
  g.running = c.running;
  ASSERT_TRUE(g.walkTo(420, 202)) << g.dava()->x << ", " << g.dava()->y;
  ASSERT_TRUE(g.walkTo(420, 74, false));
  ASSERT_TRUE(g.playUntil([] { return global().plot == 4; }, 900));
  EXPECT_EQ(global().flag[200], c.flag200);
  const auto pages = g.pages();
  EXPECT_NE(std::find(pages.begin(), pages.end(), c.lastTalk), pages.end()) << c.lastTalk;
  ASSERT_TRUE(g.playUntil([&] { return g.room() == "room_schooldoor"; }, 60));
}

INSTANTIATE_TEST_SUITE_P(Lobby, LobbyLead,
                         ::testing::Values(LeadCase{"walking", false, 0, "obj_schoollobbycutscene_lead_0"},
                                           LeadCase{"running", true, 1, "obj_schoollobbycutscene_lead_ran_0"}),
                         [](const ::testing::TestParamInfo<LeadCase>& i) { return i.param.name; });

// The edges of the lobby call Dava back; the second time at an edge begins
// with another line, and each edge counts for itself.
TEST(LobbyLead, TheEdgesCallDavaBackWithANewFirstLineTheSecondTime) {
  StoryGame g("room_schoollobby", "ja", [] { global().plot = 3; });
  ASSERT_TRUE(g.playUntil([&] { return lobby(g)->type == 3; }, 4000));
  ASSERT_TRUE(g.walkTo(300, 202));
  g.stopWhenHeld = true;
  for (int visit = 0; visit < 2; ++visit) {
    EXPECT_FALSE(g.walkTo(600, 202, true, 200));
    ASSERT_TRUE(g.playUntil([] { return global().interact == 0; }, 600));
    EXPECT_EQ(g.dava()->x, 558);
    g.walkTo(500, 202);
  }
  EXPECT_FALSE(g.walkTo(500, 320, false, 200));
  ASSERT_TRUE(g.playUntil([] { return global().interact == 0; }, 600));
  EXPECT_EQ(g.dava()->y, 298);
  EXPECT_EQ(lobby(g)->teast, 2);
  EXPECT_EQ(lobby(g)->tsouth, 1);
  std::vector<std::string> firsts;
  for (const std::string& key : g.pages())
    if (key.find("_east_0") != std::string::npos || key.find("_east_again") != std::string::npos ||
        key.find("_south_0") != std::string::npos || key.find("_south_again") != std::string::npos)
      firsts.push_back(key.substr(std::string("obj_schoollobbycutscene_").size()));
  EXPECT_EQ(firsts, (std::vector<std::string>{"east_0", "east_again", "south_0"}));
}

struct CallCase {
  std::string name;
  double plot;
  double callsBefore;
  bool called;
};
void PrintTo(const CallCase& c, std::ostream* os) { *os << c.name; }
class LobbyEvening : public ::testing::TestWithParam<CallCase> {};

// Dorodo's call comes once, as Dava walks down the evening lobby to the line
// at y 320: not as he comes in from the street, just above it, and not on
// the evening's first visit or to one who has called home already.
TEST_P(LobbyEvening, DorodoCallsOnceWhenDavaWalksDown) {
  const CallCase& c = GetParam();
  StoryGame g("room_schoollobby", "en", [&] {
    global().plot = c.plot;
    global().flag[272] = c.callsBefore;
    global().entrance = 24;  // in from the street
    global().interact = 3;
  });
  g.step(30);
  EXPECT_LT(g.dava()->y, 320) << "in from the street above the line";
  EXPECT_TRUE(g.pages().empty()) << "no call while he stands where he came in";
  EXPECT_EQ(global().interact, 0);
  g.stopWhenHeld = true;
  g.walkTo(420, 322, false, 200);
  if (c.called) {
    EXPECT_EQ(g.dava()->y, 322) << "held in the frame of his first step past the line (319 to 322)";
    EXPECT_EQ(global().interact, 1);
  }
  g.play(900);
  const auto pages = g.pages();
  EXPECT_EQ(std::find(pages.begin(), pages.end(), "scr_text_365_0") != pages.end(), c.called);
  EXPECT_EQ(global().flag[272], c.called ? 1 : c.callsBefore);
  EXPECT_EQ(global().interact, 0);
}

INSTANTIATE_TEST_SUITE_P(Lobby, LobbyEvening,
                         ::testing::Values(CallCase{"late_evening", 251, 0, true},
                                           CallCase{"called_home_already", 251, 1, false},
                                           CallCase{"first_evening", 250, 0, false}),
                         [](const ::testing::TestParamInfo<CallCase>& i) { return i.param.name; });

}  // namespace
}  // namespace korvanith
