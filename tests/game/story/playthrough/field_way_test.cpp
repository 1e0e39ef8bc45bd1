// The way from the field's edge to its maze, alone from room_field_start as
// `--room room_field_start --set plot=33 --set char[1]=3` starts it, in
// English and in Japanese: the save and the continue from the file-select
// menu on the way, `plot` 34 and 35 passed in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "tests/game/story/playthrough/field_way.hpp"

namespace korvanith::playthrough {
namespace {

class FieldWayLeg : public ::testing::TestWithParam<std::string> {};

TEST_P(FieldWayLeg, FromTheFieldsEdgeThroughASaveAndTheGlowTilesToTheMaze) {
  StoryGame g("room_field_start", GetParam());
  global().plot = 33;
  global().char_ = {1, 3, 0};
  g.start();
  g.step(10);
  ASSERT_NO_FATAL_FAILURE(playTheWayToTheMaze(g));
  // 33 set for the start; the title starts the state anew (0) and the file
  // brings 33 back.
  EXPECT_EQ(g.plots(), (std::vector<double>{33, 0, 33, 34, 35}));
  // A chase enemy caught the party on the way, and was spared.
  EXPECT_GE(g.madeAt("obj_battlecontroller"), 0);
  EXPECT_GE(global().flag[flags::kLastBattleOutcome], 2);
}

INSTANTIATE_TEST_SUITE_P(Story, FieldWayLeg, languages(), languageName);

}  // namespace
}  // namespace korvanith::playthrough
