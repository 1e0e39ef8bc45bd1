// The night scene played alone: its beats at their frames to the logo on
// the 2,213th frame, the crawl and both walks ending exactly on their
// places, and the caged soul answering only presses, only after the throw,
// never more than 4 px from its rest place.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "frame/state/game_state.hpp"
#include "story/light/night/obj_ddava_event.hpp"
#include "tests/game/story/played_scene.hpp"
#include "tests/game/story/story_pilot.hpp"

namespace korvanith {
namespace {

using namespace trace_test;
using scene_test::StoryGame;
using Steps = std::vector<std::pair<double, int>>;

TEST(NightScene, PlaysAloneToTheLogoAtItsFrames) {
  TestSession session("night-scene");
  const scene_test::PlayedScene played =
      scene_test::playFromCommandLine(session, "room_myroom_dark", {"plot=251"}, "", 2214);
  const Steps steps = played.steps("obj_ddava_event");
  for (const auto& [con, frame] : Steps{{12, 322},
                                        {24, 624},
                                        {34, 1154},
                                        {40, 1384},
                                        {53, 1523},
                                        {55, 1563},
                                        {61, 1752},
                                        {65, 2067},
                                        {69, 2152},
                                        {71, 2212}})
    EXPECT_EQ(scene_test::enteredAt(steps, con), frame) << con;
  int crawlSteps = 0;
  for (const auto& s : steps) crawlSteps += s.first == 24;
  EXPECT_EQ(crawlSteps, 8);
  std::vector<std::string> rooms;
  for (const Json& j : traced(played.trace, "room")) rooms.push_back(j["to"].get<std::string>());
  EXPECT_EQ(rooms, (std::vector<std::string>{"room_myroom_dark", "PLACE_LOGO"}));
  EXPECT_EQ(played.global("plot"), 251);
  // The throw lands once, on the frame its picture shows frame 5.
  int clanks = 0;
  for (const Json& j : traced(played.trace, "sound"))
    clanks += j.value("name", "") == "snd_clank" && j.value("action", "") == "play";
  EXPECT_EQ(clanks, 1);
}

TEST(NightScene, WalksEndExactlyOnTheirPlacesAndTheCagedSoulAnswersOnlyPresses) {
  using namespace gametest::keys;
  StoryGame g("room_myroom_dark", "en", [] { global().plot = 251; });
  auto* dava = g.game().world().first<obj_ddava_event>();
  ASSERT_NE(dava, nullptr);
  auto until = [&](double con) { return g.playUntil([&] { return dava->con == con; }, 2300); };
  ASSERT_TRUE(until(27));
  EXPECT_NEAR(dava->x, 153, 1e-9);
  EXPECT_NEAR(dava->y, 125, 1e-9);
  // Before the throw the keys do nothing.
  ASSERT_TRUE(until(54));
  EXPECT_NEAR(dava->x, 188, 1e-9);
  EXPECT_NEAR(dava->y, 156, 1e-9);
  g.press(kLeft);
  g.press(kDown);
  EXPECT_EQ(dava->heartx, 0);
  EXPECT_EQ(dava->hearty, 0);
  ASSERT_TRUE(until(56));
  for (int i = 0; i < 6; ++i) {
    g.press(kLeft);
    g.step();
  }
  EXPECT_EQ(dava->heartx, -4);
  g.hold(kDown);
  g.step(10);
  g.release(kDown);
  EXPECT_EQ(dava->hearty, 1);
  ASSERT_TRUE(until(60));
  EXPECT_NEAR(dava->x, 158, 1e-9);
  EXPECT_NEAR(dava->y, 125, 1e-9);
}

}  // namespace
}  // namespace korvanith
