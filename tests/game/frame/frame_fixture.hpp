#pragma once
// A whole game as the executable makes it, over the real room order, with a
// fresh save area of its own and the log captured.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/game/test_game.hpp"

namespace korvanith::frame_test {

inline constexpr int kStartFrames = 400;  // far more than the support picture takes

class FrameGame : public gametest::TestGame {
 public:
  explicit FrameGame(const std::string& platform = "desktop", std::vector<std::string> parameters = {})
      : TestGame("frame") {
    options().platform = platform;
    options().launchParameters = std::move(parameters);
  }

  // Steps until the start-up leaves the first room; the frames it took.
  int runToFirstRoom() {
    if (!made()) make();
    int frames = 0;
    while (game().roomIndex() <= 0 && frames < kStartFrames) {
      game().step();
      ++frames;
    }
    return frames;
  }
  void key(int code, bool down) { hold(code, down); }

  // A run started in a named room (--room), as the executable starts one;
  // `beforeRoom` runs after the boot, before the room's instances are made.
  void startIn(const std::string& room, const std::function<void()>& beforeRoom = {}) {
    options().room = room;
    make();
    if (beforeRoom) beforeRoom();
    enter(room);
  }
};

}  // namespace korvanith::frame_test
