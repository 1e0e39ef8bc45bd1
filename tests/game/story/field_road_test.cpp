// The field's road from the maze to the checkers played whole, as a player
// plays it, in English and in Japanese: every scene of the way passes its
// `plot` in order, and the party is the story's at each change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/state/game_state.hpp"
#include "tests/game/story/playthrough/field_leg.hpp"
#include "tests/game/story/story_road_fixture.hpp"
#include "tests/game/trace/trace_lines.hpp"

namespace korvanith {
namespace {

using story_test::StoryGame;

class FieldRoad : public ::testing::TestWithParam<const char*> {};

TEST_P(FieldRoad, FromTheMazeToTheCheckers) {
  StoryGame g("room_field_maze", GetParam());
  global().plot = 35;
  global().char_[1] = 3;
  g.start();
  g.step(2);
  ASSERT_NO_FATAL_FAILURE(playthrough::fieldLeg(g));
  EXPECT_EQ(g.plots(), (std::vector<double>{35, 36, 37, 38, 39, 40, 42, 45, 50, 55, 60}));
  EXPECT_FALSE(g.logHas("is missing from lang_")) << "a text of the way is missing in this language";
  const auto pages = trace_test::traced(g.trace(), "page");
  EXPECT_GT(pages.size(), 100u) << "the way's texts were read";
  for (const trace_test::Json& page : pages)
    EXPECT_FALSE(page.value("text", "").empty()) << page.value("key", "") << " shows an empty page";
}

INSTANTIATE_TEST_SUITE_P(Languages, FieldRoad, ::testing::Values("en", "ja"), [](const auto& p) {
  return std::string(p.param) == "ja" ? std::string("Japanese") : std::string("English");
});

}  // namespace
}  // namespace korvanith
