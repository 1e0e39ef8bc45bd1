#pragma once
// A whole game over the real room order in which the rooms a test names are
// replaced by small rooms made in code, each beginning with `obj_time` (it
// latches the buttons). The log is captured.
#include <string>

#include "frame/state/game_state.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "tests/game/test_game.hpp"

namespace korvanith::door_test {

class DoorGame : public gametest::TestGame {
 public:
  DoorGame() : TestGame("doors") { make(); }

  // Replaces the room `name` of the order by one made of `lines`.
  void room(const std::string& name, const std::string& lines, int width = 640, int height = 480) {
    setRoom(name, gametest::testRoomText(name, width, height, 320, 240, lines));
  }
  // A room to arrive in: every marker at its own place, then the player.
  void arrivalRoom(const std::string& name, int width = 640, int height = 480) { room(name, kArrivals, width, height); }

  void start(const std::string& name) { enter(name); }

  const std::string& roomName() { return game().roomName(); }
  obj_mainchara* player() { return game().world().first<obj_mainchara>(); }
  template <typename T>
  int count() {
    return game().world().count<T>();
  }
  int linesMentioning(const std::string& part) const { return logged(part); }

  // The markers of kArrivals stand at (20 + 20 i, 300) for the i-th of
  // A, B, C, D, E, F, w, X.
  static constexpr const char* kArrivals =
      "inst obj_markerA 40 300\ninst obj_markerB 60 300\ninst obj_markerC 80 300\ninst obj_markerD 100 300\n"
      "inst obj_markerE 120 300\ninst obj_markerF 140 300\ninst obj_markerw 160 300\ninst obj_markerX 180 300\n"
      "inst obj_mainchara 500 100\n";
};

// The x of a marker of kArrivals.
inline double arrivalX(const std::string& marker) {
  const std::string order[] = {"obj_markerA", "obj_markerB", "obj_markerC", "obj_markerD",
                               "obj_markerE", "obj_markerF", "obj_markerw", "obj_markerX"};
  for (int i = 0; i < 8; ++i)
    if (order[i] == marker) return 40 + 20 * i;
  return -1;
}

// A door under the player, where the room starts it: touched in the first frame.
inline std::string doorUnderPlayer(const std::string& door, double x = 100, double y = 100) {
  return "inst " + door + " " + std::to_string(x) + " " + std::to_string(y) + " xscale=2 yscale=2\ninst obj_mainchara " +
         std::to_string(x) + " " + std::to_string(y) + "\n";
}

}  // namespace korvanith::door_test
