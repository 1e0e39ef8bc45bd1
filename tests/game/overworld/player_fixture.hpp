#pragma once
// A whole game over the real room order whose first room is replaced by a
// small room made in code: `obj_time` first (it latches the buttons), then
// the test's own lines. Keys are virtual-key codes, held across frames until
// released; the log is captured.
#include <string>

#include "frame/state/game_state.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "tests/game/test_game.hpp"

namespace korvanith::player_test {

using namespace gametest::keys;

class PlayerGame : public gametest::TestGame {
 public:
  PlayerGame() : TestGame("player") { make(); }

  // Enters a room of the given size made of `lines`. Dark-world rooms show
  // 640 x 480, light-world ones 320 x 240; set `darkzone` before this.
  void start(const std::string& lines, int width = 640, int height = 480) {
    const bool dark = global().darkzone > 0.5;
    const std::string name = dark ? "room_dark1" : "room_davaroom";
    setRoom(name, gametest::testRoomText(name, width, height, dark ? 640 : 320, dark ? 480 : 240, lines));
    enter(name);
  }

  obj_mainchara& player() {
    auto* p = game().world().first<obj_mainchara>();
    EXPECT_NE(p, nullptr);
    return *p;
  }
};

}  // namespace korvanith::player_test
