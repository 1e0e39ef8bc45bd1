// The chase enemies in the field: they notice the player within their
// radius on every sixth step, stand under the "!" for 20 frames and then
// chase by their type, stop against walls, freeze while the player is held
// or while far off view, and pace by their pattern before that. Their rooms
// decide their habits, and the touch flags of a kind tame the others.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/real.hpp"
#include "frame/state/flags.hpp"
#include "overworld/effects/obj_excblcon.hpp"
#include "overworld/encounters/obj_chaseenemy.hpp"
#include "overworld/encounters/obj_testoverworldenemy.hpp"
#include "tests/case_names.hpp"
#include "tests/game/encounters/field_fixture.hpp"

namespace korvanith {
namespace {

using namespace field_test;

// The dark player at (100, 100): 38 x 76, its centre (119, 138).
constexpr const char* kPlayer = "inst obj_mainchara 100 100\n";

// Looks the enemy up afresh on each call and gives null once a touch has removed it. Tests that
// expect the removal must ask here instead of going by a pointer they kept.
obj_chaseenemy* enemy(FieldGame& g) { return g.first<obj_chaseenemy>(); }

TEST(ChaseEnemy, NoticesOnEverySixthStepStandsUnderTheBalloonThenChases) {
  FieldGame g;
  // Its box's left edge is 181 pixels from the player's centre, inside 200.
  g.startMade("room_dark1", "inst obj_chaseenemy 300 100\n" + std::string(kPlayer));
  obj_chaseenemy* e = enemy(g);
  ASSERT_NE(e, nullptr);
  // Five steps stop just short of the first alert test, although the player has stood within the
  // radius from the start.
  g.step(5);
  EXPECT_EQ(e->alertcon, 0) << "no test before the sixth step";
  g.step();
  EXPECT_EQ(e->alertcon, 1);
  EXPECT_EQ(e->speed(), 0);
  EXPECT_EQ(e->pacecon, 1) << "pacing ends for good";
  auto* balloon = g.first<obj_excblcon>();
  ASSERT_NE(balloon, nullptr);
  // The balloon is offset from the enemy's position (300, 100) by 20 to the right and 20 up.
  EXPECT_EQ(balloon->x, 320) << "over the middle of its head";
  EXPECT_EQ(balloon->y, 80);
  EXPECT_EQ(g.traced("sound", "snd_enemy_alert").size(), 1u);
  g.player()->x = 1000;  // the player leaves the radius: the chase comes all the same
  // 19 steps end on the last frame of the wait, and the single step after them must start the
  // chase. Together they pin the wait to exactly 20 frames.
  g.step(19);
  EXPECT_EQ(e->alertcon, 1);
  EXPECT_EQ(e->speed(), 0);
  g.step();
  EXPECT_EQ(e->alertcon, 2);
  EXPECT_EQ(g.frameOfStep("chase") - g.frameOfStep("alert"), 20);
  EXPECT_GT(e->speed(), 0);
  EXPECT_EQ(g.first<obj_excblcon>(), nullptr) << "the balloon is gone after 20 frames";
}

TEST(ChaseEnemy, APlayerWhoComesAndGoesBetweenTwoTestsGoesUnnoticed) {
  FieldGame g;
  // At first the player's centre is at 119, some 480 pixels from the enemy. Moved to x 400 it lies
  // at 419, which is 181 away and within the radius of 200.
  g.startMade("room_dark1", "inst obj_chaseenemy 600 100\n" + std::string(kPlayer), 1280, 480);
  obj_chaseenemy* e = enemy(g);
  g.step(2);
  g.player()->x = 400;  // within the radius for steps 3 to 5 only
  g.step(3);
  g.player()->x = 100;
  // This is step 6, the one that tests, and the player is already back outside.
  g.step(1);
  EXPECT_EQ(e->alertcon, 0);
  g.player()->x = 400;
  // The next test falls on step 12, so six more steps are needed before the same spot is noticed.
  g.step(6);
  EXPECT_EQ(e->alertcon, 1);
}

TEST(ChaseEnemy, FreezesFarOffViewWithItsSpeedKept) {
  FieldGame g;
  g.startMade("room_dark1", "inst obj_chaseenemy 1500 100\n" + std::string(kPlayer), 2400, 480);
  g.player()->cutscene = 1;  // the view stays where the test puts it
  obj_chaseenemy* e = enemy(g);
  // The speed is set by hand so that there is something to keep: freezing moves it into `remspeed`
  // and stops the enemy before it has moved a pixel.
  e->setHspeed(3);
  g.step(20);
  EXPECT_EQ(e->frozen, 1);
  EXPECT_EQ(e->remspeed, 3);
  EXPECT_EQ(e->x, 1500);
  EXPECT_EQ(e->pacetimer, 0) << "pacing waits";
  // The view now spans x 1200 to 1840, which takes in the enemy at 1500 and thaws it on the next
  // step.
  g.game().room().view.x = 1200;
  g.step();
  EXPECT_EQ(e->frozen, 0);
  EXPECT_EQ(e->hspeed(), 3) << "moving on with the kept speed";
  EXPECT_EQ(e->pacetimer, 1);
}

TEST(ChaseEnemy, InForestArea4ItKeepsMovingOffView) {
  FieldGame g;
  // The layout is the same as in the test above, so only the room can account for the enemy moving
  // while it is off view.
  g.startMade("room_forest_area4", "inst obj_chaseenemy 1500 100\n" + std::string(kPlayer), 2400, 480);
  g.player()->cutscene = 1;
  obj_chaseenemy* e = enemy(g);
  g.step(10);
  EXPECT_EQ(e->frozen, 0);
  EXPECT_NE(e->x, 1500);
}

TEST(ChaseEnemy, StandsFrozenWhileThePlayerIsHeld) {
  FieldGame g;
  g.startMade("room_dark1", "inst obj_chaseenemy 300 100\n" + std::string(kPlayer));
  global().interact = 1;
  // Twelve steps would contain two alert tests, with the player at a distance that is noticed when
  // nobody is held.
  g.step(12);
  EXPECT_EQ(enemy(g)->frozen, 1);
  EXPECT_EQ(enemy(g)->alertcon, 0) << "the alert test waits too";
}

TEST(ChaseEnemy, AChasingEnemyStopsAgainstAWallUnlessItIgnoresWalls) {
  for (const double ignore : {0.0, 1.0}) {
    SCOPED_TRACE(ignore);
    FieldGame g;
    // The wall stands between the two and is stretched downward, so that the straight way to the
    // player is blocked.
    g.startMade("room_dark1",
                "inst obj_solidblock 240 0 yscale=24\ninst obj_chaseenemy 320 100\ninst obj_mainchara 60 100\n");
    obj_chaseenemy* e = enemy(g);
    // The player's centre is at 79, so the enemy at 320 is 241 away and would not notice within
    // the usual 200.
    e->radius = 400;
    e->ignoresolid = ignore;
    // Noticing takes 6 steps and the balloon 20, which leaves 64 of the 90 for the chase itself.
    g.step(90);
    if (ignore == 0) {
      ASSERT_NE(enemy(g), nullptr) << "it never reached the player";
      EXPECT_GE(e->x, 260) << "it stays against the wall";
      EXPECT_LT(e->x, 290);
      EXPECT_EQ(g.first<obj_testoverworldenemy>(), nullptr);
    } else {
      EXPECT_EQ(enemy(g), nullptr) << "it passed through and touched the player";
      EXPECT_NE(g.first<obj_testoverworldenemy>(), nullptr);
    }
  }
}

TEST(ChaseEnemy, AnEnemyThatNeverAlertsStillStartsItsBattleOnTouch) {
  FieldGame g;
  g.startMade("room_forest_area1", "inst obj_chaseenemy 110 110\n" + std::string(kPlayer));
  // An `alertcon` of -1 switches off the noticing only. The touch is tested separately, so
  // overlapping the player still starts the battle.
  EXPECT_EQ(enemy(g)->alertcon, -1);
  g.step(2);
  EXPECT_EQ(enemy(g), nullptr);
  EXPECT_NE(g.first<obj_testoverworldenemy>(), nullptr);
  EXPECT_EQ(global().encounterno, 17);
  // The flag belongs to the kind and not to this one enemy, so it changes how others of the kind
  // behave in rooms entered later.
  EXPECT_EQ(global().flag[505], 1) << "its kind's touch flag";
  EXPECT_EQ(global().interact, 1);
}

TEST(ChaseEnemy, ATouchWhileThePlayerIsHeldDoesNothing) {
  FieldGame g;
  g.startMade("room_dark1", "inst obj_chaseenemy 110 110\n" + std::string(kPlayer));
  global().interact = 1;
  g.step(3);
  EXPECT_NE(enemy(g), nullptr);
  EXPECT_EQ(g.first<obj_testoverworldenemy>(), nullptr);
  // The copy has the same guard as the chase enemy, so its touch event is fired directly under the
  // same hold.
  auto* copy = g.game().world().create<obj_testoverworldenemy>(400, 100);
  copy->eventUser(0);
  EXPECT_EQ(copy->con, 0) << "a copy touched while the player is held stays standing";
}

// One pacing pattern and the place it must have reached: `dx` and `dy` are the offset from the
// start after `steps` steps, not the length of the path.
struct PaceCase {
  const char* name;
  double pacetype;
  int steps;
  double dx, dy;  // from the start after `steps`
};
// GoogleTest finds this overload by argument type and prints the case's name in its messages
// instead of the raw bytes.
void PrintTo(const PaceCase& c, std::ostream* os) { *os << c.name; }

class Pacing : public ::testing::TestWithParam<PaceCase> {};

TEST_P(Pacing, MovesByItsPattern) {
  const PaceCase& c = GetParam();
  FieldGame g;
  g.startMade("room_dark1", "inst obj_chaseenemy 800 400\ninst obj_mainchara 60 60\n", 1600, 960);
  g.player()->cutscene = 1;
  // With the view at 500 to 1140 the enemy at 800 is in sight and does not freeze. The player's
  // `cutscene` keeps the view from moving back.
  g.game().room().view.x = 500;
  obj_chaseenemy* e = enemy(g);
  // The pattern is set after the room has begun, so that it replaces the one the enemy chose
  // there. Turning the alert off keeps the pacing from ending midway.
  e->pacetype = c.pacetype;
  e->alertcon = -1;
  g.step(c.steps);
  EXPECT_NEAR(e->x - 800, c.dx, 1e-6);
  EXPECT_NEAR(e->y - 400, c.dy, 1e-6);
}

// Adds up the speeds of a swinging pattern to get its offset, as the enemy moves by one speed each
// step. Steps count from 1: with period 25 and amplitude 12.5 the first adds sin(0.04) * 12.5,
// about 0.5.
double swing(double period, double amplitude, int steps) {
  double sum = 0;
  for (int t = 1; t <= steps; ++t) sum += std::sin(t / period) * amplitude;
  return sum;
}

INSTANTIATE_TEST_SUITE_P(Patterns, Pacing,
                         ::testing::Values(PaceCase{"StandsStill", 0, 40, 0, 0},
                                           PaceCase{"BackAndForthOut", 1, 34, 48, 0},
                                           PaceCase{"BackAndForthHome", 1, 80, 0, 0},
                                           PaceCase{"UnknownStands", 11, 40, 0, 0},
                                           PaceCase{"SwingsLeftFirst", 7, 20, -swing(30, 10, 20), 0},
                                           PaceCase{"SwingsRightFirst", 7.5, 20, swing(30, 10, 20), 0},
                                           PaceCase{"BobsUpFirst", 8, 10, 0, -swing(25, 12.5, 10)},
                                           PaceCase{"DivesAndComesBack", 5, 24, 0, 6 * 24}),
                         test_names::byName);

TEST(Pacing, SwingNineSlowsItsPeriodAfterTheFirstStep) {
  FieldGame g;
  g.startMade("room_cc_1f", "inst obj_chaseenemy 800 400\ninst obj_mainchara 60 60\n", 1600, 960);
  obj_chaseenemy* e = enemy(g);
  e->alertcon = -1;
  e->offscreen_frozen = 0;
  EXPECT_EQ(e->pacetype, 9);
  g.step();
  // The first step still uses the period 30. The amplitude is 160 / 20 = 8, so the speed is about
  // 0.27.
  EXPECT_NEAR(e->hspeed(), std::sin(1.0 / 30) * 160 / 20, 1e-9);
  EXPECT_EQ(e->pacespeed, 0.8);
  g.step();
  // From the second step on the period is scaled by `pacespeed`: 30 * 0.8 = 24.
  EXPECT_NEAR(e->hspeed(), std::sin(2.0 / 24) * 160 / 20, 1e-9);
}

TEST(Pacing, AnimatingInPlaceAdvancesTheFrameItself) {
  FieldGame g;
  g.startMade("room_field_getzared", "inst obj_chaseenemy 800 400\ninst obj_mainchara 60 60\n", 1600, 960);
  obj_chaseenemy* e = enemy(g);
  e->alertcon = -1;
  e->offscreen_frozen = 0;
  g.step(8);
  EXPECT_EQ(e->cancelwalk, 1);
  // The walk frame has moved on to 2 in eight steps while the enemy has not left its x, so the
  // animation does not depend on movement.
  EXPECT_NEAR(e->walk_index, 2, 1e-9);
  EXPECT_EQ(e->x, 800);
}

// One room with the chase type and top speed expected there. `touched` is an index into the global
// flags, and 0 means that no flag is set.
struct ChaseCase {
  const char* name;
  const char* room;
  double touched;  // the kind's touch flag set beforehand (0: none)
  double chasetype, top;
};
void PrintTo(const ChaseCase& c, std::ostream* os) { *os << c.name; }

class Chasing : public ::testing::TestWithParam<ChaseCase> {};

TEST_P(Chasing, RampsUpToItsTopSpeed) {
  const ChaseCase& c = GetParam();
  FieldGame g;
  // The flag is set in the callback because the enemy chooses its chase type when the room begins.
  // Setting it afterwards would come too late.
  g.startMade(c.room, "inst obj_chaseenemy 1700 100\ninst obj_mainchara 60 100\n", 2400, 480, [&] {
    if (c.touched > 0) global().flag[static_cast<std::size_t>(c.touched)] = 1;
  });
  obj_chaseenemy* e = enemy(g);
  EXPECT_EQ(e->chasetype, c.chasetype);
  // The enemy starts over 1600 pixels away and outside the view, so it needs both a larger radius
  // and no freezing to chase at all.
  e->radius = 3000;
  e->offscreen_frozen = 0;
  double top = 0;
  for (int f = 0; f < 80 && enemy(g); ++f) {
    g.step();
    // The highest speed seen is kept, so the check does not depend on the frame at which the ramp
    // ends.
    top = std::max(top, e->speed());
  }
  EXPECT_NEAR(top, c.top, 1e-9);
}

// Each room appears with and without its kind's flag. Once the flag is set, both kinds fall back
// to chase type 3 and a top speed of 4, down from 7 and 14.
INSTANTIATE_TEST_SUITE_P(Rooms, Chasing,
                         ::testing::Values(ChaseCase{"MazeDiverav", "room_forest_maze1", 0, 0, 7},
                                           ChaseCase{"MazeDiveravAfterOne", "room_forest_maze1", 505, 3, 4},
                                           ChaseCase{"MazeBlock", "room_forest_maze2", 0, 4, 14},
                                           ChaseCase{"MazeBlockAfterOne", "room_forest_maze2", 506, 3, 4}),
                         test_names::byName);

TEST(Chasing, TheKnightsAndBlocksOfTheFloorsStopNoticingAfterTheirFirstFight) {
  struct Case {
    const char* room;
    std::size_t flag;
  };
  for (const Case& c : {Case{"room_forest_area4", 506}, Case{"room_cc_1f", 507}, Case{"room_cc_3f", 508}}) {
    SCOPED_TRACE(c.room);
    FieldGame g;
    g.startMade(c.room, "inst obj_chaseenemy 300 100\n" + std::string(kPlayer), 640, 480,
                [&] { global().flag[c.flag] = 1; });
    // No step has been run since the room began, so the choice must have been made at the enemy's
    // creation.
    EXPECT_EQ(enemy(g)->alertcon, -1);
    EXPECT_EQ(enemy(g)->touchflag, c.flag);
  }
}

TEST(ChaseEnemy, RoomsDecideWhetherTheyStand) {
  FieldGame g;
  g.startMade("room_field2", "inst obj_chaseenemy 300 300\n" + std::string(kPlayer), 640, 480,
              [] { global().flag[501] = 1; });
  EXPECT_EQ(enemy(g), nullptr) << "field 2's diamond is gone once flag 501 is set";
  // `enterMade` changes rooms within the running game, so the globals carry over and `plot` can be
  // raised between two visits.
  g.enterMade("room_field_secret1", "inst obj_chaseenemy 300 300\n" + std::string(kPlayer));
  EXPECT_EQ(enemy(g), nullptr) << "the hidden field room's enemy waits for plot 130";
  global().plot = 130;
  // The room is entered a second time because the enemy checks the plot as it is created, not
  // while the room runs.
  g.enterMade("room_field_secret1", "inst obj_chaseenemy 300 300\n" + std::string(kPlayer));
  ASSERT_NE(enemy(g), nullptr);
  EXPECT_EQ(enemy(g)->myencounter, 23);
}

}  // namespace
}  // namespace korvanith
