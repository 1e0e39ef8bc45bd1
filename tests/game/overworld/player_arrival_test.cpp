// Where the player stands when a room begins: on the marker of the entrance
// code after a room change, where the room put it otherwise, and frozen for
// the room's scene when a room change names no entrance.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "overworld/player/player_arrival.hpp"
#include "tests/game/overworld/player_fixture.hpp"

namespace korvanith {
namespace {

using namespace player_test;

// The player's own log lines (the rest of the game logs too).
std::vector<std::string> playerLines(const PlayerGame& g) {
  std::vector<std::string> out;
  for (const auto& line : g.log())
    if (line.rfind("obj_mainchara", 0) == 0) out.push_back(line);
  return out;
}

struct Marker {
  double entrance;
  const char* object;
};
const Marker kMarkers[] = {{1, "obj_markerA"},  {2, "obj_markerB"},  {4, "obj_markerC"},  {5, "obj_markerD"},
                           {6, "obj_markerE"},  {7, "obj_markerF"},  {18, "obj_markerr"}, {19, "obj_markers"},
                           {20, "obj_markert"}, {21, "obj_markeru"}, {22, "obj_markerv"}, {23, "obj_markerw"},
                           {24, "obj_markerX"}};

// Every marker once, each at its own place, a second markerA later on, and
// the player where the room puts it.
std::string roomWithEveryMarker(const std::string& leaveOut = "") {
  std::string lines;
  int i = 0;
  for (const Marker& m : kMarkers) {
    ++i;
    if (m.object != leaveOut) lines += "inst " + std::string(m.object) + " " + std::to_string(20 * i) + " " + std::to_string(10 * i) + "\n";
  }
  return lines + "inst obj_markerA 600 400\ninst obj_mainchara 300 200\n";
}

TEST(PlayerArrival, LandsOnTheFirstMarkerOfTheEntrance) {
  int i = 0;
  for (const Marker& m : kMarkers) {
    ++i;
    SCOPED_TRACE(m.object);
    PlayerGame g;
    global().interact = 3;
    global().entrance = m.entrance;
    g.start(roomWithEveryMarker());
    EXPECT_EQ(std::make_pair(g.player().x, g.player().y), std::make_pair(20.0 * i, 10.0 * i));
    EXPECT_DOUBLE_EQ(global().interact, 0);
    EXPECT_TRUE(playerLines(g).empty());
  }
}

TEST(PlayerArrival, WithoutAMarkerThePlayerStaysWhereTheRoomPutIt) {
  struct Case {
    const char* name;
    double interact, entrance;
    std::string leaveOut;
    double interactAfter;
    size_t logLines;
  };
  const Case cases[] = {
      {"a code without a marker kind", 3, 3, "", 0, 0},
      {"another code without one", 3, 8, "", 0, 0},
      {"no entrance: frozen for the room's scene", 3, 0, "", 3, 0},
      {"a loaded game", 0, 1, "", 0, 0},
      {"a scene holds the player", 1, 1, "", 1, 0},
      {"the room lacks the marker of its code", 3, 2, "obj_markerB", 0, 1},
      {"a code no door sets", 3, 25, "", 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerGame g;
    global().interact = c.interact;
    global().entrance = c.entrance;
    g.start(roomWithEveryMarker(c.leaveOut));
    EXPECT_EQ(std::make_pair(g.player().x, g.player().y), std::make_pair(300.0, 200.0));
    EXPECT_DOUBLE_EQ(global().interact, c.interactAfter);
    const auto lines = playerLines(g);
    ASSERT_EQ(lines.size(), c.logLines);
    if (!c.leaveOut.empty()) {
      EXPECT_NE(lines.front().find(c.leaveOut), std::string::npos) << lines.front();
    }
  }
}

}  // namespace
}  // namespace korvanith
