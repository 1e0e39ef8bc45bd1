// Battle mode by zones and the darkness that follows it: the dancers'
// areas, the redozes' boxes, the wobbling ambush that switches it on once;
// the darkness rising and falling by 0.04 a frame, the tile layers that show
// only in the dark and the followers' tint.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gfx/colour.hpp"
#include "frame/audio/sound_ref.hpp"
#include "overworld/followers/caterpillar_globals.hpp"
#include "overworld/followers/obj_caterpillarchara.hpp"
#include "overworld/hazards/dancers/obj_scissordancer.hpp"
#include "overworld/hazards/field_darkness.hpp"
#include "overworld/hazards/redoze/obj_darkredoze_ow.hpp"
#include "overworld/hazards/wobbles/obj_wobblything_evil.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "tests/game/hazards/hazard_fixture.hpp"

namespace korvanith {
namespace {

using namespace hazard_test;

// The follower in the first slot of `cinstance`. The lookup goes through the world by id and the
// callers use the result unchecked, so a test that calls this has to start its game with a party.
obj_caterpillarchara* follower(HazardGame& g) {
  return g.game().world().find<obj_caterpillarchara>(caterpillarGlobals().cinstance[0]);
}

TEST(DancerAreas, SteppingOutTurnsBattleModeOffAndTheDarknessFallsIn13Frames) {
  HazardGame g;
  // The first dancers' room's areas; the player inside area 0.
  g.startMade("room_forest_dancers1",
              "inst obj_dancer_gen 0 0\ninst obj_mainchara 300 300\ninst obj_darkcontroller 0 0\n", 1600, 1440,
              [] { partyOfThree(100, 100, 100); });
  // The dancers go before the first step while their generator stays, so battle mode and darkness
  // here come from the generator's areas alone.
  g.game().world().with<obj_scissordancer>([](obj_scissordancer& d) { d.destroy(); });
  g.step();
  EXPECT_EQ(g.player()->battlemode, 1);
  auto* gen = g.first<obj_dancer_gen>();
  // With the step above this makes 21 frames, more than the rise needs. Twelve steps reach 0.48,
  // still under 0.5, so a thirteenth is added and the value rests at 0.52, a little over the cap.
  g.step(20);
  EXPECT_NEAR(gen->battlealpha, 0.52, 1e-9) << "13 steps of 0.04 to the cap of 0.5";
  EXPECT_EQ(follower(g)->image_blend, engine::mixColour(engine::kWhite, engine::kBlack, 0.52));
  g.player()->x = 800;  // between the areas
  g.step();
  EXPECT_EQ(g.player()->battlemode, 0);
  // The step above already took 0.52 down to 0.48, and 12 steps of 0.04 remain. The tolerance is
  // there because repeated adding and subtracting of 0.04 need not end on an exact 0.
  int frames = g.stepUntil([&] { return gen->battlealpha <= 1e-9; }, 50);
  EXPECT_EQ(frames, 12) << "the fall began in the frame the mode went off: 13 in all";
  EXPECT_EQ(follower(g)->image_blend, engine::kWhite);
}

TEST(DancerAreas, OverlappingAreasCountAsOne) {
  // An area whose sides were the wrong way round could not hold a player strictly between them, so
  // its battle mode would never switch on.
  for (const auto& area : obj_dancer_gen::areasOf("room_forest_dancers1")) EXPECT_LT(area.left, area.right);
  HazardGame g;
  g.startMade("room_cc_4f", "inst obj_dancer_gen 0 0\ninst obj_mainchara 261 41\n", 1400, 1120);
  g.step();
  EXPECT_EQ(g.player()->battlemode, 1) << "strictly inside the hall";
  // One pixel left of the start at 261, where the player counted as inside, so the comparison with
  // the left side at 260 must be strict.
  g.player()->x = 260;
  g.step();
  EXPECT_EQ(g.player()->battlemode, 0) << "on the edge is outside";
}

TEST(DancerGenerator, MakesTheTwentyThreeDancersTwoFramesApart) {
  HazardGame g;
  g.startReal("room_forest_dancers1");
  g.step();
  EXPECT_EQ(g.count<obj_scissordancer>(), 23);
  std::vector<double> timers;
  g.game().world().with<obj_scissordancer>([&](obj_scissordancer& d) { timers.push_back(d.dancetimer); });
  // Dancer i, counted from 0, starts its timer at -2 * (i + 1), and the one step has added 1. The
  // last, i = 22, therefore stands at -46 + 1 = -45.
  EXPECT_EQ(timers[0], -2 + 1);
  EXPECT_EQ(timers[1], -4 + 1);
  EXPECT_EQ(timers[22], -46 + 1);
}

TEST(ScissorDancer, ATalkWhileSnippingDoesNotRestartTheFiveSnips) {
  HazardGame g;
  g.startMade("room_dark1", "inst obj_scissordancer 400 300\n" + kPlayer);
  auto* d = g.first<obj_scissordancer>();
  // Setting `myinteract` to 1 by hand stands for the player's talk, so no key or facing is needed.
  // The dancer answers it in the next step by starting its snips.
  d->myinteract = 1;
  g.step();
  EXPECT_EQ(d->snipcon, 1);
  g.step(4);
  d->myinteract = 1;  // a second press, during the snips
  g.step();
  EXPECT_EQ(d->myinteract, 2) << "dropped";
  g.step(30);
  // Exactly five sounds after both presses: a restart would have added more, and a press kept for
  // later would have begun a second round.
  EXPECT_EQ(g.plays("snd_snip"), 5u);
  EXPECT_EQ(d->snipcon, 0) << "ready again";
}

TEST(ScissorDancer, PatrolsAClockwiseRectangleInTheCastle) {
  HazardGame g;
  g.startMade("room_cc_4f", "inst obj_scissordancer 400 300\ninst obj_mainchara 60 900\n", 1400, 1120);
  auto* d = g.first<obj_scissordancer>();
  std::vector<double> turns;
  // The direction is read after each step, so the list holds one entry a frame: two turns pass
  // through 180 and 90, and the third faces 0, which the fourth frame keeps.
  for (int i = 0; i < 4; ++i) {
    g.step();
    turns.push_back(d->direction());
  }
  EXPECT_EQ(turns, (std::vector<double>{180, 90, 0, 0})) << "three turns in place at the start corner, then right";
  EXPECT_NEAR(d->y, 301, 1e-9);
  double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
  // The sides of 170 and 160 px make a round of 660 px. At 6 px a step, 400 frames allow up to
  // 2400 px, so there is ample time to visit all four sides.
  for (int i = 0; i < 400; ++i) {
    g.step();
    minX = std::min(minX, d->x);
    maxX = std::max(maxX, d->x);
    minY = std::min(minY, d->y);
    maxY = std::max(maxY, d->y);
  }
  // Between frames it may stand one step of 6 past a side, which its next
  // step turns it back from.
  EXPECT_GE(minX, 400 - 6);
  EXPECT_LE(maxX, 400 + 170 + 6);
  EXPECT_GE(minY, 300 - 6);
  EXPECT_LE(maxY, 300 + 160 + 6);
  // The four limits above would also hold for a dancer that never left its corner. These two spans
  // demand that it covers nearly the full 170 by 160 px.
  EXPECT_GT(maxX - minX, 150) << "it goes round, not back and forth in a corner";
  EXPECT_GT(maxY - minY, 140);
}

TEST(Redoze, TheLeaderSwitchesBattleModeByTheBoxesOfEveryRedoze) {
  HazardGame g;
  g.startMade("room_dark1",
              "inst obj_darkredoze_ow 200 200\ninst obj_darkredoze_ow 1400 200\ninst obj_mainchara 1200 300\n", 2000,
              480);
  std::vector<obj_darkredoze_ow*> r;
  g.game().world().with<obj_darkredoze_ow>([&](obj_darkredoze_ow& o) { r.push_back(&o); });
  ASSERT_EQ(r.size(), 2u);
  // The first redoze created is the leader and the second is not. The player starts near the
  // second, 1000 px from the leader, so battle mode can come on only if boxes other than the
  // leader's own are tested.
  EXPECT_EQ(r[0]->boss, 1);
  EXPECT_EQ(r[1]->boss, 0);
  g.step();
  EXPECT_EQ(g.player()->battlemode, 1) << "inside the second one's box";
  // Halfway between the two, 600 px from each, and so outside both boxes.
  g.player()->x = 800;
  g.step();
  EXPECT_EQ(g.player()->battlemode, 0);
}

TEST(Redoze, OpensOverTwelveFramesThenSweepsItsArm) {
  HazardGame g;
  g.startMade("room_dark1", "inst obj_darkredoze_ow 300 200\n" + kPlayer);
  auto* r = g.first<obj_darkredoze_ow>();
  g.step();
  ASSERT_EQ(r->bullet.size(), 8u);
  // The first step makes the eight bullets but leaves `eyer` at 0. The 11 steps that follow bring
  // it to 11 and `step` to 1, twelve frames in all.
  EXPECT_EQ(r->eyer, 0);
  g.step(11);
  EXPECT_EQ(r->eyer, 11);
  EXPECT_EQ(r->step, 1);
  EXPECT_EQ(r->image_speed, 0.1);
  // `bullet` holds instance ids as numbers, hence the cast and the lookup. Index 7 is the
  // outermost diamond.
  engine::Instance* last = g.game().world().find(static_cast<engine::InstanceId>(r->bullet[7]));
  ASSERT_NE(last, nullptr);
  // The arm turns about the point 30 px right of and below the redoze's position. The first
  // diamond is already 22 px out, so the eighth is at 8 * 22 = 176, not 7 * 22.
  const double reach = std::hypot(last->x - (r->x + 30), last->y - (r->y + 30));
  EXPECT_NEAR(reach, 176, 1e-6) << "8 diamonds 22 px apart";
}

// Where a redoze is placed, and the four settings it should have taken from its room and position.
struct RedozeRoomCase {
  const char* name;
  const char* room;
  double x, y;
  double rotspeed, rot, bmax, yrange;
};
void PrintTo(const RedozeRoomCase& c, std::ostream* out) { *out << c.name; }
class RedozeRooms : public ::testing::TestWithParam<RedozeRoomCase> {};

// No step is run before the checks: the settings must be in place as soon as the room has started.
TEST_P(RedozeRooms, TakeTheirRoomsSettings) {
  const RedozeRoomCase& c = GetParam();
  HazardGame g;
  g.startMade(c.room, "inst obj_darkredoze_ow " + std::to_string(c.x) + " " + std::to_string(c.y) + "\n" + kPlayer,
              1600, 1600);
  auto* r = g.first<obj_darkredoze_ow>();
  EXPECT_EQ(r->rotspeed, c.rotspeed);
  EXPECT_EQ(r->rot, c.rot);
  EXPECT_EQ(r->bmax, c.bmax);
  EXPECT_EQ(r->yrange, c.yrange);
}

// Two rooms give different settings by position. In `room_forest_area2` x = 500 turns forwards
// from 0 and x = 800 backwards from 180, at the same speed of 4. `elsewhere` pins the values for a
// room without settings of its own.
INSTANTIATE_TEST_SUITE_P(Cases, RedozeRooms,
                         ::testing::ValuesIn(std::vector<RedozeRoomCase>{
                             {"forest_west", "room_forest_area2", 500, 600, 4, 0, 8, 240},
                             {"forest_east_turns_back", "room_forest_area2", 800, 600, -4, 180, 8, 240},
                             {"dark_way", "room_forest_area5", 1200, 400, 2.5, 0, 11, 280},
                             {"castle_middle_turns_back", "room_cc_2f", 800, 800, -3, 180, 8, 280},
                             {"castle_north_west", "room_cc_2f", 600, 600, 3, 0, 8, 280},
                             {"elsewhere", "room_dark1", 300, 300, 4, 0, 8, 240},
                         }),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(Redoze, DarknessScaledByMaxBattleAlphaNearlyBlack) {
  HazardGame g;
  g.startMade("room_forest_area5",
              "inst obj_darkredoze_ow 300 200\ninst obj_mainchara 300 300\ninst obj_darkcontroller 0 0\n", 1800, 720,
              [] { partyOfThree(100, 100, 100); });
  auto* r = g.first<obj_darkredoze_ow>();
  r->max_battlealpha = 1.9;
  g.step(20);
  // `battlealpha` still climbs to 0.52 as it does for the dancers, and the scale is applied on
  // top: 0.52 * 1.9 = 0.988. The followers' tint has to use the scaled value too, or they would
  // stand out against the dark.
  EXPECT_NEAR(r->battlealpha * r->max_battlealpha, 0.52 * 1.9, 1e-9);
  EXPECT_EQ(follower(g)->image_blend, engine::mixColour(engine::kWhite, engine::kBlack, 0.52 * 1.9));
}

TEST(DarkLayers, ShowOnlyInTheDark) {
  HazardGame g;
  const std::string layer =
      "tile sprite=spr_tile_darkmark depth=777777 left=0 top=0 w=20 h=20 x=0 y=0\n"
      "inst obj_battlealphaer 0 0\n";
  g.startMade("room_dark_wobbles", layer + kPlayer, 1600, 720);
  // A tile layer is found by its depth, so this number must match the one in the room text above.
  engine::TileLayer* tiles = g.game().room().tileLayer(777777);
  ASSERT_NE(tiles, nullptr);
  g.step();
  EXPECT_EQ(tiles->tiles[0].spec.alpha, 0) << "hidden until dark";
  g.player()->battlemode = 1;
  g.step(3);
  // Three frames of 0.04 bring the darkness to 0.12, and the tiles show at twice that, 0.24.
  EXPECT_NEAR(tiles->tiles[0].spec.alpha, 2 * 0.12, 1e-9);
}

TEST(WobblingAmbush, FiresOnceAsThePlayerPassesAndNeverDuringATalk) {
  HazardGame g;
  g.startMade("room_dark_wobbles",
              "inst obj_wobblything_evil 400 100\ninst obj_wobblything_evil 700 100\ninst obj_mainchara 200 300\n",
              1600, 720);
  auto* w = g.first<obj_wobblything_evil>();
  g.step();
  g.player()->x = 381;  // strictly inside x - 20 to x + 50
  // The player already stands in range (380 to 450 for the ambush at 400), so for these three
  // frames `interact` alone holds it back. Once cleared, the ambush fires in the next step,
  // without the player having to enter again.
  global().interact = 1;
  g.step(3);
  EXPECT_EQ(w->fired, 0) << "not while `interact` is not 0";
  global().interact = 0;
  g.step();
  EXPECT_EQ(w->fired, 1);
  EXPECT_EQ(g.player()->battlemode, 1);
  EXPECT_EQ(g.player()->threebuffer, 2 - 1) << "the menu button waits, counted down once since";
  EXPECT_EQ(g.count<obj_battlealphaer>(), 1);
  EXPECT_EQ(g.first<obj_battlealphaer>()->depth, 800000);
  // One firing starts the sound twice, while the trace has a single `wobble_fired` for it.
  EXPECT_EQ(g.plays("snd_wobble"), 2u);
  EXPECT_EQ(g.traced("wobble_fired").size(), 1u);
  // Inside 680 to 750, the range of the ambush at 700. It finds the first one's darkener in place
  // and must not add another, which would darken the room twice.
  g.player()->x = 720;  // the second ambush
  g.step(40);
  EXPECT_EQ(g.traced("wobble_fired").size(), 2u) << "each fires once";
  EXPECT_EQ(g.count<obj_battlealphaer>(), 1) << "no second darkener";
  g.player()->x = 200;
  g.step(2);
  EXPECT_EQ(g.player()->battlemode, 1) << "on for the rest of the visit";
}

}  // namespace
}  // namespace korvanith

namespace korvanith {
namespace {

using namespace hazard_test;

// Every darkener of the hazard rooms draws behind the characters, in front
// of the floor and the walls, and behind the layer that shows in the dark.
class DarkenerDepth : public ::testing::TestWithParam<const char*> {};

// A greater depth is drawn further back. The limits are checked in the real rooms, since the
// darkeners and the player get their depths there.
TEST_P(DarkenerDepth, BetweenTheFloorAndTheCharacters) {
  HazardGame g;
  g.startReal(GetParam(), [] { partyOfThree(90, 110, 70); });
  g.step();
  int darkeners = 0;
  // Taking the base `Instance` lets one check serve the three unrelated kinds of darkener. It also
  // counts them, so that a room with none fails instead of passing with nothing checked.
  auto check = [&](engine::Instance& d) {
    ++darkeners;
    EXPECT_GT(d.depth, g.player()->depth) << d.objectName();
    EXPECT_LT(d.depth, 1000000) << d.objectName();
    EXPECT_GT(d.depth, 777777) << d.objectName();
  };
  g.game().world().with<obj_battlealphaer>(check);
  g.game().world().with<obj_dancer_gen>(check);
  g.game().world().with<obj_darkredoze_ow>(check);
  EXPECT_GT(darkeners, 0);
}

// The test names drop the first five characters, `room_`.
INSTANTIATE_TEST_SUITE_P(Rooms, DarkenerDepth,
                         ::testing::Values("room_forest_moonstrider", "room_forest_dancers1", "room_cc_4f",
                                           "room_forest_area2", "room_forest_area5", "room_cc_2f", "room_forest_maze1"),
                         [](const auto& p) { return std::string(p.param).substr(5); });

}  // namespace
}  // namespace korvanith
