// The two suit locks of the room events, solved by their buttons in their
// rooms: the secret room's, solved anew at every visit, and the one before
// the trefoil, which flag 290 keeps open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/puzzles/suits/obj_suitspuzz.hpp"
#include "rooms/events/obj_event_room.hpp"
#include "save/save_file/save_file.hpp"
#include "tests/game/puzzles/puzzle_fixture.hpp"

namespace korvanith::puzzle_test {
namespace {

// The values double as positions: pressAll multiplies them by the 60 px spacing, so they must
// follow the order in which the buttons stand from left to right.
enum Button { kSpadeButton = 0, kDiamondButton = 1, kSwapButton = 2 };

struct LockRoomCase {
  const char* room;
  double buttonsX, buttonsY;  // the first button; the others 60 px apart
  double walkY;               // the feet's row below the buttons
  // A swap turns 1 into 3 and 2 into 4, and back again. The secret room's presses therefore build
  // 2, then 4, then 4 2, then 4 2 1, then 2 4 3 at the second swap, and last 2 4 3 1.
  std::vector<Button> presses;
  std::vector<double> row;
  // True where the opened lock sets its flag and the way is still open after a load; false where
  // the lock is shut again.
  bool remembered;
};
void PrintTo(const LockRoomCase& c, std::ostream* out) { *out << c.room; }

obj_event_room& events(PuzzleGame& g) {
  auto* e = g.game().world().first<obj_event_room>();
  EXPECT_NE(e, nullptr);
  return *e;
}
// The wall is looked up by its id at each call, so a null result means that it is gone and the way
// is open.
bool shut(PuzzleGame& g) { return g.game().world().find(events(g).wall) != nullptr; }

void pressAll(PuzzleGame& g, const LockRoomCase& c) {
  // Keeping the present x makes this a purely vertical walk. walkTo goes across first, so the feet
  // must be in the row below the buttons before the sideways walks start.
  ASSERT_TRUE(g.walkTo(g.feetX(), c.walkY));
  for (Button b : c.presses) {
    // For the swap button of the secret room this gives 1000 + 60 * 2 + 20 = 1140; walkTo accepts
    // a stop within 3 px of it.
    ASSERT_TRUE(g.walkTo(c.buttonsX + 60 * b + 20, c.walkY));
    // The sideways walk leaves the player facing left or right, so it must turn to the button
    // before confirming.
    g.face(kUp);
    g.confirm(3);
  }
}

class RoomSuitLocks : public ::testing::TestWithParam<LockRoomCase> {};

TEST_P(RoomSuitLocks, TheirButtonsOpenTheWay) {
  const LockRoomCase& c = GetParam();
  PuzzleGame g;
  g.start(c.room);
  EXPECT_TRUE(shut(g));
  pressAll(g, c);
  auto* lock = g.game().world().find<obj_suitspuzz>(events(g).lock);
  ASSERT_NE(lock, nullptr);
  for (std::size_t i = 0; i < c.row.size(); ++i) EXPECT_EQ(lock->suit[i], c.row[i]) << "slot " << i;
  EXPECT_EQ(lock->won, 1);
  EXPECT_FALSE(shut(g));
  // The wall is already gone here while the player is still held; 22 frames later the opening has
  // run out, with pcon at 3 and the player free.
  EXPECT_EQ(global().interact, 1);
  g.step(22);
  EXPECT_EQ(global().interact, 0);
  EXPECT_EQ(events(g).pcon, 3);
  EXPECT_EQ(global().flag[flags::kTrefoilLockOpen], c.remembered ? 1 : 0);

  // Saved, loaded and entered again: open only where flag 290 keeps it.
  global().filechoice = 0;
  scr_saveprocess(0);
  scr_load();
  // The load needs a few frames before the room and its events can be looked at.
  g.step(3);
  ASSERT_EQ(g.game().roomName(), c.room);
  EXPECT_EQ(shut(g), !c.remembered);
}

INSTANTIATE_TEST_SUITE_P(Rooms, RoomSuitLocks,
                         ::testing::Values(LockRoomCase{"room_field_secret1",
                                                        1000,
                                                        200,
                                                        270,
                                                        {kDiamondButton, kSwapButton, kDiamondButton, kSpadeButton,
                                                         kSwapButton, kSpadeButton},
                                                        {2, 4, 3, 1},
                                                        false},
                                           LockRoomCase{
                                               "room_forest_beforetrefoil",
                                               320,
                                               120,
                                               204,
                                               {kSpadeButton, kDiamondButton, kSwapButton, kSpadeButton, kSwapButton},
                                               {1, 2, 3},
                                               true}),
                         [](const auto& p) { return std::string(p.param.room); });

TEST(RoomSuitLocks, TheLockBeforeTheTrefoilStaysOpenWithItsFlag) {
  PuzzleGame g;
  // The flag is set before the room is entered, so the room's events find it when they start.
  g.start("room_forest_beforetrefoil", [](GameState& s) { s.flag[flags::kTrefoilLockOpen] = 1; });
  EXPECT_FALSE(shut(g));
  g.step(5);
  EXPECT_EQ(events(g).pcon, 0) << "an open lock plays no opening again";
  EXPECT_EQ(global().interact, 0);
}

}  // namespace
}  // namespace korvanith::puzzle_test
