// A new game's light-world morning played through headless as a player
// plays it, in English and in Japanese: from Dava waking in his bedroom at
// plot 0 through the drive, the lobby, the lesson, Zared's talk and lead,
// the closet door and the closet, to the fall into the first dark room at
// plot 10. Dava walks with the arrow keys, every box is read as it comes,
// and the classmate's question gets its second answer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/state/game_state.hpp"
#include "tests/game/story/playthrough/morning.hpp"
#include "tests/game/trace/trace_lines.hpp"

namespace korvanith {
namespace {

class MorningPlaythrough : public ::testing::TestWithParam<std::string> {};

TEST_P(MorningPlaythrough, GoesFromTheBedroomToTheFirstDarkRoomAtPlotTen) {
  story_test::StoryGame g("room_davaroom", GetParam());
  global().plot = 0;
  g.start();
  ASSERT_NO_FATAL_FAILURE(playthrough::playTheMorning(g));
  EXPECT_EQ(g.plots(), (std::vector<double>{1, 2, 3, 4, 5, 10}));

  // Every scene of the morning played, and every page shown had its text.
  for (const char* scene : {"obj_davaroom", "obj_carcutscene", "obj_schoollobbycutscene", "obj_classscene",
                            "obj_darkdoor", "obj_insideclosetcutscene"})
    EXPECT_FALSE(g.steps(scene).empty()) << scene;
  for (const trace_test::Json& page : trace_test::traced(g.trace(), "page"))
    EXPECT_FALSE(page.value("text", "").empty()) << page.value("key", "");
}

INSTANTIATE_TEST_SUITE_P(Story, MorningPlaythrough, ::testing::Values(std::string("en"), std::string("ja")),
                         [](const ::testing::TestParamInfo<std::string>& i) {
                           return i.param == "ja" ? std::string("Japanese") : std::string("English");
                         });

}  // namespace
}  // namespace korvanith
