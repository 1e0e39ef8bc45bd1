// The intro played whole by a player of the test's own: from the first-run
// notice through the vessel, the seven questions and the two names into the
// bedroom, with the answers, the vessel and the names left in the state.
#include <gtest/gtest.h>

#include "frame/state/flags.hpp"
#include "story/intro/intro_names.hpp"
#include "tests/game/story/intro_fixture.hpp"
#include "tests/game/trace/trace_lines.hpp"

namespace korvanith::intro_test {
namespace {

TEST(Intro, ANewGameGoesFromTheNoticeThroughTheIntroIntoTheBedroom) {
  IntroGame g;
  g.throughTheNotice();
  ASSERT_EQ(g.game().roomName(), "PLACE_CONTACT");
  Answers a;
  a.parts = {3, 2, 4};
  a.questions = {5, 1, 3, 4, 2, 1, 0};
  a.vessel = "GLIMMER";
  a.own = "KESTA";
  g.playUntilRoom(a, "room_davaroom");
  ASSERT_EQ(g.game().roomName(), "room_davaroom")
      << g.event() << " " << global().truename << " " << introGlobals().name;
  const GameState& s = global();
  EXPECT_EQ(s.plot, 0);
  EXPECT_EQ(s.flag[flags::kTextUnskippable], 0);
  EXPECT_EQ(s.flag[900], 3);
  EXPECT_EQ(s.flag[901], 2);
  EXPECT_EQ(s.flag[902], 4);
  EXPECT_EQ(s.flag[903], 5);
  EXPECT_EQ(s.flag[904], 1);
  EXPECT_EQ(s.flag[905], 3);
  EXPECT_EQ(s.flag[909], 1 - 4);
  EXPECT_EQ(s.flag[906], 2);
  EXPECT_EQ(s.flag[907], 1);
  EXPECT_EQ(s.flag[908], 0);
  EXPECT_EQ(s.flag[flags::kIntroInJapanese], 0);
  EXPECT_EQ(introGlobals().name, "GLIMMER");
  EXPECT_EQ(s.truename, "KESTA");
  EXPECT_EQ(s.othername[0], "GLIMMER");
}

}  // namespace
}  // namespace korvanith::intro_test
