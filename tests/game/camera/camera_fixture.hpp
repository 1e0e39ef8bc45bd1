#pragma once
// A game whose dark-world room (640 x 480 view) is made in code from the
// test's lines, after `obj_time`. The view and the field effects are read
// frame by frame; the software renderer is there for screenshots.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/boot.hpp"
#include "tests/game/test_session.hpp"
#include "engine/core/log.hpp"
#include "engine/game.hpp"
#include "engine/room/room_data.hpp"
#include "engine/runner/runner.hpp"
#include "frame/state/game_state.hpp"

namespace korvanith::camera_test {

class CameraGame {
 public:
  explicit CameraGame(bool software = false) {
    engine::RunOptions options;
    options.headless = true;
    options.dataDir = KORVANITH_DATA_DIR;
    options.saveDir = session_.dir().string();
    game_ = engine::makeGame(options, gameSetup(), software);
  }
  ~CameraGame() {
    game_.reset();
  }
  CameraGame(const CameraGame&) = delete;
  CameraGame& operator=(const CameraGame&) = delete;

  // Enters `room` (a name in the room order) made of `lines`, in the dark world.
  void start(const std::string& lines, int width = 1280, int height = 960, const std::string& room = "room_dark1") {
    global().darkzone = 1;
    const std::string text = "room " + room + "\nsize " + std::to_string(width) + " " + std::to_string(height) +
                             "\nview 0 0 640 480 port 0 0 640 480\ninst obj_time 0 0\n" + lines;
    std::vector<std::string> errors;
    engine::RoomData data = engine::parseRoom(text, "test.room", errors);
    for (const auto& e : errors) ADD_FAILURE() << e;
    game_->setRoomData(room, std::move(data));
    game_->start(game_->roomOrder().find(room));
  }

  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) game_->step();
  }
  engine::Game& game() { return *game_; }
  engine::ViewSpec& view() { return game_->room().view; }
  const std::filesystem::path& dir() const { return session_.dir(); }
  const std::vector<std::string>& log() const { return session_.log(); }

 private:
  TestSession session_{"camera"};
  std::unique_ptr<engine::Game> game_;
};

}  // namespace korvanith::camera_test
