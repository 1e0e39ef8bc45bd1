// The checker floor: tiles lit for counter 10 to 19 of their flash, stepping
// cell by cell; a touch while one is lit whitens the screen for 20 frames,
// puts the party (followers and their trails too) back to x 340 and clears
// again; the floor waits while `interact` is not 0; battle mode stays off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/state/game_state.hpp"
#include "overworld/followers/caterpillar_globals.hpp"
#include "overworld/followers/obj_caterpillarchara.hpp"
#include "overworld/hazards/checkers/checker_floor.hpp"
#include "tests/case_names.hpp"
#include "tests/game/hazards/hazard_fixture.hpp"

namespace korvanith {
namespace {

using namespace hazard_test;

// A tile on the player's feet (the player at (600, 100): its feet from
// (604, 152) to (634, 176)), with the floor's generator. Tiles left of x 500
// are gone.
const std::string kFloor = "inst obj_ob_gen 0 0\ninst obj_ob_checkertile 600 150\n";
// Joined to kFloor to form one instance list, so each line needs its own line break at the end.
const std::string kPlayerOnTile = "inst obj_mainchara 600 100\ninst obj_darkcontroller 0 0\n";

struct TouchCase {
  const char* name;
  double counter;  // the tile's counter before the frame of the touch
  bool whitens;
};
// GoogleTest finds this by argument type and prints the case's name when a test fails, instead of
// the raw bytes.
void PrintTo(const TouchCase& c, std::ostream* out) { *out << c.name; }
class CheckerTouch : public ::testing::TestWithParam<TouchCase> {};

TEST_P(CheckerTouch, OnlyALitTileWhitens) {
  const TouchCase& c = GetParam();
  HazardGame g;
  g.startMade("room_field_checkers6", kFloor + kPlayerOnTile, 1600, 720);
  auto* tile = g.first<obj_ob_checkertile>();
  // The frame before: the step that follows raises the counter to the case's.
  tile->timer = c.counter - 1;
  // The flag is set to agree with the counter before the step. For first_lit_frame that is timer 9
  // and active 0, so lighting up and touching must happen within one step; for fading it is 19 and
  // 1, so the tile must go dark before the touch counts.
  tile->active = c.counter - 1 >= 10 && c.counter - 1 < 20 ? 1 : 0;
  g.step();
  EXPECT_EQ(g.first<obj_ob_gen>()->whitecon == 1, c.whitens) << "counter " << tile->timer;
  EXPECT_EQ(g.traced("checker_touch").size(), c.whitens ? 1u : 0u);
}

// Both ends of the lit range, each with its neighbour outside: 9 and 10, then 19 and 20. The names
// become part of the test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, CheckerTouch,
                         ::testing::ValuesIn(std::vector<TouchCase>{
                             {"before_lit", 9, false},
                             {"first_lit_frame", 10, true},
                             {"last_lit_frame", 19, true},
                             {"fading", 20, false},
                         }),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(CheckerFloor, TheWhiteOutPutsThePartyAndItsTrailBackAndFreezesTheFloor) {
  HazardGame g;
  // The player starts at 900, well clear of the tile at 600, so the first step passes without a
  // touch and the gaps can be measured beforehand.
  g.startMade("room_field_checkers4", kFloor + "inst obj_mainchara 900 100\ninst obj_darkcontroller 0 0\n", 1600, 720,
              [] { partyOfThree(100, 100, 100); });
  g.step();
  auto* gen = g.first<obj_ob_gen>();
  auto* follower = g.game().world().find<obj_caterpillarchara>(caterpillarGlobals().cinstance[0]);
  ASSERT_NE(follower, nullptr);
  // Distances from the player are compared, not positions: if the player goes from 900 to 340, the
  // follower and its trail must shift by the same 560.
  const double followerGap = g.player()->x - follower->x, trailGap = g.player()->x - follower->remx[5];
  auto* tile = g.first<obj_ob_checkertile>();
  tile->timer = 10;
  tile->active = 1;
  // Brings the lit tile under the player, whose feet begin at (904, 152) when it stands at (900,
  // 100).
  tile->x = 900;
  tile->y = 140;
  g.step();
  ASSERT_EQ(gen->whitecon, 1);
  EXPECT_EQ(global().interact, 1);
  EXPECT_EQ(g.plays("snd_zap"), 1u);
  // Read after the step of the touch, so only the frames of the white-out itself are checked for
  // movement.
  const double frozenAt = tile->timer;
  // The frame of the touch and these 19 make the 20 of the whitening.
  g.step(19);
  EXPECT_EQ(gen->whitecon, 2) << "at whitetimer 20";
  EXPECT_EQ(g.player()->x, 340);
  EXPECT_EQ(g.player()->x - follower->x, followerGap);
  EXPECT_EQ(g.player()->x - follower->remx[5], trailGap);
  EXPECT_EQ(tile->timer, frozenAt) << "no tile moves during the white-out";
  // Clearing takes 20 frames too: after 19 of them the player is still held, and the next step
  // releases it.
  g.step(19);
  EXPECT_EQ(global().interact, 1);
  g.step();
  EXPECT_EQ(gen->whitecon, 0);
  EXPECT_EQ(global().interact, 0);
  EXPECT_EQ(g.player()->battlemode, 0);
  EXPECT_EQ(gen->battlealpha, 0) << "held off, so no darkness";
}

TEST(CheckerFloor, ATouchDuringATalkDoesNothing) {
  HazardGame g;
  g.startMade("room_field_checkers6", kFloor + kPlayerOnTile, 1600, 720);
  auto* tile = g.first<obj_ob_checkertile>();
  // Counter 12 is inside the lit range and the player stands on the tile, so only `interact` can
  // prevent the white-out. Were the floor running, three steps would bring the counter to 15.
  tile->timer = 12;
  tile->active = 1;
  global().interact = 1;
  g.step(3);
  EXPECT_EQ(g.first<obj_ob_gen>()->whitecon, 0);
  EXPECT_EQ(tile->timer, 12) << "waiting while `interact` is not 0";
}

TEST(CheckerFloor, ATileBornAt1442FlashesEveryEightyPxAndGoesAt482) {
  HazardGame g;
  g.startMade("room_field_checkers1", "inst obj_ob_gen 0 0\ninst obj_mainchara 100 500\n", 2000, 720);
  g.step();
  EXPECT_EQ(g.count<obj_ob_checkertile>(), 10) << "nine, and the first of the row";
  obj_ob_checkertile* born = nullptr;
  g.game().world().with<obj_ob_checkertile>([&](obj_ob_checkertile& t) {
    if (t.x == 1442) born = &t;
  });
  ASSERT_NE(born, nullptr);
  // The tile is destroyed during the loop, so it is looked up by id before each step; a pointer
  // kept from here would dangle.
  const engine::InstanceId id = born->id;
  std::vector<double> flashes;
  // The limit makes a tile that never goes away end in a failed comparison, not an endless loop.
  for (int i = 0; i < 1000 && g.game().world().find(id); ++i) {
    auto* t = g.game().world().find<obj_ob_checkertile>(id);
    if (t->timer == 10) flashes.push_back(t->x);
    g.step();
  }
  std::vector<double> expected;
  // Twelve flashes, from 1442 down to 562 in steps of 80; the next place, 482, is left of 500,
  // where the tile is removed instead.
  for (double x = 1442; x >= 562; x -= 80) expected.push_back(x);
  EXPECT_EQ(flashes, expected);
  EXPECT_EQ(g.traced("destroy", "obj_ob_checkertile").front()["x"].get<double>(), 482);
}

TEST(CheckerFloor, TheFirstRoomSpawnsOneMoreEvery40FramesRowByRow) {
  HazardGame g;
  g.startMade("room_field_checkers1", "inst obj_ob_gen 0 0\ninst obj_mainchara 100 500\n", 2000, 720);
  g.step();
  auto* gen = g.first<obj_ob_gen>();
  EXPECT_EQ(gen->con, 1);
  // With the first step this makes 40 frames, one short of the next spawn; the 41st step raises
  // `con` to 2.
  g.step(39);
  EXPECT_EQ(gen->con, 1);
  g.step();
  EXPECT_EQ(gen->con, 2);
  std::vector<double> ys;
  // The trace keeps the order of creation, so the last entry is the newest tile.
  for (const Json& j : g.traced("create", "obj_ob_checkertile")) ys.push_back(j["y"].get<double>());
  EXPECT_EQ(ys.back(), 280) << "k = 1";
}

// `cells` holds the places where the counter reads 10, in order, and ends with the first one again
// to show that the round closes.
struct CycleCase {
  const char* name;
  const char* room;
  double x, y;
  std::vector<std::pair<double, double>> cells;
};
void PrintTo(const CycleCase& c, std::ostream* out) { *out << c.name; }
class CheckerCycle : public ::testing::TestWithParam<CycleCase> {};

TEST_P(CheckerCycle, RoundItsDiagonal) {
  const CycleCase& c = GetParam();
  HazardGame g;
  // The player stands at (100, 500), away from every cell of the diagonal, so no touch can freeze
  // the tile midway.
  g.startMade(c.room,
              "inst obj_ob_gen 0 0\ninst obj_ob_checkertile " + std::to_string(c.x) + " " + std::to_string(c.y) +
                  "\ninst obj_mainchara 100 500\n",
              1600, 720);
  auto* t = g.first<obj_ob_checkertile>();
  std::vector<std::pair<double, double>> cells;
  // Stops once enough cells are seen. A tile that stalls runs into the 200 frames and leaves a
  // shorter list, which fails the comparison.
  for (int i = 0; i < 200 && cells.size() < c.cells.size(); ++i) {
    if (t->timer == 10) cells.emplace_back(t->x, t->y);
    g.step();
  }
  EXPECT_EQ(cells, c.cells);
}

// Each move goes 40 left and 40 down until the jump back to the start. In the second room the tile
// placed at x 700 is expected at 702 by its first flash; in the third it stays at 700.
INSTANTIATE_TEST_SUITE_P(
    Cases, CheckerCycle,
    ::testing::ValuesIn(std::vector<CycleCase>{
        {"second_room_three_cells", "room_field_checkers4", 700, 240, {{702, 240}, {662, 280}, {622, 320}, {702, 240}}},
        {"third_room_two_cells", "room_field_checkers6", 700, 240, {{700, 240}, {660, 280}, {700, 240}}},
    }),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace korvanith
