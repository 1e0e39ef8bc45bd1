// The robot builder and its record: the one map between the builder's rows
// and the robot's pieces, the stars and the verdict they give, the colour
// keys' shared hold counter, and the builder played in a game: its
// lockouts, its menus' rules and the record it leaves in `flag`.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "story/field/robot/obj_zuvivocontroller.hpp"
#include "story/field/robot/obj_zuvivomachine.hpp"
#include "story/field/robot/robot_record.hpp"
#include "tests/case_names.hpp"
#include "tests/game/story/scene_fixture.hpp"

namespace korvanith {
namespace {

using namespace gametest::keys;

TEST(RobotRecord, RowsAndPiecesMeetInOneMap) {
  EXPECT_EQ(robot::slotOfRow(robot::kWeaponRow), robot::kWeaponSlot);
  EXPECT_EQ(robot::slotOfRow(robot::kBodyRow), robot::kBodySlot);
  EXPECT_EQ(robot::slotOfRow(robot::kFeetRow), robot::kFeetSlot);
  for (int row = 0; row < robot::kRows; ++row) EXPECT_EQ(robot::rowOfSlot(robot::slotOfRow(row)), row);
  EXPECT_EQ(&robot::partOfRow(robot::kWeaponRow), &global().flag[flags::kRobotWeapon]);
  EXPECT_EQ(&robot::partOfRow(robot::kFeetRow), &global().flag[flags::kRobotFeet]);
  EXPECT_EQ(&robot::colourOfRow(robot::kBodyRow), &global().flag[flags::kRobotBodyColour]);
}

TEST(RobotRecord, TheDisplayReadsTheRecordIntoItsOwnOrder) {
  scene_test::SceneGame g;
  GameState& s = global();
  s.flag[flags::kRobotWeapon] = 2;
  s.flag[flags::kRobotBody] = 1;
  s.flag[flags::kRobotFeet] = 3;
  s.flag[flags::kRobotWeaponColour] = 8;  // hue 64: green-yellow
  s.flag[flags::kRobotBodyColour] = 0;    // red
  s.flag[flags::kRobotFeetColour] = 16;   // hue 128: cyan
  auto* shown = g.game().world().create<obj_zuvivomachine>(100, 100);
  const engine::InstanceId id = shown->id;
  EXPECT_EQ(shown->part, (std::array<double, 3>{1, 2, 3}));  // body, weapon, feet
  EXPECT_EQ(shown->dcolor[robot::kBodySlot], 0x0000FFu);
  EXPECT_EQ(shown->dcolor[robot::kWeaponSlot], robot::colourOfIndex(8));
  EXPECT_EQ(shown->dcolor[robot::kFeetSlot], robot::colourOfIndex(16));
  // A flag changed while the robot is shown changes it on the next frame.
  s.flag[flags::kRobotBody] = 0;
  g.step();
  EXPECT_EQ(g.game().world().find<obj_zuvivomachine>(id)->part[robot::kBodySlot], 0);
}

TEST(RobotRecord, ColourIndicesStepEvenlyThroughTheHues) {
  EXPECT_EQ(robot::colourOfIndex(0), 0x0000FFu);     // red
  EXPECT_EQ(robot::colourOfIndex(0, 0), 0x000000u);  // no brightness: black
  EXPECT_EQ(robot::colourOfIndex(16), engine::hsvColour(128, 255, 255));
  const engine::Rgb green = engine::rgbOf(robot::colourOfIndex(10.625));  // hue 85, a third of the way round
  EXPECT_EQ(green.g, 255);
  EXPECT_LE(green.r, 1);
  EXPECT_EQ(green.b, 0);
}

struct RobotCase {
  const char* name;
  std::array<double, 3> parts;  // weapon, body, feet
  robot::Stars stars;
  int verdict;
};
void PrintTo(const RobotCase& c, std::ostream* os) { *os << c.name; }

const RobotCase kRobots[] = {
    {"nothing at all", {3, 3, 3}, {0, 0, 0, 0, 0, 0}, robot::kNoStats},
    {"no parts yet", {-1, -1, -1}, {0, 0, 0, 0, 0, 0}, robot::kNoStats},
    {"laser tank claws", {0, 1, 1}, {0, 1, 0, 1, 3, 1}, 4},
    {"sword box legs", {1, 0, 0}, {2, 2, 2, 0, 0, 0}, robot::kTie},
    {"flame tank wheel", {2, 1, 2}, {1, 1, 1, 1, 1, 1}, 0},
    {"sword tank legs", {1, 1, 0}, {1, 3, 1, 0, 1, 0}, 1},
    {"flame box legs", {2, 0, 0}, {1, 1, 3, 1, 0, 0}, 2},
    {"flame dome claws", {2, 2, 1}, {0, 0, 1, 3, 1, 1}, 3},
    {"laser dome wheel", {0, 2, 2}, {1, 0, 0, 1, 1, 3}, 5},
    {"one stat alone at two", {0, 3, 1}, {0, 0, 0, 1, 2, 1}, 4},
    {"two stats at two", {0, 1, 2}, {1, 1, 0, 0, 2, 2}, robot::kTie},
    {"a tie at one goes to the lowest stat", {3, 1, 3}, {0, 1, 0, 0, 1, 0}, 1},
};

class RobotVerdict : public ::testing::TestWithParam<RobotCase> {};

TEST_P(RobotVerdict, StarsAndVerdictFollowTheParts) {
  const RobotCase& c = GetParam();
  const robot::Stars stars = robot::countStars(c.parts);
  EXPECT_EQ(stars, c.stars);
  EXPECT_EQ(robot::judge(stars).type, c.verdict);
}

INSTANTIATE_TEST_SUITE_P(Robots, RobotVerdict, ::testing::ValuesIn(kRobots), test_names::byName);

struct HoldCase {
  const char* name;
  std::vector<std::array<bool, 2>> frames;  // right, left held
  std::vector<double> colours;              // the colour after each frame, from 10
};
void PrintTo(const HoldCase& c, std::ostream* os) { *os << c.name; }

const HoldCase kHolds[] = {
    {"right steps at once then every second frame",
     {{true, false}, {true, false}, {true, false}, {true, false}, {true, false}},
     {11, 11, 12, 12, 13}},
    {"left steps down the same way", {{false, true}, {false, true}, {false, true}}, {9, 9, 8}},
    {"both keys step up on every frame", {{true, true}, {true, true}, {true, true}, {true, true}}, {11, 12, 13, 14}},
    {"letting go starts the count again",
     {{true, false}, {true, false}, {false, false}, {true, false}},
     {11, 11, 11, 12}},
    {"switching keys keeps the count", {{true, false}, {false, true}, {false, true}}, {11, 11, 10}},
};

class ColourHold : public ::testing::TestWithParam<HoldCase> {};

TEST_P(ColourHold, TheSharedCounterPacesTheSteps) {
  const HoldCase& c = GetParam();
  double counter = 0, colour = 10;
  std::vector<double> seen;
  for (const auto& [right, left] : c.frames) {
    obj_zuvivocontroller::holdColourKeys(right, left, counter, colour);
    seen.push_back(colour);
  }
  EXPECT_EQ(seen, c.colours);
}

INSTANTIATE_TEST_SUITE_P(Keys, ColourHold, ::testing::ValuesIn(kHolds), test_names::byName);

// The builder in a game, past its intro and the robot's fade.
class Builder {
 public:
  Builder() {
    GameState& s = global();
    for (std::size_t i = flags::kRobotWeapon; i <= flags::kRobotFeetColour; ++i) s.flag[i] = 2;  // an older robot
    id = g.game().world().create<obj_zuvivocontroller>(0, 0)->id;
    for (int i = 0; i < 400 && b() && b()->con < obj_zuvivocontroller::kMenus; ++i) g.step();
  }
  obj_zuvivocontroller* b() { return g.game().world().find<obj_zuvivocontroller>(id); }
  // A key down for one frame, then `after` frames more.
  void tap(int key, int after = 4) {
    g.press(key);
    g.step(after);
  }
  scene_test::SceneGame g;
  engine::InstanceId id = engine::kNoone;
};

TEST(RobotBuilder, StartsFromNothingAndReachesItsMenusOnTime) {
  scene_test::SceneGame g;
  GameState& s = global();
  s.flag[flags::kRobotWeapon] = 1;
  s.flag[flags::kRobotFeetColour] = 7;
  const engine::InstanceId id = g.game().world().create<obj_zuvivocontroller>(0, 0)->id;
  auto* b = g.game().world().find<obj_zuvivocontroller>(id);
  EXPECT_EQ(s.flag[flags::kRobotWeapon], -1);
  EXPECT_EQ(s.flag[flags::kRobotFeetColour], 0);
  int robotFrom = -1, menusFrom = -1;
  for (int frame = 1; frame <= 240 && menusFrom < 0; ++frame) {
    g.step();
    if (robotFrom < 0 && b->con >= obj_zuvivocontroller::kRobotIn) robotFrom = frame;
    if (b->con >= obj_zuvivocontroller::kMenus) menusFrom = frame;
  }
  // 20 frames of the logo's fade, 180 of the intro, 10 of the robot's fade.
  EXPECT_EQ(robotFrom, 200);
  EXPECT_EQ(menusFrom, 210);
}

struct LockCase {
  const char* name;
  int gap;           // frames between the press that opens the list and the next confirm
  double menuAfter;  // the menu open after that confirm
};
void PrintTo(const LockCase& c, std::ostream* os) { *os << c.name; }

const LockCase kLocks[] = {
    {"the next frame is ignored", 1, obj_zuvivocontroller::kFirstPartList},
    {"the third frame is ignored", 3, obj_zuvivocontroller::kFirstPartList},
    {"the fourth frame is taken", 4, obj_zuvivocontroller::kMainMenu},
};

class BuilderLockout : public ::testing::TestWithParam<LockCase> {};

TEST_P(BuilderLockout, BothKeysWaitThreeFramesAfterAMenuChanges) {
  const LockCase& c = GetParam();
  for (int cancel = 0; cancel < 2; ++cancel) {
    SCOPED_TRACE(cancel ? "cancel" : "confirm");
    Builder t;
    t.g.press(kConfirm);
    ASSERT_EQ(t.b()->menu, obj_zuvivocontroller::kFirstPartList);
    t.g.step(c.gap - 1);
    t.g.press(cancel ? kCancel : kConfirm);
    EXPECT_EQ(t.b()->menu, c.menuAfter);
  }
}

INSTANTIATE_TEST_SUITE_P(Gaps, BuilderLockout, ::testing::ValuesIn(kLocks), test_names::byName);

TEST(RobotBuilder, APartListLeftAtOnceStillSetsItsPart) {
  Builder t;
  t.tap(kConfirm);
  t.tap(kCancel);
  EXPECT_EQ(global().flag[flags::kRobotWeapon], 0);
  // It reopens where it was left.
  t.tap(kConfirm);
  t.tap(kDown);
  t.tap(kDown);
  t.tap(kConfirm);
  EXPECT_EQ(global().flag[flags::kRobotWeapon], 2);
  t.tap(kConfirm);
  EXPECT_EQ(t.b()->menucoord2[0], 2);
  EXPECT_EQ(global().flag[flags::kRobotWeapon], 2);
}

TEST(RobotBuilder, TheMainMenusGridAndItsClosedEntries) {
  Builder t;
  auto* b = t.b();
  // A colour without a part, and the finish entry without every part, do nothing.
  t.tap(kRight);
  t.tap(kConfirm);
  EXPECT_EQ(b->menu, obj_zuvivocontroller::kMainMenu);
  for (int i = 0; i < 4; ++i) t.tap(kDown);
  EXPECT_EQ(b->menucoord1y, 2);  // column 1 stops at row 2
  t.tap(kLeft);
  t.tap(kDown);
  t.tap(kRight);
  EXPECT_EQ(b->menucoord1x, 0);  // row 3 has no second column
  t.tap(kConfirm);
  EXPECT_EQ(b->menu, obj_zuvivocontroller::kMainMenu);
  // With every part chosen the finish entry opens the question; no brings
  // it back, and it reopens on no.
  for (int row = 2; row >= 0; --row) {
    t.tap(kUp);
    t.tap(kConfirm);
    t.tap(kConfirm);
  }
  EXPECT_EQ(b->menucoord1y, 0);
  for (int i = 0; i < 3; ++i) t.tap(kDown);
  t.tap(kConfirm);
  EXPECT_EQ(b->menu, obj_zuvivocontroller::kConfirmation);
  t.tap(kRight);
  t.tap(kConfirm);
  EXPECT_EQ(b->menu, obj_zuvivocontroller::kMainMenu);
  t.tap(kConfirm);
  EXPECT_EQ(b->menu, obj_zuvivocontroller::kConfirmation);
  EXPECT_EQ(b->endcoord, 1);
}

TEST(RobotBuilder, ColoursWrapAndTheBuildClosesTheBuilder) {
  Builder t;
  t.tap(kConfirm);
  t.tap(kConfirm);  // weapon: the laser
  t.tap(kRight);
  t.tap(kConfirm);
  EXPECT_EQ(t.b()->menu, obj_zuvivocontroller::kFirstColour);
  t.tap(kLeft, 0);
  EXPECT_EQ(global().flag[flags::kRobotWeaponColour], 31);
  t.g.step(4);
  t.tap(kRight);
  EXPECT_EQ(global().flag[flags::kRobotWeaponColour], 0);
  t.tap(kConfirm);
  t.tap(kLeft);
  for (int row = 1; row < 3; ++row) {
    t.tap(kDown);
    t.tap(kConfirm);
    t.tap(kConfirm);
  }
  t.tap(kDown);
  t.tap(kConfirm);
  const engine::InstanceId robot = t.b()->zuvivo;
  t.g.press(kConfirm);
  ASSERT_EQ(t.b()->con, obj_zuvivocontroller::kClosing);
  EXPECT_EQ(t.b()->stat, (robot::Stars{1, 1, 2, 0, 1, 1}));
  t.g.step(39);
  EXPECT_TRUE(t.g.alive(robot));
  t.g.step(1);
  EXPECT_FALSE(t.g.alive(robot));
  EXPECT_FALSE(t.g.alive(t.id));
  EXPECT_EQ(global().flag[flags::kRobotWeapon], 0);
  EXPECT_EQ(global().flag[flags::kRobotBody], 0);
  EXPECT_EQ(global().flag[flags::kRobotFeet], 0);
}

}  // namespace
}  // namespace korvanith
