// What the player object keeps of the party: each slot's defence with its
// equipment as a room begins, and the menu page it opens on.
#include <gtest/gtest.h>

#include "frame/state/game_state.hpp"
#include "tests/game/overworld/player_fixture.hpp"

namespace korvanith {
namespace {

using player_test::PlayerGame;

TEST(PlayerParty, EachSlotsDefenceCountsItsHerosThreePieces) {
  PlayerGame g;
  GameState& s = global();
  s.char_ = {1, 3, 0};
  s.df = {2, 2, 2, 3};
  s.itemdf[1] = {0, 2, 1, 5};  // piece 3 is never counted
  s.itemdf[3] = {1, 0, 0, 0};
  s.menuno = -1;
  g.start("inst obj_mainchara 100 100\n");
  EXPECT_EQ(s.battledf[0], 5);
  EXPECT_EQ(s.battledf[1], 4);
  EXPECT_EQ(s.battledf[2], 2);  // hero 0: its own defence
  EXPECT_EQ(s.menuno, 0);
}

TEST(PlayerParty, OpeningTheMenuStartsOnItsTopRow) {
  PlayerGame g;
  global().darkzone = 1;
  g.start("inst obj_mainchara 100 100\ninst obj_darkcontroller 0 0\n");
  g.step(3);
  global().menuno = -1;
  g.press(player_test::kMenu);
  EXPECT_EQ(global().interact, 5);
  EXPECT_EQ(global().menuno, 0);
}

}  // namespace
}  // namespace korvanith
