#pragma once
// A whole game as the executable makes it, over the real room order, with a
// fresh save area of its own and the log captured.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/boot.hpp"
#include "tests/game/test_session.hpp"
#include "engine/core/log.hpp"
#include "engine/game.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/platform.hpp"
#include "engine/runner/runner.hpp"

namespace korvanith::frame_test {

inline constexpr int kStartFrames = 400;  // far more than the support picture takes

class FrameGame {
 public:
  explicit FrameGame(const std::string& platform = "desktop", std::vector<std::string> parameters = {}) {
    options_.headless = true;
    options_.dataDir = KORVANITH_DATA_DIR;
    options_.saveDir = session_.dir().string();
    options_.platform = platform;
    options_.launchParameters = std::move(parameters);
  }
  ~FrameGame() {
    game_.reset();
  }

  // A file of the save area (the stand-ins' containers live there too).
  void writeFile(const std::string& name, const std::string& text) const {
    std::ofstream(session_.dir() / name, std::ios::binary) << text;
  }
  bool fileExists(const std::string& name) const { return std::filesystem::exists(session_.dir() / name); }
  std::string readFile(const std::string& name) const {
    std::ifstream in(session_.dir() / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // A run started in a named room (--room), as the executable starts one.
  // `beforeRoom` runs after the boot, before the room's instances are made.
  void startIn(const std::string& room, const std::function<void()>& beforeRoom = {}) {
    options_.room = room;
    make();
    if (beforeRoom) beforeRoom();
    game_->start(game_->roomOrder().find(room));
  }

  // Makes the game and runs its boot; the first room is not entered yet.
  engine::Game& make() {
    game_ = engine::makeGame(options_, gameSetup(), false);
    return *game_;
  }
  // Steps until the start-up leaves the first room; the frames it took.
  int runToFirstRoom() {
    if (!game_) make();
    int frames = 0;
    while (game_->roomIndex() <= 0 && frames < kStartFrames) {
      game_->step();
      ++frames;
    }
    return frames;
  }
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) game_->step();
  }
  void key(int code, bool down) { game_->input()->setKey(code, down); }

  engine::Game& game() { return *game_; }
  const std::vector<std::string>& log() const { return session_.log(); }

 private:
  TestSession session_{"frame"};
  engine::RunOptions options_;
  std::unique_ptr<engine::Game> game_;
};

}  // namespace korvanith::frame_test
