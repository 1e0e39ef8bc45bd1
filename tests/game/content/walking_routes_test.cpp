// Two routes walked through the real rooms with the arrow keys, as a player
// walks them: from Dava's bedroom through the town to the school, and from
// the first room of the dark world to the castle. Each leg finds the door of
// its room that leads to the next room of the route (by the door's own table,
// with the story state of the run), walks to the front of it and through it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/boot.hpp"
#include "engine/game.hpp"
#include "engine/input/input.hpp"
#include "engine/input/key_codes.hpp"
#include "engine/room/room_data.hpp"
#include "engine/runner/runner.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/doors/door_targets.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "tests/game/content/route_walker.hpp"
#include "tests/game/test_session.hpp"
#include "tests/support/source_dir.hpp"

namespace korvanith {
namespace {

using route_test::Point;
using route_test::RouteWalker;

// A game of its own, started in `room` with the story state given first, so
// that a scene of that room which the state has left behind does not start.
class RouteGame {
 public:
  RouteGame(const std::string& room, const std::function<void(GameState&)>& storyState) {
    engine::RunOptions options;
    options.headless = true;
    options.dataDir = KORVANITH_DATA_DIR;
    options.saveDir = session_.dir().string();
    options.room = room;
    game_ = engine::makeGame(options, gameSetup(), false);
    storyState(global());
    game_->start(game_->roomOrder().find(room));
  }
  engine::Game& game() { return *game_; }

 private:
  TestSession session_{"routes"};
  std::unique_ptr<engine::Game> game_;
};

// One room of a route: its name and, where the straight way to its door is
// blocked, the points (of the player's feet) to pass on the way.
struct Leg {
  std::string room;
  std::vector<Point> via;
  bool carried = false;  // the room's own scene takes the player on to the next room
};

struct Route {
  std::string name;
  std::vector<Leg> legs;                       // the first is where the walk starts
  std::function<void(GameState&)> storyState;  // set before the first room is entered again
};

void PrintTo(const Route& route, std::ostream* os) { *os << route.name; }

class WalkingRoute : public ::testing::TestWithParam<Route> {};

TEST_P(WalkingRoute, PassesItsRoomsInOrder) {
  const Route& route = GetParam();
  RouteGame made(route.legs.front().room, route.storyState);
  RouteWalker walker(made.game());
  ASSERT_EQ(walker.game().roomName(), route.legs.front().room);
  route.storyState(global());
  walker.reenter();

  std::vector<std::string> passed{walker.game().roomName()};
  for (size_t i = 1; i < route.legs.size(); ++i) {
    const Leg& from = route.legs[i - 1];
    const std::string why =
        from.carried ? walker.rideTo(route.legs[i].room) : walker.walkTo(route.legs[i].room, from.via);
    ASSERT_EQ(why, "") << "on the way from " << route.legs[i - 1].room;
    passed.push_back(walker.game().roomName());
    ASSERT_EQ(passed.back(), route.legs[i].room);
  }
  std::vector<std::string> expected;
  for (const Leg& leg : route.legs) expected.push_back(leg.room);
  EXPECT_EQ(passed, expected);
}

std::vector<Route> routes() {
  return {
      // The evening town, when Dava may walk where she likes.
      {"HomeThroughTheTownToTheSchool",
       {{"room_davaroom", {}},
        {"room_davahallway", {}},
        {"room_dorhouse", {}},
        {"room_town_davayard", {}},
        {"room_town_north", {}},
        {"room_town_mid", {}},
        {"room_town_south", {}},
        {"room_town_church", {}},
        {"room_town_school", {}},
        {"room_schoollobby", {}}},
       [](GameState& g) { g.plot = 251; }},
      // The cliffs with their scenes past and the eye puzzle solved; the
      // passage of the eye chamber is at y 320 to 400.
      {"DarkWorldToTheCastle",
       {{"room_dark1", {}},
        {"room_dark1a", {}},
        {"room_dark2", {}},
        {"room_dark3", {}},
        {"room_dark7", {}},
        {"room_dark_eyepuzzle", {{900, 360}, {1120, 360}}},
        {"room_dark_wobbles", {}},
        {"room_dark_chase1", {}},
        {"room_dark_chase2", {}, true},  // the great slide
        {"room_castle_outskirts", {}},
        {"room_castle_town", {}},
        {"room_castle_front", {}}},
       [](GameState& g) {
         g.plot = 33;
         g.flag[flags::kDarkEyesOpen] = 1;
       }},
  };
}

INSTANTIATE_TEST_SUITE_P(Rooms, WalkingRoute, ::testing::ValuesIn(routes()),
                         [](const ::testing::TestParamInfo<Route>& p) { return p.param.name; });

}  // namespace
}  // namespace korvanith
