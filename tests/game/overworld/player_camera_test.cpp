// The view following the player in its end step, kept inside the room.
#include <gtest/gtest.h>

#include <utility>

#include "tests/game/overworld/player_fixture.hpp"

namespace korvanith {
namespace {

using namespace player_test;

TEST(PlayerCamera, CentresOnThePlayerInsideTheRoom) {
  struct Case {
    const char* name;
    double darkzone, plot;
    int roomW, roomH;
    double x, y, cutscene;
    std::pair<double, double> view;
  };
  // The dark-world player is 38 x 76: the view's corner is (x - 301, y - 202);
  // in the light world from plot 245 it is (x - 149, y - 103); before that
  // the end step leaves the view to the room.
  const Case cases[] = {
      {"dark, mid-room", 1, 0, 1280, 720, 600, 400, 0, {299, 198}},
      {"dark, top left corner", 1, 0, 1280, 720, 100, 100, 0, {0, 0}},
      {"dark, bottom right corner", 1, 0, 1280, 720, 1200, 700, 0, {640, 240}},
      {"dark, a room narrower than the view", 1, 0, 600, 480, 300, 300, 0, {-40, 0}},
      {"dark, a scene has the camera", 1, 0, 1280, 720, 600, 400, 1, {0, 0}},
      {"light, early: the room's own view, which these rooms do not move", 0, 0, 1000, 500, 500, 300, 0, {0, 0}},
      {"light, late in the story", 0, 245, 1000, 500, 500, 300, 0, {351, 197}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerGame g;
    global().darkzone = c.darkzone;
    global().plot = c.plot;
    g.start("inst obj_mainchara 0 0\n", c.roomW, c.roomH);
    g.player().x = c.x;
    g.player().y = c.y;
    g.player().cutscene = c.cutscene;
    g.step();
    const auto& view = g.game().room().view;
    EXPECT_EQ(std::make_pair(view.x, view.y), c.view);
  }
}

}  // namespace
}  // namespace korvanith
