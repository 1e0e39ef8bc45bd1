#pragma once
// A game with a temporary save area and a chosen platform, for the file
// layer's tests. Frames are run as the game runs them: the platform's
// replies fall due, then every reply goes to the one container handler.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/log.hpp"
#include "engine/files/save_area.hpp"
#include "engine/game.hpp"
#include "engine/platform/platform.hpp"
#include "save/files/ossafe.hpp"
#include "save/files/save_container.hpp"

namespace korvanith::gametest {

class SaveFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    static std::atomic<int> counter{0};
    tmp = std::filesystem::temp_directory_path() /
          ("korvanith-save-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(tmp);
    std::filesystem::create_directories(tmp);
    engine::setLogCapture(&log);
    engine::setLogQuiet(true);
    engine::resetLogOnce();
    saveContainer().reset();
  }
  void TearDown() override {
    saveContainer().reset();
    game.reset();
    engine::setLogCapture(nullptr);
    engine::setLogQuiet(false);
    std::filesystem::remove_all(tmp);
  }

  // A fresh game on `kind`, replies `delay` frames after each request.
  void makeGame(engine::PlatformKind kind, int delay = 3) {
    game.reset();
    engine::GameConfig config;
    config.loadAssets = false;
    game = std::make_unique<engine::Game>(config);
    game->setFiles(std::make_unique<engine::SaveArea>(tmp, tmp));
    engine::PlatformConfig cfg;
    cfg.replies = &game->async();
    cfg.saveFolder = tmp;
    cfg.replyDelayFrames = delay;
    game->setPlatform(engine::makePlatform(kind, std::move(cfg)));
  }

  // One frame; gives how many replies the container handler took.
  int frame() {
    game->platform()->update();
    int handled = 0;
    for (const engine::AsyncEvent& e : game->async().drain()) handled += ossafe_savedata_reply(e) ? 1 : 0;
    return handled;
  }
  // Frames until the layer is idle; -1 if it never gets there.
  int framesUntilIdle(int limit = 50) {
    for (int f = 1; f <= limit; ++f) {
      frame();
      if (ossafe_savedata_idle()) return f;
    }
    return -1;
  }

  std::string fileText(const std::string& name) const {
    std::ifstream in(tmp / name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void writeFile(const std::string& name, const std::string& bytes) const {
    std::ofstream out(tmp / name, std::ios::binary);
    out << bytes;
  }
  bool fileExists(const std::string& name) const { return std::filesystem::exists(tmp / name); }

  std::filesystem::path tmp;
  std::vector<std::string> log;
  std::unique_ptr<engine::Game> game;
};

}  // namespace korvanith::gametest
