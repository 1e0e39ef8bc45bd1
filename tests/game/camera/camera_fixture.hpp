#pragma once
// A game whose dark-world room (640 x 480 view) is made in code from the
// test's lines, after `obj_time`. The view and the field effects are read
// frame by frame; the software renderer is there for screenshots.
#include <string>

#include "frame/state/game_state.hpp"
#include "tests/game/test_game.hpp"

namespace korvanith::camera_test {

class CameraGame : public gametest::TestGame {
 public:
  explicit CameraGame(bool software = false) : TestGame("camera") { make(software); }

  // Enters `room` (a name in the room order) made of `lines`, in the dark world.
  void start(const std::string& lines, int width = 1280, int height = 960, const std::string& room = "room_dark1") {
    global().darkzone = 1;
    setRoom(room, gametest::testRoomText(room, width, height, 640, 480, lines));
    enter(room);
  }

  engine::ViewSpec& view() { return game().room().view; }
};

}  // namespace korvanith::camera_test
