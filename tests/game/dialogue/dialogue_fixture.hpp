#pragma once
// A whole game whose first room is a small room made in code, holding only
// `obj_time` (it latches the buttons), with the language set up. Tests fill
// the message buffer, open boxes or writers between frames and step.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/boot.hpp"
#include "tests/game/test_session.hpp"
#include "dialogue/dialogue_scripts.hpp"
#include "dialogue/box/obj_choicer.hpp"
#include "dialogue/box/obj_dialoguer.hpp"
#include "dialogue/box/obj_face.hpp"
#include "dialogue/writer/obj_writer.hpp"
#include "engine/core/log.hpp"
#include "engine/game.hpp"
#include "engine/input/input.hpp"
#include "engine/object/object_registry.hpp"
#include "engine/room/room_data.hpp"
#include "engine/runner/runner.hpp"
#include "frame/state/game_state.hpp"
#include "frame/language/localization.hpp"
#include "frame/language/localization_state.hpp"

namespace korvanith::dialogue_test {

// The default keyboard bindings.
inline constexpr int kDown = 40, kRight = 39, kUp = 38, kLeft = 37;
inline constexpr int kConfirm = 'Z', kCancel = 'X', kMenu = 'C';

class DialogueGame {
 public:
  explicit DialogueGame(bool software = false) {
    options_.headless = true;
    options_.dataDir = KORVANITH_DATA_DIR;
    options_.saveDir = session_.dir().string();
    game_ = engine::makeGame(options_, gameSetup(), software);
  }
  ~DialogueGame() {
    game_.reset();
  }

  // Enters the test room of the light (320 x 240 view) or the dark world
  // (640 x 480 view) in language `lang`.
  void start(bool dark = false, const std::string& lang = "en") {
    global().darkzone = dark ? 1 : 0;
    std::ofstream(session_.dir() / "true_config.ini") << "[LANG]\nLANG=\"" << lang << "\"\n";
    scr_zq_init_localization();
    EXPECT_EQ(localization().lang, lang);
    const std::string room = dark ? "room_dark1" : "room_davaroom";
    const std::string text = "room " + room + "\nsize 1280 960\nview 0 0 " + (dark ? "640 480" : "320 240") +
                             " port 0 0 640 480\ninst obj_time 0 0\n";
    std::vector<std::string> errors;
    engine::RoomData data = engine::parseRoom(text, "test.room", errors);
    for (const auto& e : errors) ADD_FAILURE() << e;
    game_->setRoomData(room, std::move(data));
    game_->start(game_->roomOrder().find(room));
  }

  // Fills the buffer from page 0 on.
  static void pages(const std::vector<std::string>& texts) {
    for (size_t i = 0; i < texts.size(); ++i) global().msg[i] = texts[i];
  }
  obj_writer* standalone(const std::vector<std::string>& texts, double typer = 5, double x = 10, double y = 20) {
    pages(texts);
    global().typer = typer;
    return game_->world().create<obj_writer>(x, y);
  }
  // The player, placed at `y` (its own Create may have put it elsewhere).
  engine::Instance* player(double y) {
    const engine::ObjectId id = engine::ObjectRegistry::get().find("obj_mainchara");
    EXPECT_NE(id, engine::kNoObject);
    engine::Instance* p = game_->world().create(id, 100, y);
    p->x = 100;
    p->y = y;
    return p;
  }

  void hold(int key, bool down = true) { game_->input()->setKey(key, down); }
  void release(int key) { hold(key, false); }
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) game_->step();
  }
  // Down for one frame.
  void press(int key) {
    hold(key);
    step();
    release(key);
  }

  obj_writer* writer() { return game_->world().first<obj_writer>(); }
  obj_dialoguer* box() { return game_->world().first<obj_dialoguer>(); }
  engine::Game& game() { return *game_; }
  int logged(const std::string& part) const {
    int n = 0;
    for (const auto& line : session_.log())
      if (line.find(part) != std::string::npos) ++n;
    return n;
  }
  const std::filesystem::path& dir() const { return session_.dir(); }

 private:
  TestSession session_{"dialogue"};
  engine::RunOptions options_;
  std::unique_ptr<engine::Game> game_;
};

}  // namespace korvanith::dialogue_test
