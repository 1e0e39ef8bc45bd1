// The suit-code lock: the row's rules, its buttons in a room, the answers of
// the prison's question, and values out of range.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogue/scr_text.hpp"
#include "engine/game.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/puzzles/suits/obj_suitspuzz.hpp"
#include "tests/game/puzzles/puzzle_fixture.hpp"
#include "tests/game/test_session.hpp"

namespace korvanith::puzzle_test {
namespace {

using namespace suits;

// One-letter names keep the rows of the case table short enough to read as a sequence of presses.
enum Op { S = kEnterSpade, D = kEnterDiamond, W = kSwap, C = kClear };

struct RowCase {
  const char* name;
  double slots;
  // Written over the first slots of the new row's answer. An empty list leaves the answer as the
  // row was made, and the new_lock cases show that four filled slots do not open such a lock.
  std::vector<double> answer;
  std::vector<Op> ops;
  std::vector<double> entries;  // the row afterwards
  bool solved;
  // How often the row was emptied, by clear() or by an entry into a full row, and how often it was
  // swapped.
  double resets, swaps;
};
void PrintTo(const RowCase& c, std::ostream* out) { *out << c.name; }

class SuitRows : public ::testing::TestWithParam<RowCase> {};

TEST_P(SuitRows, FollowTheLocksRules) {
  const RowCase& c = GetParam();
  SuitRow row;
  row.max_suit = c.slots;
  for (std::size_t i = 0; i < c.answer.size(); ++i) row.sol[i] = c.answer[i];
  for (Op op : c.ops) {
    // An entry into a full row empties it and is itself lost: four spades in three slots end as 0
    // 0 0 with one reset, not as a single spade.
    if (op == S) row.enter(kSpade);
    if (op == D) row.enter(kDiamond);
    // A swap counts even when the row is empty. In answer_123 the row 1 2 becomes 3 4, is cleared,
    // is filled again as 1 2 2 and ends as 3 4 4, with two swaps and one reset.
    if (op == W) row.swapSuits();
    if (op == C) row.clear();
  }
  // Just the listed slots are compared, so three-slot cases say nothing about the fourth.
  for (std::size_t i = 0; i < c.entries.size(); ++i) EXPECT_EQ(row.suit[i], c.entries[i]) << "slot " << i;
  EXPECT_EQ(row.solved(), c.solved);
  EXPECT_EQ(row.reset, c.resets);
  EXPECT_EQ(row.swap, c.swaps);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SuitRows,
    ::testing::Values(RowCase{"new_lock_never_opens", 4, {}, {S, S, S, S}, {1, 1, 1, 1}, false, 0, 0},
                      RowCase{"new_lock_swapped_never_opens", 4, {}, {S, D, S, D, W}, {3, 4, 3, 4}, false, 0, 1},
                      RowCase{"answer_343_by_one_swap", 3, {3, 4, 3}, {S, D, S, W}, {3, 4, 3}, true, 0, 1},
                      RowCase{"spade_into_full_row_clears", 3, {1, 2, 3}, {S, S, S, S}, {0, 0, 0}, false, 1, 0},
                      RowCase{"swap_of_empty_row", 3, {1, 2, 3}, {W}, {0, 0, 0}, false, 0, 1},
                      RowCase{"swap_twice_restores", 3, {1, 2, 1}, {S, D, S, W, W}, {1, 2, 1}, true, 0, 2},
                      RowCase{"answer_2431", 4, {2, 4, 3, 1}, {D, W, D, S, W, S}, {2, 4, 3, 1}, true, 0, 2},
                      RowCase{
                          "answer_2431_wrong_order", 4, {2, 4, 3, 1}, {D, D, S, W, W, S}, {2, 2, 1, 1}, false, 0, 2},
                      RowCase{"answer_123", 3, {1, 2, 3}, {S, D, W, C, S, D, D, W}, {3, 4, 4}, false, 1, 2},
                      RowCase{"answer_341_prison", 3, {3, 4, 1}, {S, D, W, S}, {3, 4, 1}, true, 0, 1},
                      RowCase{"partly_filled_row_is_not_open", 3, {1, 2, 1}, {S, D}, {1, 2, 0}, false, 0, 0},
                      RowCase{"clear_counts", 3, {1, 2, 1}, {S, C, C}, {0, 0, 0}, false, 2, 0}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(SuitRowSettle, ValuesOutOfRangeComeBackWithALogLine) {
  TestSession session("suits");
  SuitRow row;
  row.max_suit = 9;
  // 7 and -1 lie outside 0 to 4, and 2.5 is not a whole suit, so the three become 0, while the 4
  // at the upper edge is kept.
  row.suit = {7, -1, 2.5, 4};
  row.cur_s = 12;
  row.settle("lock");
  EXPECT_EQ(row.max_suit, 4);
  EXPECT_EQ(row.suit, (std::array<double, 4>{0, 0, 0, 4}));
  EXPECT_EQ(row.cur_s, 4);
  // One line for max_suit, three for the bad entries and one for cur_s.
  EXPECT_EQ(session.logged("out of range"), 5);
  session.clearLog();
  row.settle("lock");
  EXPECT_EQ(session.logged("out of range"), 0) << "a settled row says nothing";
  // The lower bound: a lock has at least one slot, so 0 is raised to 1.
  row.max_suit = 0;
  row.settle("lock");
  EXPECT_EQ(row.max_suit, 1);
}

// A room with a three-slot lock (answer 3, 4, 3) and its three buttons on
// the top wall; the player stands below the first.
std::string lockRoom() {
  // The player's x of 200 puts its feet at 200 + 19 = 219, already within walkTo's 3 px of 220,
  // the first button's target. The buttons are listed in the order of their roles.
  return "inst obj_suitspuzz 200 40\n"
         "inst obj_suitspuzz_button 200 120\n"
         "inst obj_suitspuzz_button 260 120\n"
         "inst obj_suitspuzz_button 320 120\n"
         "inst obj_mainchara 200 120\n";
}

class LockRoom : public ::testing::Test {
 protected:
  void SetUp() override {
    g.make();
    // Set before the room is entered; the fixture's feet offsets hold for the player at dark-world
    // size.
    global().darkzone = 1;
    g.setRoom("room_dark1", gametest::testRoomText("room_dark1", 640, 480, 640, 480, lockRoom()));
    g.enter("room_dark1");
    lock = g.game().world().first<obj_suitspuzz>();
    ASSERT_NE(lock, nullptr);
    // The answer is given before the first frame runs. With three slots the 5 in the fourth is not
    // compared: the tests below win with a 0 there.
    lock->max_suit = 3;
    lock->sol = {3, 4, 3, 5};
    g.step();
  }
  // Presses the button at `x` (200 spade, 260 diamond, 320 swap).
  void press(double x) {
    // The target row is the one the feet are in, so the walk goes sideways only and stays below
    // the buttons.
    ASSERT_TRUE(g.walkTo(x + 20, g.feetY()));
    g.face(kUp);
    g.confirm(3);
  }
  PuzzleGame g;
  // Belongs to the game's world, not to the fixture, and is good only while the room's lock
  // exists.
  obj_suitspuzz* lock = nullptr;
};

TEST_F(LockRoom, TheButtonsEnterSuitsInTheirCreationOrder) {
  std::vector<double> roles;
  g.game().world().with<obj_suitspuzz_button>([&](obj_suitspuzz_button& b) { roles.push_back(b.role); });
  EXPECT_EQ(roles, (std::vector<double>{0, 1, 2}));
  press(200);
  press(260);
  press(200);
  EXPECT_EQ(lock->suit, (std::array<double, 4>{1, 2, 1, 0}));
  EXPECT_EQ(lock->won, 0);
  // The swap turns the full row 1 2 1 into the answer 3 4 3, so the lock opens without another
  // entry.
  press(320);
  EXPECT_EQ(lock->won, 1);
  // An open lock ignores its buttons, which still click.
  press(200);
  EXPECT_EQ(lock->suit, (std::array<double, 4>{3, 4, 3, 0}));
  EXPECT_EQ(lock->reset, 0);
  EXPECT_EQ(lock->won, 1);
}

TEST_F(LockRoom, APressShowsTheButtonDownForTwoFrames) {
  ASSERT_TRUE(g.walkTo(220, g.feetY()));
  g.face(kUp);
  // The key is worked by hand because confirm() runs further frames after the release, and by then
  // the button would be up again.
  g.key(kConfirm, true);
  g.step();
  g.key(kConfirm, false);
  auto* spade = g.game().world().first<obj_suitspuzz_button>();
  EXPECT_EQ(spade->image_index, 1);
  EXPECT_GE(g.player().onebuffer, 2);
  g.step(2);
  EXPECT_EQ(spade->image_index, 0);
}

TEST_F(LockRoom, ThePrisonQuestionsAnswersEnterSuitsToo) {
  // Choice 0 enters a spade, 1 a diamond and 2 swaps, so the row goes 1, 1 2, 1 2 1 and then 3 4
  // 3. No button is touched.
  for (double answer : {0.0, 1.0, 0.0, 2.0}) {
    global().choice = answer;
    scr_text(291);
  }
  g.step();
  EXPECT_EQ(lock->suit, (std::array<double, 4>{3, 4, 3, 0}));
  EXPECT_EQ(lock->won, 1);
}

TEST_F(LockRoom, AnEntryAScenePutOutOfRangeIsClearedOnce) {
  // 9 is above the highest suit, 4, so the next frame sets that slot to 0 and leaves the valid 1
  // beside it alone.
  lock->suit = {1, 9, 0, 0};
  g.step();
  EXPECT_EQ(lock->suit, (std::array<double, 4>{1, 0, 0, 0}));
  EXPECT_EQ(g.logged("suit[1] 9.000000 is out of range"), 1);
}

}  // namespace
}  // namespace korvanith::puzzle_test
