// The command menus' cursor rules on their own: the two-page lists, the
// ACT grid and the target lists.
#include <gtest/gtest.h>

#include "battle/menus/list_cursors.hpp"

namespace korvanith {
namespace {

// Cursor functions are called here as plain functions, with no battle running: each takes a
// position, a move and a predicate that says which entries exist, and returns the new position.
// The predicate built here offers entries 0 to n - 1 and refuses negative ones, so a move off
// either end finds nothing. A move that finds no entry leaves the cursor where it was in the lists
// and the grid, while the target list searches on past the gap.
EntryExists firstN(double n) {
  return [n](double k) { return k >= 0 && k < n; };
}

// Even entries form the left column and odd ones the right, so Down adds 2. From 5 of seven that
// would be 7, which is missing, and the cursor takes 6 instead.
TEST(ListCursor, StepsThroughTwoColumnsAndTwoPages) {
  const EntryExists seven = firstN(7), six = firstN(6);
  EXPECT_EQ(listCursorMove(5, MenuMove::Down, seven), 6) << "from 5 to the first of page two";
  EXPECT_EQ(listCursorMove(4, MenuMove::Down, six), 4) << "nothing below 4 of six";
  EXPECT_EQ(listCursorMove(4, MenuMove::Down, seven), 6);
  EXPECT_EQ(listCursorMove(10, MenuMove::Down, firstN(12)), 10);
  EXPECT_EQ(listCursorMove(0, MenuMove::Right, seven), 1);
  EXPECT_EQ(listCursorMove(6, MenuMove::Right, seven), 6) << "entry 7 is not there";
  EXPECT_EQ(listCursorMove(3, MenuMove::Right, seven), 2) << "back to the left column";
  EXPECT_EQ(listCursorMove(0, MenuMove::Left, seven), 1) << "left wraps to the right column";
  EXPECT_EQ(listCursorMove(1, MenuMove::Left, seven), 0);
  EXPECT_EQ(listCursorMove(0, MenuMove::Left, firstN(1)), 0) << "left needs entry 1";
  EXPECT_EQ(listCursorMove(1, MenuMove::Up, seven), 1);
  EXPECT_EQ(listCursorMove(6, MenuMove::Up, seven), 4);
  // The second argument limits the steps back: from 5 with three entries, 12 steps allow the way
  // to 2, but a single step ends at 4 even though 4 does not exist.
  EXPECT_EQ(cursorBackToEntry(5, 12, firstN(3)), 2);
  EXPECT_EQ(cursorBackToEntry(5, 1, firstN(3)), 4);
  EXPECT_EQ(cursorBackToEntry(3, 12, firstN(0)), 0) << "never below 0";
}

TEST(ActCursor, StaysOnOfferedActs) {
  const EntryExists three = firstN(3);
  EXPECT_EQ(actCursorMove(0, MenuMove::Right, three), 1);
  EXPECT_EQ(actCursorMove(2, MenuMove::Right, three), 2);
  // Left from the left column would go to entry 3, which is not offered.
  EXPECT_EQ(actCursorMove(2, MenuMove::Left, three), 2);
  EXPECT_EQ(actCursorMove(1, MenuMove::Left, three), 0);
  EXPECT_EQ(actCursorMove(0, MenuMove::Down, three), 2);
  EXPECT_EQ(actCursorMove(1, MenuMove::Down, three), 1);
  EXPECT_EQ(actCursorMove(4, MenuMove::Down, firstN(6)), 4);
  EXPECT_EQ(actCursorMove(3, MenuMove::Up, three), 1);
}

TEST(TargetCursor, LandsOnAnOfferedSlotAndPassesOverOne) {
  auto only = [](double slot) { return EntryExists([slot](double k) { return k == slot; }); };
  // With only enemy 2 left a cursor at 0 goes 0, 1, 0 and lands on 2.
  EXPECT_EQ(targetCursorFix(0, only(2)), 2);
  EXPECT_EQ(targetCursorFix(2, only(1)), 1);
  EXPECT_EQ(targetCursorFix(1, firstN(3)), 1);
  // A gap in the middle shows that the move skips missing slots and wraps at both ends.
  const EntryExists ends = [](double k) { return k == 0 || k == 2; };
  EXPECT_EQ(targetCursorMove(0, MenuMove::Down, ends), 2) << "passes over slot 1";
  EXPECT_EQ(targetCursorMove(2, MenuMove::Down, ends), 0);
  EXPECT_EQ(targetCursorMove(0, MenuMove::Up, ends), 2);
  EXPECT_EQ(targetCursorMove(0, MenuMove::Up, firstN(3)), 2);
  EXPECT_EQ(targetCursorMove(1, MenuMove::Down, only(1)), 1) << "one slot: the cursor stays";
}

}  // namespace
}  // namespace korvanith
