#pragma once
// A new game (scr_gamestart over the real tables and language files) in a
// small room made in code: obj_time, and for the dark world the dark-world
// menu controller, so the party scripts run as they do in play.
#include <string>

#include "frame/language/localization.hpp"
#include "frame/state/game_state.hpp"
#include "frame/state/scr_gamestart.hpp"
#include "overworld/field_menus.hpp"
#include "tests/game/test_game.hpp"

namespace korvanith::party_test {

class PartyGame : public gametest::TestGame {
 public:
  // `room`: the room's name, which the phone's calls read; `controller`:
  // place the dark-world menu controller.
  explicit PartyGame(const std::string& room = "room_dark1", bool controller = true) : TestGame("party") {
    make();
    scr_zq_init_localization();
    scr_gamestart();
    setRoom(room, gametest::testRoomText(room, 640, 480, 640, 480, controller ? "inst obj_darkcontroller 0 0\n" : ""));
    enter(room);
  }

  obj_darkcontroller* menu() { return game().world().first<obj_darkcontroller>(); }
  template <typename T>
  int count() {
    return game().world().count<T>();
  }
  // The log lines that mention `text`.
  int logLines(const std::string& text) const { return logged(text); }
};

// The language text of a table key or a code key, as the game shows it.
inline std::string text(const std::string& key) { return langTextOfTable(key); }

}  // namespace korvanith::party_test
