#pragma once
// A headless game for the audio tests, on a chosen platform, with a temporary
// save area, a few test sounds and the log captured. The audio model is read
// straight from the game.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio.hpp"
#include "frame/state/game_state.hpp"
#include "tests/game/test_game.hpp"

namespace korvanith::audio_test {

class AudioGame : public ::testing::Test {
 protected:
  void SetUp() override { boot("desktop"); }

  // A fresh game (and game state) on `platform`, in its first room; the save
  // area stays.
  void boot(const std::string& platform) {
    engine::resetLogOnce();
    run_.options().platform = platform;
    run_.make();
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
      empty.name = game().roomOrder().entry(index).name;
      game().setRoomData(empty.name, empty);
    }
    game().start();
    run_.session().clearLog();
  }

  engine::Game& game() { return run_.game(); }
  engine::Audio& audio() { return *game().audio(); }
  void frames(int n) { run_.step(n); }
  int linesMentioning(const std::string& part) const { return run_.logged(part); }

 private:
  gametest::TestGame run_{"audio"};
};

}  // namespace korvanith::audio_test
