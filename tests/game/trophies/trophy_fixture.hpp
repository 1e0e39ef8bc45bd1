#pragma once
// A whole game started directly in one room of the real room order, on a
// chosen platform, with the trophy manager made as the start-up makes it.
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
#include "engine/platform/platform.hpp"
#include "engine/runner/runner.hpp"
#include "frame/trophies/obj_event_manager.hpp"
#include "frame/startup/platform_queries.hpp"
#include "frame/trophies/trophies_state.hpp"

namespace korvanith::trophy_test {

inline constexpr int kDown = 40, kRight = 39, kUp = 38, kLeft = 37;
inline constexpr int kConfirm = 'Z', kCancel = 'X';

class TrophyGame {
 public:
  TrophyGame(const std::string& platform, const std::string& room) {
    resetTrophyGlobals();
    options_.headless = true;
    options_.dataDir = KORVANITH_DATA_DIR;
    options_.saveDir = (session_.dir() / "save").string();
    options_.platform = platform;
    options_.room = room;
    game_ = engine::makeGame(options_, gameSetup(), false);
  }
  ~TrophyGame() {
    game_.reset();
    resetTrophyGlobals();
  }

  // The manager the direct start made, as the start-up chain makes it, then
  // the first room.
  obj_event_manager& start() {
    auto* made = game_->world().first<obj_event_manager>();
    EXPECT_NE(made, nullptr);
    if (made) manager_ = made->id;
    game_->start(game_->roomOrder().find(options_.room));
    return manager();
  }
  obj_event_manager& manager() {
    auto* m = dynamic_cast<obj_event_manager*>(game_->world().find(manager_));
    EXPECT_NE(m, nullptr);
    return *m;
  }

  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) game_->step();
  }
  void hold(int key, bool down = true) { game_->input()->setKey(key, down); }
  // Down for one frame, then up for one.
  void press(int key) {
    hold(key);
    step();
    hold(key, false);
    step();
  }

  engine::Game& game() { return *game_; }
  const engine::PlatformJournal& journal() { return game_->platform()->journal(); }
  const std::filesystem::path& dir() const { return session_.dir(); }
  const std::vector<std::string>& log() const { return session_.log(); }

 private:
  TestSession session_{"trophy"};
  engine::RunOptions options_;
  std::unique_ptr<engine::Game> game_;
  engine::InstanceId manager_ = engine::kNoone;
};

}  // namespace korvanith::trophy_test
