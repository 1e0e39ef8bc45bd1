#pragma once
// A headless game for the audio tests, on a chosen platform, with a temporary
// save area, a few test sounds and the log captured. The audio model is read
// straight from the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/boot.hpp"
#include "engine/audio/audio.hpp"
#include "engine/core/log.hpp"
#include "engine/game.hpp"
#include "engine/room/room_data.hpp"
#include "engine/runner/runner.hpp"
#include "frame/state/game_state.hpp"

namespace korvanith::audio_test {

class AudioGame : public ::testing::Test {
 protected:
  void SetUp() override { boot("desktop"); }

  void TearDown() override {
    game_.reset();
    engine::setLogCapture(nullptr);
    engine::setLogQuiet(false);
    engine::resetLogOnce();
    std::error_code ec;
    std::filesystem::remove_all(saveDir_, ec);
  }

  // A fresh game (and game state) on `platform`, in its first room.
  void boot(const std::string& platform) {
    game_.reset();
    engine::resetLogOnce();
    engine::setLogCapture(&log_);
    engine::setLogQuiet(true);
    if (saveDir_.empty()) {
      std::random_device rd;
      saveDir_ = std::filesystem::temp_directory_path() /
                 ("korvanith-audio-" + std::to_string(rd()) + std::to_string(rd()));
      std::filesystem::create_directories(saveDir_);
    }
    engine::RunOptions options;
    options.headless = true;
    options.platform = platform;
    options.saveDir = saveDir_.string();
    options.dataDir = KORVANITH_DATA_DIR;
    game_ = engine::makeGame(options, gameSetup(), false);
    resetGameState();
    global().flag[16] = 0.85;
    audio().bank().loadText(R"({"sounds": {
        "snd_a":    {"length": 10.0},
        "snd_b":    {"length": 10.0},
        "snd_short": {"length": 0.1}}})",
                            "");
    audio().loadGroup(1);
    // Empty first rooms keep the start-up chain, and whatever it plays, out
    // of the voices these tests count.
    for (int index : {0, 1}) {
      engine::RoomData empty;
      empty.name = game_->roomOrder().entry(index).name;
      game_->setRoomData(empty.name, empty);
    }
    game_->start();
    log_.clear();
  }

  engine::Game& game() { return *game_; }
  engine::Audio& audio() { return *game_->audio(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) game_->step();
  }
  int linesMentioning(const std::string& part) const {
    int n = 0;
    for (const auto& line : log_) n += line.find(part) != std::string::npos;
    return n;
  }

  std::unique_ptr<engine::Game> game_;
  std::filesystem::path saveDir_;
  std::vector<std::string> log_;
};

}  // namespace korvanith::audio_test
