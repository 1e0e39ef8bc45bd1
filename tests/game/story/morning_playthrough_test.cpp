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
#include "story/light/classroom/obj_classscene.hpp"
#include "story/light/school/obj_schoollobbycutscene.hpp"
#include "tests/game/content/route_walker.hpp"
#include "tests/game/story/story_pilot.hpp"

namespace korvanith {
namespace {

using scene_test::StoryGame;

class MorningPlaythrough : public ::testing::TestWithParam<std::string> {};

TEST_P(MorningPlaythrough, GoesFromTheBedroomToTheFirstDarkRoomAtPlotTen) {
  using namespace gametest::keys;
  StoryGame g("room_davaroom", GetParam(), [] { global().plot = 0; });
  route_test::RouteWalker doors(g.game());
  auto in = [&](const char* room) { return [&g, room] { return g.room() == room; }; };

  // The bedroom's morning, then out of the house to the car.
  ASSERT_TRUE(g.playUntil([] { return global().plot == 1 && global().interact == 0; }, 900));
  EXPECT_TRUE(g.fileExists("filech1_9"));
  for (const char* room : {"room_davahallway", "room_dorhouse", "room_town_davayard"})
    ASSERT_EQ(doors.walkTo(room, {}), "") << room;
  // The drive and the lobby's arrival lead into the classroom.
  ASSERT_TRUE(g.playUntil(in("room_rezoreclass"), 2500));
  ASSERT_TRUE(g.playUntil([] { return global().plot == 2 && global().interact == 0; }, 900));
  // The classmate in the front row, left: her question's second answer.
  ASSERT_TRUE(g.walkTo(240, 58, false));
  ASSERT_TRUE(g.walkTo(82, 58));
  ASSERT_TRUE(g.walkTo(82, 100));
  g.answer = 1;
  g.talkTowards(kLeft);
  ASSERT_TRUE(g.playUntil([] { return global().plot == 3 && global().interact == 0; }, 4000));
  g.answer = std::nan("");
  // Out through the door the lesson opened, round the desks behind the
  // teacher, who stands where she gave her last talk.
  ASSERT_TRUE(g.walkTo(120, 100));
  ASSERT_TRUE(g.walkTo(120, 218, false));
  ASSERT_TRUE(g.walkTo(244, 218));
  ASSERT_TRUE(g.walkTo(244, 58, false));
  g.walkTo(244, 10, false, 120);
  ASSERT_TRUE(g.playUntil(in("room_schoollobby"), 60));
  // Zared's talk, then after her up to the hallway.
  ASSERT_TRUE(g.playUntil(
      [&] {
        auto* lobby = g.game().world().first<obj_schoollobbycutscene>();
        return lobby && lobby->type == 3 && global().interact == 0;
      },
      4000));
  ASSERT_TRUE(g.walkTo(420, 202));
  ASSERT_TRUE(g.walkTo(420, 74, false));
  ASSERT_TRUE(g.playUntil(in("room_schooldoor"), 900));
  EXPECT_EQ(global().plot, 4);
  // The closet door, then the walk in after Zared.
  ASSERT_TRUE(g.playUntil(in("room_insidecloset"), 1500));
  EXPECT_EQ(global().plot, 5);
  ASSERT_TRUE(g.playUntil([] { return global().interact == 0; }, 600));
  for (double stop : {272.0, 452.0, 632.0}) {
    ASSERT_TRUE(g.walkTo(stop, 140, true, 400)) << stop;
    ASSERT_TRUE(g.playUntil([] { return global().interact == 1; }, 30)) << stop;
    if (stop < 600) {
      ASSERT_TRUE(g.playUntil([] { return global().interact == 0; }, 600)) << stop;
    }
  }
  ASSERT_TRUE(g.playUntil(in("room_dark1"), 2500));
  EXPECT_EQ(global().plot, 10);
  EXPECT_EQ(global().darkzone, 1);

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
