// The dark way of the forest: its darkness triggers and the tree blocker.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/effects/effects_blocktree.hpp"
#include "overworld/puzzles/area5/obj_forest_area5_puzzle.hpp"
#include "overworld/walls.hpp"
#include "tests/game/puzzles/puzzle_fixture.hpp"

namespace korvanith::puzzle_test {
namespace {

using namespace area5;

// A horizontal trigger at (0, 100) watches y 300; a vertical one at (0, 600)
// watches x 200.
struct CrossCase {
  // The case's name both labels the failure and becomes the last part of the test's name, so it
  // must be unique and hold only letters, digits and underscores.
  const char* name;
  double placedY;
  double startState;
  std::vector<std::pair<double, double>> positions;  // the player's (x, y), one a touch
  // One entry for each position, in the same order: whether that touch counted as a crossing.
  std::vector<bool> counts;
  double endState;
};
void PrintTo(const CrossCase& c, std::ostream* out) { *out << c.name; }
class DarkWayTriggers : public ::testing::TestWithParam<CrossCase> {};

// Feeds the positions to one trigger in order, so each touch is judged against the side the
// previous one left in last_touched. From y 250 to 260 the side stays above 300 and nothing
// counts; from 260 to 320 it changes and counts once.
TEST_P(DarkWayTriggers, CountOncePerCrossing) {
  const CrossCase& c = GetParam();
  PuzzleGame g;
  g.make();
  global().darkzone = 1;
  g.setRoom("room_dark1", gametest::testRoomText("room_dark1", 640, 960, 640, 480,
                                                 "inst obj_forest_area5_puzzle 0 " + std::to_string(c.placedY) + "\n"));
  g.enter("room_dark1");
  auto* t = g.game().world().first<obj_forest_area5_puzzle>();
  ASSERT_NE(t, nullptr);
  // Set after the room is entered, so the case begins from its own state and not from whatever the
  // trigger had on creation.
  t->last_touched = c.startState;
  std::vector<bool> counts;
  for (const auto& [px, py] : c.positions) counts.push_back(t->crossTest(px, py));
  EXPECT_EQ(counts, c.counts);
  EXPECT_EQ(t->last_touched, c.endState);
}

// The disarmed cases differ by direction: a horizontal trigger counts on its first contact and so
// arms itself, while a vertical one stays kDisarmed even when x goes from 100 to 300. Starting at
// kArmed, the vertical one counts at x 100, ignores 150 on the same side, and counts again at 300.
std::vector<CrossCase> crossCases() {
  return {
      {"horizontal_disarmed_counts_on_contact", 100, kDisarmed, {{0, 250}}, {true}, kAbove},
      {"horizontal_once_per_crossing",
       100,
       kDisarmed,
       {{0, 250}, {0, 260}, {0, 320}, {0, 330}, {0, 280}},
       {true, false, true, false, true},
       kAbove},
      {"vertical_disarmed_never", 600, kDisarmed, {{100, 700}, {300, 700}}, {false, false}, kDisarmed},
      {"vertical_armed_by_another",
       600,
       kArmed,
       {{100, 700}, {150, 700}, {300, 700}},
       {true, false, true},
       area5::kRight},
  };
}

INSTANTIATE_TEST_SUITE_P(Cases, DarkWayTriggers, ::testing::ValuesIn(crossCases()),
                         [](const auto& p) { return std::string(p.param.name); });

// The room places three triggers, and their types in the order the world visits them are 0, 0 and
// 1. Changing the placement or the creation order breaks the comparison.
TEST(DarkWayTriggers, PlacedHighWatchesALinePlacedLowAnother) {
  PuzzleGame g;
  g.start("room_forest_area5");
  std::vector<double> types;
  g.game().world().with<obj_forest_area5_puzzle>([&](obj_forest_area5_puzzle& t) { types.push_back(t.type); });
  EXPECT_EQ(types, (std::vector<double>{0, 0, 1}));
  EXPECT_EQ(g.logged("obj_darkredoze_ow is not in this build"), 0) << "nothing asked of the redoze yet";
}

TEST(DarkWayTreeBlocker, StandsInTheWayUntilTheTreeIsDown) {
  auto wallAtBlocker = [](PuzzleGame& g) {
    bool found = false;
    // The blocker is told from the room's other dark walls by its exact position, so moving it in
    // the room data means changing this pair too.
    g.game().world().with<obj_soliddark>([&](obj_soliddark& w) { found = found || (w.x == 900 && w.y == 120); });
    return found;
  };
  {
    PuzzleGame g;
    g.start("room_forest_area5");
    EXPECT_TRUE(wallAtBlocker(g));
    EXPECT_TRUE(g.game().world().exists<obj_blocktree_bg>());
    auto* block = g.game().world().first<obj_tempblock_room>();
    ASSERT_NE(block, nullptr);
    // The block keeps the tree as an instance id, not a pointer, so it has to be looked up in the
    // world and can come back null.
    auto* tree = g.game().world().find(block->tree);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->x, 860);
    EXPECT_EQ(tree->y, 0);
  }
  {
    PuzzleGame g;
    // With the fallen-tree flag set in the starting state, neither the wall nor the tree's
    // background object may exist; the block above covers the same room with the flag unset.
    g.start("room_forest_area5", [](GameState& s) { s.flag[flags::kFallenTree] = 1; });
    EXPECT_FALSE(wallAtBlocker(g));
    EXPECT_FALSE(g.game().world().exists<obj_blocktree_bg>());
  }
}

}  // namespace
}  // namespace korvanith::puzzle_test
