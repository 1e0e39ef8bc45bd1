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
#include <string>
#include <variant>
#include <vector>

#include "dialogue/box/obj_choicer.hpp"
#include "dialogue/box/obj_dialoguer.hpp"
#include "dialogue/dialogue_scripts.hpp"
#include "dialogue/scr_text.hpp"
#include "dialogue/writer/obj_writer.hpp"
#include "engine/object/instance_fields.hpp"
#include "engine/object/object_registry.hpp"
#include "frame/language/localization.hpp"
#include "frame/language/localization_state.hpp"
#include "frame/state/game_state.hpp"
#include "frame/state/scr_gamestart.hpp"
#include "rooms/oneoff/obj_npc_puzzlemaster1.hpp"
#include "rooms/readables/readables.hpp"
#include "story/light/classroom/obj_classscene.hpp"
#include "tests/game/test_game.hpp"

namespace korvanith::message_test {

using gametest::keys::kCancel;
using gametest::keys::kConfirm;
using gametest::keys::kDown;
using gametest::keys::kLeft;
using gametest::keys::kRight;
using gametest::keys::kUp;

// ---- stand-ins of the objects the rows write, used while the game has none
// A scene's stand-in: the step `con` that the rows move it on by.
class SceneStandIn : public engine::Instance {
 public:
  double con = 0;
  void walkFields(engine::GlobalsVisitor& v) override { ENGINE_FIELD(v, con); }
};
class obj_darkcastle_event : public SceneStandIn {
  ENGINE_OBJECT(obj_darkcastle_event, engine::Instance)
};
class obj_tutorialbattleevent : public SceneStandIn {
  ENGINE_OBJECT(obj_tutorialbattleevent, engine::Instance)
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

class MessageGame : public gametest::TestGame {
 public:
  explicit MessageGame(bool dark = false, const std::string& lang = "en", bool software = false)
      : TestGame("messages") {
    make(software);
    writeFile("true_config.ini", "[LANG]\nLANG=\"" + lang + "\"\n");
    scr_zq_init_localization();
    EXPECT_EQ(localization().lang, lang);
    scr_gamestart();
    global().darkzone = dark ? 1 : 0;
    global().typer = dark ? 6 : 5;
    const std::string room = dark ? "room_dark1" : "room_davaroom";
    setRoom(room, gametest::testRoomText(room, 1280, 960, dark ? 640 : 320, dark ? 480 : 240, ""));
    enter(room);
  }

  // The instance of a scene or room object, the real one where it exists.
  template <typename StandIn>
  engine::Instance* place(double x = 0, double y = 0) {
    engine::ObjectId id = engine::ObjectRegistry::get().find(StandIn::kObjectName);
    if (id == engine::kNoObject) id = engine::objectId<StandIn>();
    engine::Instance* instance = game().world().place(id, x, y);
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

  // A key down for one frame, then up for one.
  void tap(int key) {
    press(key);
    step();
  }
  obj_writer* writer() { return game().world().first<obj_writer>(); }
  obj_dialoguer* box() { return game().world().first<obj_dialoguer>(); }
};

}  // namespace korvanith::message_test
