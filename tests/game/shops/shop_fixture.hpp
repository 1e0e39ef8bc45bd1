#pragma once
// A shop room of the real game, started as `--room` starts it, with keys
// tapped as a player taps them and the trace kept for the timeline: a thin
// layer over the shared game fixture.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "dialogue/writer/obj_writer.hpp"
#include "engine/trace/trace.hpp"
#include "frame/state/game_state.hpp"
#include "party/shops/obj_shops.hpp"
#include "tests/game/test_game.hpp"

namespace korvanith::shop_test {

using gametest::keys::kCancel;
using gametest::keys::kConfirm;
using gametest::keys::kDown;
using gametest::keys::kUp;

class ShopGame : public gametest::TestGame {
 public:
  // The game is made and booted as `--room` makes it; `start` enters the
  // room, so a test can set globals (gold, the lists, plot) in between.
  explicit ShopGame(const std::string& room = "room_shop1") : TestGame("shops"), room_(room) {
    options().room = room;
    make();
  }

  void start(bool traced = false) {
    if (traced) game().trace().open(trace_);
    enter(room_);
    step();
  }
  // Down for one frame, up the next; then `after` frames more.
  void tap(int key, int after = 2) {
    press(key);
    step(after);
  }
  void taps(std::initializer_list<int> keys) {
    for (int k : keys) tap(k);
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

 private:
  std::string room_;
  std::ostringstream trace_;
};

}  // namespace korvanith::shop_test
