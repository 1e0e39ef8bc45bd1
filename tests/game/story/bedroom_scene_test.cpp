// The bedroom played alone from the command line: the morning's beats at
// their frames, the short way out of bed with cancel held, the retry point
// written while plot is still 0, and a later visit where nothing plays.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "dialogue/box/obj_dialoguer.hpp"
#include "dialogue/dialogue_scripts.hpp"
#include "dialogue/writer/obj_writer.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/game_state.hpp"
#include "story/light/bedroom/obj_davaroom.hpp"
#include "tests/game/story/played_scene.hpp"
#include "tests/game/test_game.hpp"

namespace korvanith {
namespace {

using namespace trace_test;
using scene_test::PlayedScene;
using Steps = std::vector<std::pair<double, int>>;

constexpr const char* kBedroom = "obj_davaroom";

struct MorningCase {
  std::string name;
  std::string input;
  Steps steps;     // the morning's beats, (con, frame)
  double playerX;  // where Dava stands once he is up
};

void PrintTo(const MorningCase& c, std::ostream* os) { *os << c.name; }

class BedroomMorning : public ::testing::TestWithParam<MorningCase> {};

// Dorodo's two lines close at frame 92: she walks up 20 frames, stops 10,
// opens the window 10, rests 20, walks down 20, stops 20, turns 20 and says
// her parting line at 212; 90 frames after it closes Dava's bed creaks, 40
// later he gets up (40 frames at 1 px, or 10 at 4 px with cancel held) and
// stands 20 frames (5 with cancel held) before he is free.
TEST_P(BedroomMorning, PlaysEachBeatAtItsFrameAndSavesTheRetryPointBeforePlotRises) {
  const MorningCase& c = GetParam();
  TestSession session("bedroom-" + c.name);
  const PlayedScene played = scene_test::playFromCommandLine(session, "room_davaroom", {"plot=0"}, c.input, 500);
  EXPECT_EQ(played.steps(kBedroom), c.steps);
  EXPECT_EQ(played.global("plot"), 1);
  EXPECT_EQ(played.global("interact"), 0);
  EXPECT_EQ(played.global("facing"), 0);
  EXPECT_EQ(played.dump["globals"]["flag"]["10"].get<double>(), 1);  // text fast-forward from now on

  // The temporary slot is written in the frame the morning ends, before plot
  // leaves 0, so a retry begins the day again.
  int saved = -1, raised = -1, line = 0;
  for (const Json& j : traceLines(played.trace)) {
    if (j["event"] == "file" && j["name"] == "filech1_9" && saved < 0) saved = line;
    if (j["event"] == "global" && j["name"] == "plot" && raised < 0) raised = line;
    ++line;
  }
  ASSERT_GE(saved, 0);
  ASSERT_GE(raised, 0);
  EXPECT_LT(saved, raised);

  double x = -1;
  for (const Json& inst : played.dump["instances"])
    if (inst["object"] == "obj_mainchara") x = inst["x"].get<double>();
  EXPECT_EQ(x, c.playerX);
}

const Steps kMorningUntilUp = {{1, 0},    {3, 112},  {5, 122},  {7, 132},  {9, 152}, {11, 172},
                               {13, 192}, {15, 212}, {20, 212}, {22, 366}, {24, 406}};

Steps withEnd(Steps s, std::initializer_list<std::pair<double, int>> end) {
  s.insert(s.end(), end);
  return s;
}

INSTANTIATE_TEST_SUITE_P(Bedroom, BedroomMorning,
                         ::testing::Values(MorningCase{"unhurried", "bedroom_morning.input",
                                                       withEnd(kMorningUntilUp, {{26, 446}, {28, 466}}), 196},
                                           MorningCase{"cancel_held", "bedroom_morning_hurried.input",
                                                       withEnd(kMorningUntilUp, {{26, 416}, {28, 421}}), 196}),
                         [](const ::testing::TestParamInfo<MorningCase>& i) { return i.param.name; });

TEST(BedroomLater, ALaterVisitOpensOnTheOpenWindowAndPlaysNothing) {
  TestSession session("bedroom-later");
  const PlayedScene played = scene_test::playFromCommandLine(session, "room_davaroom", {"plot=1"}, "", 60);
  for (const auto& [con, frame] : played.steps(kBedroom)) EXPECT_EQ(con, 0) << "frame " << frame;
  EXPECT_EQ(played.global("interact"), 0);
  int open = 0;
  for (const Json& inst : played.dump["instances"])
    if ((inst["object"] == "obj_davaroom" || inst["object"] == "obj_marker") && inst["image_index"] == 1) ++open;
  EXPECT_EQ(open, 2);  // the bed and the window
}

}  // namespace
}  // namespace korvanith

namespace korvanith {
namespace {

// The night half, as the bed's answer starts it (con 50): the completion copy
// goes to the player's slot + 3, the slot comes back, plot is left alone and
// the night room follows 250 frames later.
struct NightCase {
  std::string name;
  double slot;
  std::string copy;  // the completion copy's file
};

void PrintTo(const NightCase& c, std::ostream* os) { *os << c.name; }

class BedroomNight : public ::testing::TestWithParam<NightCase> {};

TEST_P(BedroomNight, WritesTheCompletionCopyToTheSlotThreeOnAndGoesToTheNightRoom) {
  const NightCase& c = GetParam();
  gametest::TestGame g("bedroom-night-" + c.name);
  g.make();
  global().plot = 250;
  global().filechoice = c.slot;
  g.enter("room_davaroom");
  g.step();
  auto* bedroom = g.game().world().first<obj_davaroom>();
  ASSERT_NE(bedroom, nullptr);
  bedroom->con = 50;
  g.step();
  EXPECT_EQ(global().filechoice, c.slot);
  EXPECT_TRUE(g.fileExists(c.copy)) << c.copy;
  EXPECT_EQ(global().interact, 1);
  EXPECT_EQ(global().facing, 1);
  g.step(260);
  EXPECT_EQ(g.game().roomName(), "room_myroom_dark");
  EXPECT_EQ(global().plot, 250);
}

// The way down (con 100, the answer of the bed's other question): 150 frames
// of fade, the narrator's line, then the dark world at plot 10 exactly.
TEST(BedroomWayDown, GoesStraightToTheFirstDarkRoomAtPlotTen) {
  gametest::TestGame g("bedroom-way-down");
  g.make();
  global().plot = 3;
  g.enter("room_davaroom");
  g.step();
  auto* bedroom = g.game().world().first<obj_davaroom>();
  ASSERT_NE(bedroom, nullptr);
  bedroom->con = 100;
  g.step(150);
  EXPECT_EQ(g.game().roomName(), "room_davaroom");
  // The narrator's line is up at step 105; the box is closed here as its
  // last page would close it.
  EXPECT_EQ(bedroom->con, 105);
  EXPECT_EQ(global().msg[0], scr_zq_get_lang_string("obj_davaroom_104"));
  ASSERT_TRUE(d_ex());
  g.game().world().with<obj_writer>([](obj_writer& w) { w.destroy(); });
  g.game().world().with<obj_dialoguer>([](obj_dialoguer& d) { d.destroy(); });
  g.step(3);
  EXPECT_EQ(g.game().roomName(), "room_dark1");
  EXPECT_EQ(global().plot, 10);
  EXPECT_EQ(global().darkzone, 1);
}

INSTANTIATE_TEST_SUITE_P(Bedroom, BedroomNight,
                         ::testing::Values(NightCase{"first_slot", 0, "filech1_3"},
                                           NightCase{"third_slot", 2, "filech1_5"}),
                         [](const ::testing::TestParamInfo<NightCase>& i) { return i.param.name; });

}  // namespace
}  // namespace korvanith
