#pragma once
// The whole game as the executable makes it, over the real rooms, for the
// save system's tests: a save folder that outlives one game (so a second
// game can start from what the first one saved), the chosen platform, and
// keys tapped as a player taps them.
#include <filesystem>
#include <string>
#include <vector>

#include "tests/game/test_game.hpp"

namespace korvanith::save_test {

inline constexpr int kKeyZ = 'Z';  // confirm
inline constexpr int kKeyX = 'X';  // cancel

class SaveGame : public gametest::TestGame {
 public:
  explicit SaveGame(const std::string& prefix = "save") : TestGame(prefix) {}

  // A new game over the same save folder; `room` skips the start-up chain.
  engine::Game& make(const std::string& room = "", const std::string& platform = "desktop") {
    options().platform = platform;
    options().room = room;
    engine::Game& g = TestGame::make();
    g.start(room.empty() ? 0 : g.roomOrder().find(room));
    return g;
  }
  // Steps until `room` is the running room; false after `limit` frames.
  bool runUntilRoom(const std::string& room, int limit = 600) {
    for (int i = 0; i < limit && game().roomName() != room; ++i) step();
    return game().roomName() == room;
  }
  // Down for one frame, up the next; then `after` frames more.
  void tap(int key, int after = 2) {
    press(key);
    step(after);
  }
  // Down for `frames` frames, then up for one.
  void hold(int key, int frames) {
    TestGame::hold(key);
    step(frames);
    release(key);
    step();
  }

  std::filesystem::path path(const std::string& name) const { return dir() / name; }
  bool exists(const std::string& name) const { return fileExists(name); }
  int linesMentioning(const std::string& part) const { return logged(part); }
};

// The lines of a text split at "\r\n" (the last line has no line end).
inline std::vector<std::string> crlfLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t pos = 0;
  while (true) {
    const std::size_t end = text.find("\r\n", pos);
    if (end == std::string::npos) {
      lines.push_back(text.substr(pos));
      return lines;
    }
    lines.push_back(text.substr(pos, end - pos));
    pos = end + 2;
  }
}

}  // namespace korvanith::save_test
