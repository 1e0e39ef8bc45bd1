#pragma once
// A whole game over the real room order whose first room is replaced by a
// small room made in code: `obj_time` first (it latches the buttons), then
// the test's own lines. Keys are virtual-key codes, held across frames until
// released; the log is captured.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/boot.hpp"
#include "tests/game/test_session.hpp"
#include "engine/core/log.hpp"
#include "engine/game.hpp"
#include "engine/input/input.hpp"
#include "engine/room/room_data.hpp"
#include "engine/runner/runner.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/player/obj_mainchara.hpp"

namespace korvanith::player_test {

// The default bindings of the keyboard.
inline constexpr int kDown = 40, kRight = 39, kUp = 38, kLeft = 37;
inline constexpr int kConfirm = 'Z', kCancel = 'X', kMenu = 'C';

class PlayerGame {
 public:
  PlayerGame() {
    options_.headless = true;
    options_.dataDir = KORVANITH_DATA_DIR;
    options_.saveDir = session_.dir().string();
    game_ = engine::makeGame(options_, gameSetup(), false);
  }
  ~PlayerGame() {
    game_.reset();
  }

  // Enters a room of the given size made of `lines`. Dark-world rooms show
  // 640 x 480, light-world ones 320 x 240; set `darkzone` before this.
  void start(const std::string& lines, int width = 640, int height = 480) {
    const bool dark = global().darkzone > 0.5;
    const std::string name = dark ? "room_dark1" : "room_davaroom";
    std::string text = "room " + name + "\nsize " + std::to_string(width) + " " + std::to_string(height) +
                       "\nview 0 0 " + (dark ? "640 480" : "320 240") + " port 0 0 640 480\ninst obj_time 0 0\n" +
                       lines;
    std::vector<std::string> errors;
    engine::RoomData data = engine::parseRoom(text, "test.room", errors);
    for (const auto& e : errors) ADD_FAILURE() << e;
    game_->setRoomData(name, std::move(data));
    game_->start(game_->roomOrder().find(name));
  }

  void hold(int key, bool down = true) { game_->input()->setKey(key, down); }
  void release(int key) { hold(key, false); }
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) game_->step();
  }
  // Down for one frame.
  void press(int key) {
    hold(key);
    step();
    release(key);
  }

  obj_mainchara& player() {
    auto* p = game_->world().first<obj_mainchara>();
    EXPECT_NE(p, nullptr);
    return *p;
  }
  engine::Game& game() { return *game_; }
  const std::vector<std::string>& log() const { return session_.log(); }

 private:
  TestSession session_{"player"};
  engine::RunOptions options_;
  std::unique_ptr<engine::Game> game_;
};

}  // namespace korvanith::player_test
