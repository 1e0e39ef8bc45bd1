// The forest leg alone, from the end of the field, in English and in
// Japanese: `plot` passes its checkpoints in order and the party changes
// where the story changes it.
#include <gtest/gtest.h>

#include "tests/case_names.hpp"
#include "tests/game/rooms/between_scenes.hpp"
#include "tests/game/story/playthrough/forest_leg.hpp"

namespace korvanith {
namespace {

struct Language {
  const char* name;
  const char* code;
};
void PrintTo(const Language& l, std::ostream* os) { *os << l.name; }

class ForestLeg : public ::testing::TestWithParam<Language> {};

TEST_P(ForestLeg, FromTheFieldsEndToTheCardCastle) {
  story_test::StoryGame g("room_field_checkersboss", GetParam().code);
  room_test::storyPastTheRoomsScene("room_field_checkersboss");
  global().char_ = {playthrough::kDava, playthrough::kZiriru, 0};
  g.start();
  ASSERT_NO_FATAL_FAILURE(playthrough::playTheForest(g));
  EXPECT_EQ(g.plots(), (std::vector<double>{60, 70, 71, 72, 75, 80, 85, 90, 100, 120, 130}));
}

INSTANTIATE_TEST_SUITE_P(Languages, ForestLeg, ::testing::Values(Language{"English", "en"}, Language{"Japanese", "ja"}),
                         test_names::byName);

}  // namespace
}  // namespace korvanith
