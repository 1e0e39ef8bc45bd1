#pragma once
// What every leg of the chapter's run shares: the story fixture and its
// keys, and the two languages a leg's own test plays it in.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/story/story_road_fixture.hpp"

namespace korvanith::playthrough {

using story_test::kConfirm;
using story_test::kDown;
using story_test::kLeft;
using story_test::kRight;
using story_test::kUp;
using story_test::StoryGame;
inline constexpr int kMenuKey = 'C';  // opens the field menu

// The languages, printed as the tests' case names.
inline auto languages() { return ::testing::Values(std::string("en"), std::string("ja")); }
inline std::string languageName(const ::testing::TestParamInfo<std::string>& i) {
  return i.param == "ja" ? "Japanese" : "English";
}

}  // namespace korvanith::playthrough
