#pragma once
// A whole game on the Android stand-in with its touch controls, and a finger.
#include <string>

#include "frame/touch/obj_mobilecontrols.hpp"
#include "tests/game/frame/frame_fixture.hpp"

namespace korvanith::touch_test {

class TouchGame : public frame_test::FrameGame {
 public:
  explicit TouchGame(const std::string& layoutFile = "") : FrameGame("android") {
    if (!layoutFile.empty()) writeFile("touchconfig.ini", layoutFile);
    runToFirstRoom();
  }
  obj_mobilecontrols& controls() { return *game().world().first<obj_mobilecontrols>(); }
  void touch(double x, double y, bool down, int finger = 0) { game().input()->setTouch(finger, x, y, down); }
  // Holds a finger on (x, y) for `frames` frames and lifts it in the next.
  void press(double x, double y, int frames) {
    touch(x, y, true);
    step(frames);
    touch(x, y, false);
    step();
  }
  void pressSettings(int frames) { press(10, 10, frames); }
};

}  // namespace korvanith::touch_test
