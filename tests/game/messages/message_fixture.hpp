#pragma once
// A new game (scr_gamestart over the real tables and language files) in a
// small light- or dark-world room made in code that holds only obj_time,
// for running the rows of the message database, alone or through the real
// dialogue box and choice boxes.
//
// The scene and room objects that rows write (a scene's `con`, a readable's
// `read` and `shine`) are found by name, as the rows find them: where the
// game defines the object, the real one is placed (without its Create, so
// that no scene starts); where it does not yet, a stand-in of that name that
// shows the same fields.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "app/boot.hpp"
#include "dialogue/box/obj_choicer.hpp"
#include "dialogue/box/obj_dialoguer.hpp"
#include "dialogue/dialogue_scripts.hpp"
#include "dialogue/scr_text.hpp"
#include "dialogue/writer/obj_writer.hpp"
#include "engine/game.hpp"
#include "engine/input/input.hpp"
#include "engine/object/instance_fields.hpp"
#include "engine/object/object_registry.hpp"
#include "engine/room/room_data.hpp"
#include "engine/runner/runner.hpp"
#include "frame/language/localization.hpp"
#include "frame/language/localization_state.hpp"
#include "frame/state/game_state.hpp"
#include "frame/state/scr_gamestart.hpp"
#include "tests/game/test_session.hpp"

namespace korvanith::message_test {

// The default keyboard bindings.
inline constexpr int kDown = 40, kRight = 39, kUp = 38, kLeft = 37;
inline constexpr int kConfirm = 'Z', kCancel = 'X';

// ---- stand-ins of the objects the rows write, used while the game has none
class obj_classscene : public engine::Instance {
  ENGINE_OBJECT(obj_classscene, engine::Instance)
 public:
  double con = 0;
  void walkFields(engine::GlobalsVisitor& v) override { ENGINE_FIELD(v, con); }
};
class obj_darkcastle_event : public engine::Instance {
  ENGINE_OBJECT(obj_darkcastle_event, engine::Instance)
 public:
  double con = 0;
  void walkFields(engine::GlobalsVisitor& v) override { ENGINE_FIELD(v, con); }
};
class obj_tutorialbattleevent : public engine::Instance {
  ENGINE_OBJECT(obj_tutorialbattleevent, engine::Instance)
 public:
  double con = 0;
  void walkFields(engine::GlobalsVisitor& v) override { ENGINE_FIELD(v, con); }
};
class obj_npc_puzzlemaster1 : public engine::Instance {
  ENGINE_OBJECT(obj_npc_puzzlemaster1, engine::Instance)
 public:
  double con = 0;
  void walkFields(engine::GlobalsVisitor& v) override { ENGINE_FIELD(v, con); }
};
class obj_readable_room1 : public engine::Instance {
  ENGINE_OBJECT(obj_readable_room1, engine::Instance)
 public:
  double read = 0;
  engine::InstanceId shine = engine::kNoone;
  void walkFields(engine::GlobalsVisitor& v) override {
    ENGINE_FIELD(v, read);
    ENGINE_FIELD(v, shine);
  }
};

// The number field `name` that an instance shows, or null.
inline double* numberField(engine::Instance& instance, const std::string& name) {
  struct Finder : engine::GlobalsVisitor {
    std::string want;
    double* found = nullptr;
    void visit(std::string_view n, const engine::GlobalRef& ref) override {
      if (n == want)
        if (auto* p = std::get_if<double*>(&ref)) found = *p;
    }
  } finder;
  finder.want = name;
  instance.walkFields(finder);
  return finder.found;
}

class MessageGame {
 public:
  explicit MessageGame(bool dark = false, const std::string& lang = "en", bool software = false) {
    options_.headless = true;
    options_.dataDir = KORVANITH_DATA_DIR;
    options_.saveDir = session_.dir().string();
    game_ = engine::makeGame(options_, gameSetup(), software);
    std::ofstream(session_.dir() / "true_config.ini") << "[LANG]\nLANG=\"" << lang << "\"\n";
    scr_zq_init_localization();
    EXPECT_EQ(localization().lang, lang);
    scr_gamestart();
    global().darkzone = dark ? 1 : 0;
    global().typer = dark ? 6 : 5;
    const std::string room = dark ? "room_dark1" : "room_davaroom";
    const std::string text = "room " + room + "\nsize 1280 960\nview 0 0 " + (dark ? "640 480" : "320 240") +
                             " port 0 0 640 480\ninst obj_time 0 0\n";
    std::vector<std::string> errors;
    engine::RoomData data = engine::parseRoom(text, "messages.room", errors);
    for (const auto& e : errors) ADD_FAILURE() << e;
    game_->setRoomData(room, std::move(data));
    game_->start(game_->roomOrder().find(room));
  }
  ~MessageGame() { game_.reset(); }

  // The instance of a scene or room object, the real one where it exists.
  template <typename StandIn>
  engine::Instance* place(double x = 0, double y = 0) {
    engine::ObjectId id = engine::ObjectRegistry::get().find(StandIn::kObjectName);
    if (id == engine::kNoObject) id = engine::objectId<StandIn>();
    engine::Instance* instance = game_->world().place(id, x, y);
    EXPECT_NE(instance, nullptr) << StandIn::kObjectName;
    return instance;
  }
  // The number field of an instance; NaN (a failure) when it shows none.
  static double field(engine::Instance* instance, const std::string& name) {
    double* p = instance ? numberField(*instance, name) : nullptr;
    EXPECT_NE(p, nullptr) << (instance ? instance->objectName() : "no instance") << " shows no " << name;
    return p ? *p : std::nan("");
  }
  static void setField(engine::Instance* instance, const std::string& name, double value) {
    double* p = instance ? numberField(*instance, name) : nullptr;
    ASSERT_NE(p, nullptr) << (instance ? instance->objectName() : "no instance") << " shows no " << name;
    *p = value;
  }

  void hold(int key, bool down = true) { game_->input()->setKey(key, down); }
  void release(int key) { hold(key, false); }
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) game_->step();
  }
  void press(int key) {
    hold(key);
    step();
    release(key);
    step();
  }
  obj_writer* writer() { return game_->world().first<obj_writer>(); }
  obj_dialoguer* box() { return game_->world().first<obj_dialoguer>(); }
  engine::Game& game() { return *game_; }
  const std::filesystem::path& dir() const { return session_.dir(); }
  int logged(const std::string& part) const {
    int n = 0;
    for (const auto& line : session_.log())
      if (line.find(part) != std::string::npos) ++n;
    return n;
  }

 private:
  TestSession session_{"messages"};
  engine::RunOptions options_;
  std::unique_ptr<engine::Game> game_;
};

}  // namespace korvanith::message_test
