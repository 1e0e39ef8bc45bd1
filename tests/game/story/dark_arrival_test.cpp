// Waking in the dark world, Dadodi's two sightings and the dust pile,
// each played alone from its room with the story state before it.
#include <gtest/gtest.h>

#include "frame/state/flags.hpp"
#include "party/party_members.hpp"
#include "story/field/darkwake/obj_darkdadodi.hpp"
#include "story/field/darkwake/obj_dustpile_zared.hpp"
#include "tests/case_names.hpp"
#include "tests/game/story/story_road_fixture.hpp"

namespace korvanith {
namespace {

using namespace story_test;

// Plays the early dark-world moments from their own rooms, setting plot before start() so that the
// room begins in the wanted story state. The wake-up tests collect the timer value of each traced
// beat and compare the whole list, so a missing, doubled or misplaced beat fails. The sightings
// and the partings at the pile are tables of cases run through shared test bodies. Their checks
// rest on plot, on interact for whether the player is held, and on the steps the trace recorded.
std::vector<double> beatsOf(const std::string& trace) {
  std::vector<double> out;
  for (const auto& j : trace_test::traced(trace, "wake_beat")) out.push_back(j["waketimer"].get<double>());
  return out;
}

// Both the undisturbed and the mashed run must give exactly this list, so speeding up the timer
// may not swallow neighbouring beats such as 120 to 123.
const std::vector<double> kEveryBeat = {60, 62, 63, 120, 121, 122, 123, 180, 181, 182, 183, 184, 185};

TEST(DarkArrival, WakingTakes235FramesAndSavesOnce) {
  StoryGame g("room_dark1");
  global().plot = 10;
  g.start();
  // One frame short of the end everything must still be held; the single step below then completes
  // the wake-up, which pins the length at exactly 235.
  g.step(234);
  EXPECT_EQ(global().plot, 10);
  EXPECT_EQ(global().interact, 1);
  EXPECT_FALSE(g.player()->visible);
  g.step();
  EXPECT_EQ(global().plot, 11);
  EXPECT_EQ(global().interact, 0);
  EXPECT_TRUE(g.player()->visible);
  EXPECT_TRUE(g.fileExists("filech1_9"));
  EXPECT_EQ(beatsOf(g.trace()), kEveryBeat);
}

TEST(DarkArrival, MashingShortensTheWakeUpButEveryBeatComesOnce) {
  StoryGame g("room_dark1");
  global().plot = 10;
  g.start();
  int frames = 0;
  while (global().plot < 11 && frames < 300) {
    // Each tap is counted as two frames, so the keys alternate: left at 0, right at 2, left at 4.
    // The limit of 300 ends the loop if the wake-up never finishes.
    g.tap(frames % 4 == 0 ? kLeft : kRight);
    frames += 2;
  }
  EXPECT_EQ(global().plot, 11);
  EXPECT_LT(frames, 200);
  EXPECT_EQ(beatsOf(g.trace()), kEveryBeat);
}

TEST(DarkArrival, NoWakeUpOnceAwake) {
  StoryGame g("room_dark1");
  global().plot = 11;
  g.start();
  g.step(2);
  EXPECT_EQ(global().interact, 0);
  EXPECT_TRUE(g.player()->visible);
  EXPECT_TRUE(g.steps("obj_darkwakeevent").empty());
}

// plotBefore is set before the room starts, plotAfter is the value the sighting must leave, and
// the speeds are those Dadodi must have at that moment.
struct Sighting {
  const char* name;
  const char* room;
  double plotBefore, plotAfter;
  double hspeed, vspeed;
};
// Googletest finds this by argument-dependent lookup and prints the case's name in place of its
// raw bytes.
void PrintTo(const Sighting& s, std::ostream* os) { *os << s.name; }

class DadodiSighting : public ::testing::TestWithParam<Sighting> {};

TEST_P(DadodiSighting, RunsOffOnceTheViewComesNear) {
  const Sighting& c = GetParam();
  StoryGame g(c.room);
  global().plot = c.plotBefore;
  g.start();
  // The wait accepts any plot at or past the target, so the exact check after it catches a jump
  // too far.
  ASSERT_TRUE(g.holdUntil(kRight, [&] { return global().plot >= c.plotAfter; }));
  EXPECT_EQ(global().plot, c.plotAfter);
  EXPECT_EQ(global().interact, 0) << "the sighting never holds the player";
  auto* d = g.game().world().first<obj_darkdadodi>();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->hspeed(), c.hspeed);
  EXPECT_EQ(d->vspeed(), c.vspeed);
}

TEST_P(DadodiSighting, IsGoneOnALaterVisit) {
  const Sighting& c = GetParam();
  StoryGame g(c.room);
  global().plot = c.plotAfter;
  g.start();
  g.step();
  EXPECT_FALSE(g.game().world().exists<obj_darkdadodi>());
}

// The second case starts at 12, where the first ends. A vspeed of -8 runs up the screen, and an
// hspeed of 8 runs right.
INSTANTIATE_TEST_SUITE_P(Rooms, DadodiSighting,
                         ::testing::Values(Sighting{"UpTheCliff", "room_dark2", 11, 12, 0, -8},
                                           Sighting{"ToTheRight", "room_dark3", 12, 13, 8, 0}),
                         test_names::byName);

// Into the lower path of the pile's valley and in front of the pile.
void toThePile(StoryGame& g) {
  ASSERT_TRUE(g.walkTo(600, 320));
  ASSERT_TRUE(g.walkTo(600, 640, false));
  ASSERT_TRUE(g.walkTo(1150, 640));
  // Right is held for one frame and let go, so no direction is still down when the caller taps
  // confirm.
  g.setKey(kRight, true);
  g.step();
  g.setKey(kRight, false);
}

// The first fields say how Dava leaves, and flag202 is the value then expected in
// flags::kZaredParting.
struct Parting {
  const char* name;
  int exitKey;
  int waitBefore;  // frames standing still before walking off
  bool run;
  double flag202;
};
void PrintTo(const Parting& p, std::ostream* os) { *os << p.name; }

class DustPile : public ::testing::TestWithParam<Parting> {};

TEST_P(DustPile, ZaredClimbsOutWalksAlongAndRunsOff) {
  const Parting& c = GetParam();
  StoryGame g("room_dark7");
  global().plot = 13;
  g.start();
  toThePile(g);
  const std::string pile = "obj_dustpile_zared";
  // frameOf is negative for a step not yet entered, so this shows the glimpse came during the
  // walk, before confirm is tapped.
  EXPECT_GE(g.frameOf(pile, 3), 0) << "the first glimpse";
  g.tap(kConfirm);
  ASSERT_TRUE(g.readUntil([&] { return g.frameOf(pile, 33) >= 0; }));
  const int walked = g.frameOf(pile, 33);
  EXPECT_EQ(g.frameOf(pile, 13), g.frameOf(pile, 11) + 20);
  EXPECT_EQ(global().interact, 0);
  EXPECT_EQ(scr_havechar(2), 1) << "Zared walks behind Dava";
  g.step(c.waitBefore);
  g.setKey(gametest::keys::kCancel, c.run);  // cancel held: running
  ASSERT_TRUE(g.holdUntil(c.exitKey, [&] { return global().interact == 1; }));
  // Cancel is let go before the talk is read, so running does not carry over into the reading.
  g.setKey(gametest::keys::kCancel, false);
  ASSERT_TRUE(g.readUntil([&] { return global().plot >= 14; }));
  EXPECT_EQ(global().flag[flags::kZaredParting], c.flag202);
  EXPECT_EQ(scr_havechar(2), 0);
  EXPECT_EQ(global().interact, 0);
  EXPECT_FALSE(g.game().world().exists<obj_dustpile_zared>());
  EXPECT_GT(g.frame(), walked);
}

// Leaving left gives 2, running right gives 1 and walking right gives 0, so both direction and
// pace decide the flag.
INSTANTIATE_TEST_SUITE_P(Exits, DustPile,
                         ::testing::Values(Parting{"BackLeft", kLeft, 0, false, 2},
                                           Parting{"OnAtOnce", kRight, 0, true, 1},
                                           Parting{"OnSlowly", kRight, 0, false, 0}),
                         test_names::byName);

TEST(DustPileAgain, ConfirmingTheBrokenPileDoesNothing) {
  StoryGame g("room_dark7");
  global().plot = 13;
  g.start();
  toThePile(g);
  g.tap(kConfirm);
  auto* pile = g.game().world().first<obj_dustpile_zared>();
  ASSERT_NE(pile, nullptr);
  EXPECT_EQ(pile->bust, 1);
  const double con = pile->con;
  // The event is raised directly on the already broken pile, and an unchanged con shows that the
  // scene does not start over.
  pile->eventUser(0);
  EXPECT_EQ(pile->con, con);
}

}  // namespace
}  // namespace korvanith
