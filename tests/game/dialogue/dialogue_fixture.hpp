#pragma once
// A whole game whose first room is a small room made in code, holding only
// `obj_time` (it latches the buttons), with the language set up. Tests fill
// the message buffer, open boxes or writers between frames and step.
#include <string>
#include <vector>

#include "dialogue/box/obj_choicer.hpp"
#include "dialogue/box/obj_dialoguer.hpp"
#include "dialogue/box/obj_face.hpp"
#include "dialogue/dialogue_scripts.hpp"
#include "dialogue/writer/obj_writer.hpp"
#include "engine/object/object_registry.hpp"
#include "frame/language/localization.hpp"
#include "frame/language/localization_state.hpp"
#include "frame/state/game_state.hpp"
#include "tests/game/test_game.hpp"

namespace korvanith::dialogue_test {

using namespace gametest::keys;

class DialogueGame : public gametest::TestGame {
 public:
  explicit DialogueGame(bool software = false) : TestGame("dialogue") { make(software); }

  // Enters the test room of the light (320 x 240 view) or the dark world
  // (640 x 480 view) in language `lang`.
  void start(bool dark = false, const std::string& lang = "en") {
    global().darkzone = dark ? 1 : 0;
    writeFile("true_config.ini", "[LANG]\nLANG=\"" + lang + "\"\n");
    scr_zq_init_localization();
    EXPECT_EQ(localization().lang, lang);
    const std::string room = dark ? "room_dark1" : "room_davaroom";
    setRoom(room, gametest::testRoomText(room, 1280, 960, dark ? 640 : 320, dark ? 480 : 240, ""));
    enter(room);
  }

  // Fills the buffer from page 0 on.
  static void pages(const std::vector<std::string>& texts) {
    for (size_t i = 0; i < texts.size(); ++i) global().msg[i] = texts[i];
  }
  obj_writer* standalone(const std::vector<std::string>& texts, double typer = 5, double x = 10, double y = 20) {
    pages(texts);
    global().typer = typer;
    return game().world().create<obj_writer>(x, y);
  }
  // The player, placed at `y` (its own Create may have put it elsewhere).
  engine::Instance* player(double y) {
    const engine::ObjectId id = engine::ObjectRegistry::get().find("obj_mainchara");
    EXPECT_NE(id, engine::kNoObject);
    engine::Instance* p = game().world().create(id, 100, y);
    p->x = 100;
    p->y = y;
    return p;
  }

  obj_writer* writer() { return game().world().first<obj_writer>(); }
  obj_dialoguer* box() { return game().world().first<obj_dialoguer>(); }
};

}  // namespace korvanith::dialogue_test
