#pragma once
// A whole game started directly in one room of the real room order, on a
// chosen platform, with the trophy manager made as the start-up makes it.
#include <string>

#include "frame/startup/platform_queries.hpp"
#include "frame/trophies/obj_event_manager.hpp"
#include "frame/trophies/trophies_state.hpp"
#include "tests/game/test_game.hpp"

namespace korvanith::trophy_test {

using namespace gametest::keys;

class TrophyGame : public gametest::TestGame {
 public:
  TrophyGame(const std::string& platform, const std::string& room) : TestGame("trophy") {
    options().saveDir = (dir() / "save").string();
    options().platform = platform;
    options().room = room;
    make();
  }

  // The manager the direct start made, as the start-up chain makes it, then
  // the first room.
  obj_event_manager& start() {
    auto* made = game().world().first<obj_event_manager>();
    EXPECT_NE(made, nullptr);
    if (made) manager_ = made->id;
    game().start(game().roomOrder().find(options().room));
    return manager();
  }
  obj_event_manager& manager() {
    auto* m = dynamic_cast<obj_event_manager*>(game().world().find(manager_));
    EXPECT_NE(m, nullptr);
    return *m;
  }

  // Down for one frame, then up for one.
  void press(int key) {
    hold(key);
    step();
    hold(key, false);
    step();
  }

  const engine::PlatformJournal& journal() { return game().platform()->journal(); }

 private:
  engine::InstanceId manager_ = engine::kNoone;
};

}  // namespace korvanith::trophy_test
