#pragma once
// A new game (scr_gamestart over the real tables and language files) in a
// small room made in code: obj_time, and for the dark world the dark-world
// menu controller, so the party scripts run as they do in play.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/boot.hpp"
#include "engine/game.hpp"
#include "engine/room/room_data.hpp"
#include "engine/runner/runner.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/game_state.hpp"
#include "frame/state/scr_gamestart.hpp"
#include "overworld/field_menus.hpp"
#include "tests/game/test_session.hpp"

namespace korvanith::party_test {

class PartyGame {
 public:
  // `room`: the room's name, which the phone's calls read; `controller`:
  // place the dark-world menu controller.
  explicit PartyGame(const std::string& room = "room_dark1", bool controller = true) {
    options_.headless = true;
    options_.dataDir = KORVANITH_DATA_DIR;
    options_.saveDir = session_.dir().string();
    game_ = engine::makeGame(options_, gameSetup(), false);
    scr_zq_init_localization();
    scr_gamestart();
    const std::string text = "room " + room + "\nsize 640 480\nview 0 0 640 480 port 0 0 640 480\ninst obj_time 0 0\n" +
                             (controller ? "inst obj_darkcontroller 0 0\n" : "");
    std::vector<std::string> errors;
    engine::RoomData data = engine::parseRoom(text, "party.room", errors);
    for (const auto& e : errors) ADD_FAILURE() << e;
    game_->setRoomData(room, std::move(data));
    game_->start(game_->roomOrder().find(room));
  }
  ~PartyGame() { game_.reset(); }

  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) game_->step();
  }
  engine::Game& game() { return *game_; }
  obj_darkcontroller* menu() { return game_->world().first<obj_darkcontroller>(); }
  template <typename T>
  int count() {
    return game_->world().count<T>();
  }
  const std::vector<std::string>& log() const { return session_.log(); }
  // The log lines that mention `text`.
  int logLines(const std::string& text) const {
    int n = 0;
    for (const auto& line : session_.log())
      if (line.find(text) != std::string::npos) ++n;
    return n;
  }

 private:
  TestSession session_{"party"};
  engine::RunOptions options_;
  std::unique_ptr<engine::Game> game_;
};

// The language text of a table key or a code key, as the game shows it.
inline std::string text(const std::string& key) { return langTextOfTable(key); }

}  // namespace korvanith::party_test
