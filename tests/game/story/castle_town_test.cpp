// The castle town's three scenes, each played alone from its room with
// Ziriru in the party: the practice battle and Ziriru's gift, the running
// hint, and the talk and the way through the great door.
#include <gtest/gtest.h>

#include <algorithm>

#include "frame/state/flags.hpp"
#include "overworld/followers/caterpillar_globals.hpp"
#include "overworld/followers/obj_caterpillarchara.hpp"
#include "party/party_members.hpp"
#include "story/field/castletown/obj_darkdoorevent.hpp"
#include "story/field/castletown/obj_tutorialbattleevent.hpp"
#include "story/field/castletown/obj_ziriru_runevent.hpp"
#include "tests/case_names.hpp"
#include "tests/game/story/story_road_fixture.hpp"

namespace korvanith {
namespace {

using namespace story_test;

// These tests play three rooms of the castle town, each from its own StoryGame with plot and party
// set before the start. Keys are held until interact becomes 1, the sign that a scene has taken
// control, and the texts are then read through to the scene's end. Results are checked in the
// global state (plot, flags, items, party) and in the frames and texts that StoryGame has noted.
// The practice house and the great door run as parameterized cases, because their scenes branch on
// the answer, the free item places or the party.
constexpr const char* kPractice = "obj_tutorialbattleevent";
constexpr double kGift = 4, kZiriru = 3;

// Only the first 12 places count: a gift at index 11 is found, one at index 12 is not.
bool holdsGift() {
  const auto& items = global().item;
  return std::find(items.begin(), items.begin() + 12, kGift) != items.begin() + 12;
}

// Call it before start(), as the tests here do, so that the room is built with Ziriru already in
// the party.
void withZiriru(double plot) {
  global().plot = plot;
  global().char_[1] = kZiriru;
}

struct PracticeCase {
  const char* name;
  double answer;  // 0 practice, 1 no need
  bool fullPockets;
};
void PrintTo(const PracticeCase& c, std::ostream* os) { *os << c.name; }

class PracticeHouse : public ::testing::TestWithParam<PracticeCase> {};

// Practising and declining both lead to plot 31, and the gift depends only on whether an item
// place is free. Cases with full pockets go on to a second visit.
TEST_P(PracticeHouse, ZiriruGivesHisGiftOrKeepsIt) {
  const PracticeCase& c = GetParam();
  StoryGame g("room_castle_tutorial");
  withZiriru(30);
  // Item 1 is not the gift, so all 12 places are taken and holdsGift() still starts out false.
  if (c.fullPockets) std::fill(global().item.begin(), global().item.begin() + 12, 1);
  g.start();
  ASSERT_TRUE(g.holdUntil(kLeft, [] { return global().interact == 1; }));
  if (c.answer == 0) {
    ASSERT_TRUE(g.readUntil([&] { return g.game().world().exists<obj_battlecontroller>(); }, {0}));
    // The opening texts of the battle are read first, so that the first defend in the loop meets
    // an open menu.
    ASSERT_TRUE(g.confirmTextsUntil([&] { return g.inMenus(); }, 3000));
    // The bound of 40 turns keeps a lesson that does not end from hanging the test. The inner wait
    // also stops when the battle is gone, because no menu would open after the last defend; its
    // result is not needed, as the check after the loop reports a battle still there.
    for (int i = 0; i < 40 && g.game().world().exists<obj_battlecontroller>(); ++i) {
      g.defend();
      g.confirmTextsUntil([&] { return g.inMenus() || !g.game().world().exists<obj_battlecontroller>(); }, 3000);
    }
    ASSERT_FALSE(g.game().world().exists<obj_battlecontroller>()) << "the lesson never ended";
    ASSERT_TRUE(g.readUntil([&] { return global().plot >= 31; }))
        << global().interact << " " << g.steps(kPractice).back().first;
    EXPECT_EQ(global().flag[flags::kPracticeEnding], 5) << "five defends end the lesson";
    // Ziriru talks 28 frames after the end of battle is made.
    EXPECT_EQ(g.frameOf(kPractice, 27) - g.madeAt("obj_endbattle"), 28);
    EXPECT_TRUE(g.shown("obj_tutorialbattleevent_27_0b"));
    // Exactly one of the two texts may appear: the one for the kept gift or the one for the gift
    // handed over.
    EXPECT_EQ(g.shown("obj_tutorialbattleevent_27_5_kept"), c.fullPockets);
    EXPECT_EQ(g.shown("obj_tutorialbattleevent_27_5"), !c.fullPockets);
  } else {
    ASSERT_TRUE(g.readUntil([&] { return global().plot >= 31; }, {1}));
    // The value -1 means that declining did not pass through step 20.
    EXPECT_EQ(g.frameOf(kPractice, 20), -1);
  }
  EXPECT_EQ(global().plot, 31);
  EXPECT_EQ(global().interact, 0);
  EXPECT_EQ(holdsGift(), !c.fullPockets);
  EXPECT_EQ(global().flag[flags::kPracticeGiftKept], c.fullPockets ? 1 : 0);
  if (!c.fullPockets) return;
  // Back with room in the items: the kept gift is handed over.
  global().item[11] = 0;
  g.game().gotoRoom("room_castle_tutorial");
  // The room change gets two frames to take effect before any text is read.
  g.step(2);
  ASSERT_TRUE(g.readAll());
  EXPECT_TRUE(holdsGift());
  EXPECT_EQ(global().flag[flags::kPracticeGiftKept], 0);
  EXPECT_TRUE(g.shown("obj_tutorialbattleevent_60_0"));
  EXPECT_EQ(global().interact, 0);
}

INSTANTIATE_TEST_SUITE_P(Answers, PracticeHouse,
                         ::testing::Values(PracticeCase{"Practised", 0, false}, PracticeCase{"Declined", 1, false},
                                           PracticeCase{"PractisedWithFullPockets", 0, true},
                                           PracticeCase{"DeclinedWithFullPockets", 1, true}),
                         test_names::byName);

// Neither plot nor party is prepared here, so the room itself has to add Ziriru. The count makes
// sure that a second follower is not made along with him.
TEST(PracticeHouseAlone, AStartWithNoStoryBehindBringsZiriru) {
  StoryGame g("room_castle_tutorial");
  global().plot = 0;
  g.start();
  g.step();
  EXPECT_EQ(global().char_[1], kZiriru);
  EXPECT_NE(g.game().world().find<obj_caterpillarchara>(caterpillarGlobals().cinstance[0]), nullptr);
  EXPECT_EQ(g.game().world().count<obj_caterpillarchara>(), 1) << "one Ziriru follows";
}

TEST(RunningHint, IsHeardBelowTheLine) {
  StoryGame g("room_castle_town");
  withZiriru(31);
  g.start();
  ASSERT_TRUE(g.walkTo(200, 560));
  ASSERT_TRUE(g.holdUntil(kDown, [] { return global().interact == 1; }));
  // The line lies at about y 760: the walk starts at 560 and control must not be taken before the
  // player is past it.
  EXPECT_GT(g.player()->y, 760);
  ASSERT_TRUE(g.readAll({1}));
  g.step();
  EXPECT_EQ(global().flag[flags::kRunningHintDone], 1);
  EXPECT_EQ(global().interact, 0);
  EXPECT_TRUE(g.shown("scr_text_130_0"));
}

TEST(RunningHint, IsNotNeededByAPlayerWhoRan) {
  StoryGame g("room_castle_town");
  withZiriru(31);
  g.start();
  ASSERT_TRUE(g.walkTo(80, 460, false));  // above the save point
  // Running is holding cancel while walking. The run from x 80 to 600 has to be enough to set the
  // flag.
  g.setKey(gametest::keys::kCancel, true);
  ASSERT_TRUE(g.holdUntil(kRight, [&] { return g.player()->x >= 600; }));
  g.setKey(gametest::keys::kCancel, false);
  EXPECT_EQ(global().flag[flags::kRunningHintDone], 1);
  // This goes down past y 760, where the hint would otherwise start, and control must stay with
  // the player.
  ASSERT_TRUE(g.walkTo(600, 800, false));
  g.step(5);
  EXPECT_EQ(global().interact, 0);
  EXPECT_FALSE(g.shown("scr_text_130_0"));
}

TEST(RunningHint, StaysOffWithoutZiriru) {
  StoryGame g("room_castle_town");
  global().plot = 31;
  g.start();
  g.step();
  // The object still exists without Ziriru but rests at step 999.
  EXPECT_EQ(g.game().world().first<obj_ziriru_runevent>()->con, 999);
}

// The two choices are independent: the talk adds a text and plot 32 on the way, while Ziriru
// decides which steps the door's scene takes.
struct DoorCase {
  const char* name;
  bool talkFirst;
  bool ziriruFollows;
};
void PrintTo(const DoorCase& c, std::ostream* os) { *os << c.name; }

class GreatDoor : public ::testing::TestWithParam<DoorCase> {};

TEST_P(GreatDoor, LeadsIntoTheField) {
  const DoorCase& c = GetParam();
  StoryGame g("room_castle_darkdoor");
  global().plot = 31;
  if (c.ziriruFollows) global().char_[1] = kZiriru;
  g.start();
  // In from the town, as the east gate's door places the party.
  g.player()->x = 60;
  g.player()->y = 440;
  if (c.talkFirst) {
    ASSERT_TRUE(g.holdUntil(kRight, [] { return global().interact == 1; }));
    ASSERT_TRUE(g.readAll({0}));
    g.step();
    EXPECT_EQ(global().plot, 32);
    ASSERT_TRUE(g.walkTo(600, 440));
  }
  // Up starts the door's scene from either position: below the door after the talk, or where the
  // party was placed.
  ASSERT_TRUE(g.holdUntil(kUp, [] { return global().interact == 1; }));
  ASSERT_TRUE(g.stepUntil([&] { return g.room() == "room_field_start"; }, 600));
  const std::string door = "obj_darkdoorevent";
  // With Ziriru the scene takes steps 4, 6 and 8 before step 20; alone it goes from 3 to 20 in the
  // same frame. If step 3 came at frame 100, Ziriru's steps would fall at 100, 120 and 160.
  EXPECT_EQ(g.frameOf(door, 4) >= 0, c.ziriruFollows);
  if (c.ziriruFollows) {
    EXPECT_EQ(g.frameOf(door, 4), g.frameOf(door, 3));
    EXPECT_EQ(g.frameOf(door, 6) - g.frameOf(door, 4), 20);
    EXPECT_EQ(g.frameOf(door, 8) - g.frameOf(door, 6), 40);
  } else {
    EXPECT_EQ(g.frameOf(door, 20), g.frameOf(door, 3));
  }
  // From step 20 on both ways share the same timing, 130 frames in all to step 24.
  EXPECT_EQ(g.frameOf(door, 22) - g.frameOf(door, 20), 70);
  EXPECT_EQ(g.frameOf(door, 24) - g.frameOf(door, 22), 60);
  EXPECT_EQ(global().plot, 33);
  EXPECT_EQ(g.plots().back(), 33);
  // The talk does not depend on Ziriru: the case that goes alone expects its text too.
  EXPECT_EQ(g.shown("scr_text_140_0"), c.talkFirst);
}

INSTANTIATE_TEST_SUITE_P(Ways, GreatDoor,
                         ::testing::Values(DoorCase{"TalkThenThrough", true, true},
                                           DoorCase{"StraightThrough", false, true},
                                           DoorCase{"AloneThrough", true, false}),
                         test_names::byName);

// At plot 40 the door must show its image 1 from the start, with its scene switched off and the
// player free to move.
TEST(GreatDoorLater, IsOpenAndStill) {
  StoryGame g("room_castle_darkdoor");
  global().plot = 40;
  g.start();
  g.step();
  auto* door = g.game().world().first<obj_darkdoorevent>();
  ASSERT_NE(door, nullptr);
  EXPECT_EQ(door->image_index, 1);
  EXPECT_EQ(door->con, obj_darkdoorevent::kOff);
  EXPECT_EQ(global().interact, 0);
}

}  // namespace
}  // namespace korvanith
