#pragma once
// The whole game as the executable makes it, over the real rooms, for the
// save system's tests: a save folder that outlives one game (so a second
// game can start from what the first one saved), the chosen platform, and
// keys tapped as a player taps them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/boot.hpp"
#include "engine/game.hpp"
#include "engine/input/input.hpp"
#include "engine/runner/runner.hpp"
#include "tests/game/test_session.hpp"

namespace korvanith::save_test {

inline constexpr int kKeyZ = 'Z';  // confirm
inline constexpr int kKeyX = 'X';  // cancel

class SaveGame {
 public:
  explicit SaveGame(const std::string& prefix = "save") : session_(prefix) {}
  ~SaveGame() { game_.reset(); }
  SaveGame(const SaveGame&) = delete;
  SaveGame& operator=(const SaveGame&) = delete;

  // A new game over the same save folder; `room` skips the start-up chain.
  engine::Game& make(const std::string& room = "", const std::string& platform = "desktop") {
    game_.reset();
    engine::RunOptions options;
    options.headless = true;
    options.dataDir = KORVANITH_DATA_DIR;
    options.saveDir = session_.dir().string();
    options.platform = platform;
    options.room = room;
    game_ = engine::makeGame(options, gameSetup(), false);
    game_->start(room.empty() ? 0 : game_->roomOrder().find(room));
    return *game_;
  }
  // Steps until `room` is the running room; false after `limit` frames.
  bool runUntilRoom(const std::string& room, int limit = 600) {
    for (int i = 0; i < limit && game_->roomName() != room; ++i) game_->step();
    return game_->roomName() == room;
  }
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) game_->step();
  }
  // Down for one frame, up the next; then `after` frames more.
  void tap(int key, int after = 2) {
    game_->input()->setKey(key, true);
    step();
    game_->input()->setKey(key, false);
    step(after);
  }
  void hold(int key, int frames) {
    game_->input()->setKey(key, true);
    step(frames);
    game_->input()->setKey(key, false);
    step();
  }

  std::filesystem::path path(const std::string& name) const { return session_.dir() / name; }
  void writeFile(const std::string& name, const std::string& bytes) const {
    std::ofstream(path(name), std::ios::binary) << bytes;
  }
  std::string readFile(const std::string& name) const {
    std::ifstream in(path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  bool exists(const std::string& name) const { return std::filesystem::exists(path(name)); }
  int linesMentioning(const std::string& part) const {
    int n = 0;
    for (const auto& line : session_.log()) n += line.find(part) != std::string::npos ? 1 : 0;
    return n;
  }
  const std::vector<std::string>& log() const { return session_.log(); }
  engine::Game& game() { return *game_; }
  const std::filesystem::path& dir() const { return session_.dir(); }

 private:
  TestSession session_;
  std::unique_ptr<engine::Game> game_;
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
