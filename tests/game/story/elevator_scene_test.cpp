// The card castle's elevator: the first ride up from the prison, played from
// the command line with its steps at their frames, in both languages; and
// the panel's rides to every floor in both elevator rooms, as a player asks
// for them.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/real.hpp"
#include "engine/gfx/colour.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/followers/caterpillar_globals.hpp"
#include "overworld/player/interaction.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "story/castle/elevator/obj_elevatorcontroller.hpp"
#include "story/field/story_road.hpp"
#include "tests/game/story/played_scene.hpp"
#include "tests/game/story/story_road_fixture.hpp"

namespace korvanith {
namespace {

using Steps = std::vector<std::pair<double, int>>;
using story_test::StoryGame;

constexpr const char* kScene = "obj_elevatorcontroller";
constexpr const char* kPrisonElevator = "room_cc_prisonelevator";
constexpr const char* kCastleElevator = "room_cc_elevator";
constexpr const char* kFirstRideScript = "elevator_first_ride.input";
// Back together after the prison: Dava, Zared and Ziriru.
const std::vector<std::string> kReunited = {"plot=156", "char[1]=2", "char[2]=3"};

const trace_test::Json* cabIn(const scene_test::PlayedScene& p) {
  for (const trace_test::Json& inst : p.dump["instances"])
    if (inst["object"] == kScene) return &inst;
  return nullptr;
}

// The walk in (to Ziriru's 48 frames after his veer at y 275), the halt (30),
// his line, the start (45), his line, the walk down (15), the sit (12) and
// the still frame (20), his line; Zared's walk (10) and the lean (120); three
// talks with 90, 90 and 45 frames after them; the arrival (60), the getting
// up (7), Ziriru's walk out; the player's steps, Zared's call and her talks
// with their pauses (15, 30, 30, 60), her walk out, the jingle (50) and the
// narration (110).
TEST(ElevatorFirstRide, PlaysItsStepsAtTheirFramesAndEndsOnTheFirstFloor) {
  TestSession session("elevator-first-ride");
  const scene_test::PlayedScene played =
      scene_test::playFromCommandLine(session, kPrisonElevator, kReunited, kFirstRideScript, 3260);
  const Steps expected = {{1, 0},     {2, 0},     {3, 105},     {5, 135},   {6, 197},   {8, 242},   {9, 309},
                          {11, 324},  {13, 336},  {16, 356},    {17, 413},  {19, 423},  {21, 543},  {24, 1047},
                          {27, 1599}, {30, 2098}, {32, 2158},   {34, 2165}, {35, 2184}, {36, 2194}, {38, 2214},
                          {39, 2277}, {40, 2277}, {40.1, 2292}, {41, 2325}, {44, 2340}, {46, 2370}, {47, 2605},
                          {49, 2635}, {50, 2693}, {52, 2753},   {53, 2853}, {54, 2868}, {55, 2886}, {56, 2906},
                          {58, 2936}, {59, 3037}, {61, 3087},   {63, 3197}};
  EXPECT_EQ(played.steps(kScene), expected);
  EXPECT_EQ(played.global("plot"), story::kFirstElevatorRide);
  EXPECT_EQ(played.global("interact"), 0);
  EXPECT_EQ(played.flag(flags::kElevatorStop), 1) << "the cab stands at the first floor";
  EXPECT_EQ(played.flag(flags::kFootstepsMuted), 1) << "the cab's rooms keep the footsteps silent";
  const trace_test::Json* cab = cabIn(played);
  ASSERT_NE(cab, nullptr);
  EXPECT_EQ((*cab)["fields"]["cno"], obj_elevatorcontroller::kFirstRideFloor) << "it keeps the top floor's colour";
  EXPECT_EQ((*cab)["fields"]["cur_bg_c"], engine::kWhite);
  EXPECT_EQ((*cab)["fields"]["doorx"], 45) << "the door opens a step past its first width";
}

TEST(ElevatorFirstRide, PlaysToItsEndInJapanese) {
  TestSession session("elevator-first-ride-ja");
  std::vector<std::string> sets = kReunited;
  sets.push_back("lang=ja");
  const scene_test::PlayedScene played =
      scene_test::playFromCommandLine(session, kPrisonElevator, sets, kFirstRideScript, 3260);
  const Steps steps = played.steps(kScene);
  ASSERT_FALSE(steps.empty());
  EXPECT_EQ(steps.back().first, 63);
  EXPECT_EQ(played.global("plot"), story::kFirstElevatorRide);
  EXPECT_EQ(played.flag(flags::kElevatorStop), 1);
}

TEST(ElevatorFirstRide, LaterVisitsRestInTheFloorsColour) {
  TestSession session("elevator-later");
  const scene_test::PlayedScene played = scene_test::playFromCommandLine(
      session, kPrisonElevator, {"plot=165", "flag[239]=3", "char[1]=2", "char[2]=3"}, "", 60);
  EXPECT_TRUE(played.steps(kScene).empty());
  EXPECT_EQ(played.global("interact"), 0);
  const trace_test::Json* cab = cabIn(played);
  ASSERT_NE(cab, nullptr);
  EXPECT_EQ((*cab)["fields"]["cno"], 3);
  EXPECT_EQ((*cab)["fields"]["cur_bg_c"], engine::colourOf(64, 64, 128));
}

// A player in an elevator room past the first ride, who talks to the panel.
class ElevatorVisit : public StoryGame {
 public:
  ElevatorVisit(const std::string& room, double floor) : StoryGame(room) {
    global().plot = story::kFirstElevatorRide;
    global().flag[flags::kElevatorStop] = floor;
    global().char_[1] = 2;
    global().char_[2] = 3;
    start();
    step(2);
  }
  obj_elevatorcontroller* cab() { return game().world().first<obj_elevatorcontroller>(); }
  // Talks to the panel and gives the answer `answer`; true once the ride it
  // asked for has begun.
  bool ask(double answer) {
    engine::Instance* panel = nullptr;
    game().world().with<engine::Instance>([&](engine::Instance& i) {
      if (!panel && i.objectName() == "obj_readable_room1") panel = &i;
    });
    if (!panel) return false;
    scr_interact(*panel);
    return readUntil([&] { return engine::req(cab()->con, 100) || engine::req(cab()->con, 101); }, {answer}, 600);
  }
};

struct RideCase {
  std::string name;
  const char* room;
  double from;
  double answer;
  double to;
  double dir;
};

void PrintTo(const RideCase& c, std::ostream* os) { *os << c.name; }

class ElevatorRide : public ::testing::TestWithParam<RideCase> {};

// A ride holds the player for its 40 frames, moves the followers in the
// doorway up and back, lands with the colour of the floor asked for, and
// leaves the doors open and the view where it was.
TEST_P(ElevatorRide, RidesToTheFloorAskedFor) {
  const RideCase& c = GetParam();
  ElevatorVisit v(c.room, c.from);
  ASSERT_NE(v.cab(), nullptr);
  ASSERT_TRUE(v.ask(c.answer));
  const int asked = v.frameOf(kScene, 100);
  EXPECT_EQ(v.cab()->dir, c.dir);
  const engine::Instance* follower = v.game().world().find(caterpillarGlobals().cinstance[0]);
  ASSERT_NE(follower, nullptr);
  const double followerY = follower->y;
  ASSERT_GE(followerY, 260) << "the follower stands in the doorway";
  // Held in every frame of the ride, even with a direction held down: the
  // panel's reading lets go of the player under the ride's hold.
  const double standsX = v.player()->x, standsY = v.player()->y;
  v.setKey(story_test::kLeft, true);
  std::vector<int> freed;
  const auto held = [&] {
    if (!engine::req(global().interact, 1)) freed.push_back(v.frame());
    return false;
  };
  v.stepUntil([&] { return held() || engine::req(v.cab()->movetimer, 20); }, 60);
  EXPECT_LT(follower->y, 260) << "it steps up out of the door's way";
  v.stepUntil([&] { return engine::req(v.cab()->con, 102) || held(); }, 60);
  v.setKey(story_test::kLeft, false);
  EXPECT_EQ(freed, std::vector<int>{}) << "frames the ride let the player go";
  EXPECT_EQ(v.player()->x, standsX);
  EXPECT_EQ(v.player()->y, standsY);
  EXPECT_EQ(v.frameOf(kScene, 102), asked + 40);
  EXPECT_EQ(global().flag[flags::kElevatorStop], c.to);
  EXPECT_EQ(global().interact, 0);
  EXPECT_EQ(v.cab()->cno, c.to);
  EXPECT_EQ(v.cab()->cur_bg_c, v.cab()->floorColour(c.to));
  EXPECT_EQ(v.cab()->doorx, 45);
  EXPECT_GE(follower->y, followerY) << "it comes back down after the arrival";
  EXPECT_EQ(v.game().room().view.x, 0);
  EXPECT_EQ(v.game().room().view.y, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryFloor, ElevatorRide,
                         ::testing::Values(RideCase{"PrisonToFirstFloor", kPrisonElevator, 0, 1, 1, 1},
                                           RideCase{"FirstFloorToPrison", kPrisonElevator, 1, 0, 0, -1},
                                           RideCase{"FirstFloorToLowestFloor", kPrisonElevator, 1, 2, 3, -1},
                                           RideCase{"LowestFloorToPrison", kPrisonElevator, 3, 0, 0, 1},
                                           RideCase{"FirstFloorToFifthFloor", kCastleElevator, 1, 0, 2, 1},
                                           RideCase{"FifthFloorToFirstFloor", kCastleElevator, 2, 0, 1, -1}),
                         [](const ::testing::TestParamInfo<RideCase>& i) { return i.param.name; });

TEST(ElevatorPanel, TheFloorTheCabIsAtGivesALineAndNoRide) {
  ElevatorVisit v(kPrisonElevator, 3);
  EXPECT_FALSE(v.ask(2));
  EXPECT_TRUE(v.shown("scr_text_436_0"));
  EXPECT_EQ(v.cab()->movecon, 0);
  EXPECT_EQ(global().flag[flags::kElevatorStop], 3);
}

TEST(ElevatorPanel, TheDebugKeysDoNothingWithTheDebugSwitchOff) {
  ElevatorVisit v(kPrisonElevator, 1);
  for (int key : {'0', '1', '2'}) {
    v.tap(key);
    v.step(2);
  }
  EXPECT_EQ(v.cab()->movecon, 0);
  EXPECT_EQ(v.cab()->mergecon, 0);
  EXPECT_EQ(v.cab()->cno, 1);
}

}  // namespace
}  // namespace korvanith
