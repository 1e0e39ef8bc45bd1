#pragma once
// A shop room of the real game, started as `--room` starts it, with keys
// tapped as a player taps them and the trace kept for the timeline.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/boot.hpp"
#include "dialogue/writer/obj_writer.hpp"
#include "engine/game.hpp"
#include "engine/input/input.hpp"
#include "engine/runner/runner.hpp"
#include "engine/trace/trace.hpp"
#include "frame/state/game_state.hpp"
#include "party/shops/obj_shops.hpp"
#include "tests/game/test_session.hpp"

namespace korvanith::shop_test {

inline constexpr int kConfirm = 'Z', kCancel = 'X';
inline constexpr int kUp = 38, kDown = 40;

class ShopGame {
 public:
  // The game is made and booted; `start` enters the room, so a test can set
  // globals (gold, the lists, plot) in between.
  explicit ShopGame(const std::string& room = "room_shop1") : room_(room) {
    engine::RunOptions options;
    options.headless = true;
    options.dataDir = KORVANITH_DATA_DIR;
    options.saveDir = session_.dir().string();
    options.room = room;
    game_ = engine::makeGame(options, gameSetup(), false);
  }
  ~ShopGame() { game_.reset(); }
  ShopGame(const ShopGame&) = delete;
  ShopGame& operator=(const ShopGame&) = delete;

  void start(bool traced = false) {
    if (traced) game_->trace().open(trace_);
    game_->start(game_->roomOrder().find(room_));
    step();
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
  void taps(std::initializer_list<int> keys) {
    for (int k : keys) tap(k);
  }
  void hold(int key, int frames) {
    game_->input()->setKey(key, true);
    step(frames);
    game_->input()->setKey(key, false);
    step();
  }
  // Reads the open text to its end, tapping confirm at each page's wait;
  // gives the number of pages read.
  int readText(int limit = 3000) {
    int pages = 0;
    for (int i = 0; i < limit && writer(); ++i) {
      if (writer()->halt > 0.5) {
        ++pages;
        tap(kConfirm, 0);
      } else {
        step();
      }
    }
    return pages;
  }

  engine::Game& game() { return *game_; }
  ShopMachine& shop() {
    engine::Instance* s = game_->world().first<obj_shop1>();
    if (!s) s = game_->world().first<obj_shop2>();
    return *static_cast<ShopMachine*>(s);
  }
  obj_shop1& field() { return *game_->world().first<obj_shop1>(); }
  obj_shop2& castle() { return *game_->world().first<obj_shop2>(); }
  obj_writer* writer() { return game_->world().first<obj_writer>(); }
  int writers() { return game_->world().count<obj_writer>(); }
  // The first page the live writer was made with.
  std::string line() {
    obj_writer* w = writer();
    return w ? w->nstring[0] : std::string("(no writer)");
  }
  std::string trace() const { return trace_.str(); }
  const std::vector<std::string>& log() const { return session_.log(); }

 private:
  TestSession session_{"shops"};
  std::string room_;
  std::ostringstream trace_;
  std::unique_ptr<engine::Game> game_;
};

}  // namespace korvanith::shop_test
