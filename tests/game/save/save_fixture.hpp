#pragma once
// A game with a temporary save area and a chosen platform, for the file
// layer's tests. Frames are run as the game runs them: the platform's
// replies fall due, then every reply goes to the one container handler.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/game.hpp"
#include "engine/platform/platform.hpp"
#include "save/files/ossafe.hpp"
#include "save/files/save_container.hpp"
#include "tests/game/test_game.hpp"

namespace korvanith::gametest {

class SaveFixture : public ::testing::Test {
 protected:
  void SetUp() override { saveContainer().reset(); }
  void TearDown() override { game.reset(); }

  // A fresh game on `kind`, replies `delay` frames after each request. The
  // save area is the data folder too.
  void makeGame(engine::PlatformKind kind, int delay = 3) {
    game.reset();
    BareGameOptions o;
    o.platform = kind;
    o.saveDir = tmp;
    o.dataDir = tmp;
    o.replyDelayFrames = delay;
    game = makeBareGame(o);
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

  std::string fileText(const std::string& name) const { return session.readFile(name); }
  void writeFile(const std::string& name, const std::string& bytes) const { session.writeFile(name, bytes); }
  bool fileExists(const std::string& name) const { return session.fileExists(name); }

  TestSession session{"save"};
  const std::filesystem::path& tmp = session.dir();
  std::vector<std::string>& log = session.log();
  std::unique_ptr<engine::Game> game;
};

}  // namespace korvanith::gametest
