#pragma once
// A whole game over the real room order in which the rooms a test names are
// replaced by small rooms made in code, each beginning with `obj_time` (it
// latches the buttons). The log is captured.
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
#include "overworld/player/obj_mainchara.hpp"

namespace korvanith::door_test {

class DoorGame {
 public:
  DoorGame() {
    options_.headless = true;
    options_.dataDir = KORVANITH_DATA_DIR;
    options_.saveDir = session_.dir().string();
    game_ = engine::makeGame(options_, gameSetup(), false);
  }
  ~DoorGame() {
    game_.reset();
  }
  DoorGame(const DoorGame&) = delete;
  DoorGame& operator=(const DoorGame&) = delete;

  // Replaces the room `name` of the order by one made of `lines`.
  void room(const std::string& name, const std::string& lines, int width = 640, int height = 480) {
    const std::string text = "room " + name + "\nsize " + std::to_string(width) + " " + std::to_string(height) +
                             "\nview 0 0 320 240 port 0 0 640 480\ninst obj_time 0 0\n" + lines;
    std::vector<std::string> errors;
    engine::RoomData data = engine::parseRoom(text, name + ".room", errors);
    for (const auto& e : errors) ADD_FAILURE() << e;
    game_->setRoomData(name, std::move(data));
  }
  // A room to arrive in: every marker at its own place, then the player.
  void arrivalRoom(const std::string& name, int width = 640, int height = 480) { room(name, kArrivals, width, height); }

  void start(const std::string& name) {
    const int index = game_->roomOrder().find(name);
    ASSERT_GE(index, 0) << name;
    game_->start(index);
  }
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) game_->step();
  }

  engine::Game& game() { return *game_; }
  const std::string& roomName() { return game_->roomName(); }
  obj_mainchara* player() { return game_->world().first<obj_mainchara>(); }
  template <typename T>
  int count() {
    return game_->world().count<T>();
  }
  int linesMentioning(const std::string& part) const {
    int n = 0;
    for (const auto& line : session_.log()) n += line.find(part) != std::string::npos ? 1 : 0;
    return n;
  }
  const std::vector<std::string>& log() const { return session_.log(); }

  // The markers of kArrivals stand at (20 + 20 i, 300) for the i-th of
  // A, B, C, D, E, F, w, X.
  static constexpr const char* kArrivals =
      "inst obj_markerA 40 300\ninst obj_markerB 60 300\ninst obj_markerC 80 300\ninst obj_markerD 100 300\n"
      "inst obj_markerE 120 300\ninst obj_markerF 140 300\ninst obj_markerw 160 300\ninst obj_markerX 180 300\n"
      "inst obj_mainchara 500 100\n";

 private:
  TestSession session_{"doors"};
  engine::RunOptions options_;
  std::unique_ptr<engine::Game> game_;
};

// The x of a marker of kArrivals.
inline double arrivalX(const std::string& marker) {
  const std::string order[] = {"obj_markerA", "obj_markerB", "obj_markerC", "obj_markerD",
                               "obj_markerE", "obj_markerF", "obj_markerw", "obj_markerX"};
  for (int i = 0; i < 8; ++i)
    if (order[i] == marker) return 40 + 20 * i;
  return -1;
}

// A door under the player, where the room starts it: touched in the first frame.
inline std::string doorUnderPlayer(const std::string& door, double x = 100, double y = 100) {
  return "inst " + door + " " + std::to_string(x) + " " + std::to_string(y) + " xscale=2 yscale=2\ninst obj_mainchara " +
         std::to_string(x) + " " + std::to_string(y) + "\n";
}

}  // namespace korvanith::door_test
