// A new game as a player starts one, in an empty save folder: the first-run
// notice, then the whole intro into Dava's bedroom, in English and in
// Japanese (the names typed in kana there).
#include <gtest/gtest.h>

#include <string>

#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "tests/game/story/playthrough/new_game.hpp"

namespace korvanith::playthrough {
namespace {

class NewGameLeg : public ::testing::TestWithParam<std::string> {};

TEST_P(NewGameLeg, FromTheFirstRunNoticeThroughTheIntroIntoTheBedroom) {
  StoryGame g(StoryGame::kNewGame, GetParam());
  ASSERT_NO_FATAL_FAILURE(playTheNewGameIntro(g, newGameAnswers(GetParam())));
  EXPECT_EQ(g.frameOf("DEVICE_CONTACT", 0) >= 0, true) << "the intro ran as a scene";
  EXPECT_EQ(global().flag[flags::kIntroInJapanese], GetParam() == "ja" ? 1 : 0);
  EXPECT_EQ(global().flag[900], 3);
  EXPECT_EQ(global().flag[903], 5);
  EXPECT_TRUE(g.plots().empty()) << "the intro raises no plot";
}

INSTANTIATE_TEST_SUITE_P(Story, NewGameLeg, languages(), languageName);

}  // namespace
}  // namespace korvanith::playthrough
