#pragma once
// A whole game in two small dark rooms made in code, with a scene object
// that plays whatever table a test gives it, and the trace kept, so that a
// test reads which steps were entered on which frames.
#include <sstream>
#include <string>
#include <vector>

#include "engine/game.hpp"
#include "engine/trace/trace.hpp"
#include "frame/language/localization.hpp"
#include "frame/language/localization_state.hpp"
#include "frame/state/game_state.hpp"
#include "story/scene/scene.hpp"
#include "tests/game/test_game.hpp"
#include "tests/game/trace/trace_lines.hpp"

namespace korvanith::scene_test {

// The scene object of the tests: a table set from outside, and a field for
// the marker it makes.
class obj_scenetest_stage : public scene::SceneObject {
  ENGINE_OBJECT(obj_scenetest_stage, engine::Instance)
 public:
  void onStep() override {
    if (table) playScene(*table);
  }
  void onDraw() override {}
  const scene::Scene* table = nullptr;
  engine::InstanceId marker = engine::kNoone;
};

class SceneGame : public gametest::TestGame {
 public:
  static constexpr const char* kHere = "room_castle_front";
  static constexpr const char* kAway = "room_legend";

  explicit SceneGame(const std::string& lang = "en") : TestGame("scenes") {
    make();
    game().trace().open(out_);
    global().darkzone = 1;
    writeFile("true_config.ini", "[LANG]\nLANG=\"" + lang + "\"\n");
    scr_zq_init_localization();
    for (const char* room : {kHere, kAway}) setRoom(room, gametest::testRoomText(room, 1280, 960, 640, 480, ""));
    enter(kHere);
  }
  // A scene object playing `table` from `con`, made between frames.
  obj_scenetest_stage& stage(const scene::Scene& table, double con = 0) {
    auto* s = game().world().create<obj_scenetest_stage>(0, 0);
    s->table = &table;
    s->con = con;
    stageId_ = s->id;
    return *s;
  }
  obj_scenetest_stage* stageNow() { return game().world().find<obj_scenetest_stage>(stageId_); }

  // The steps entered so far, as (con, frame) pairs.
  std::vector<std::pair<double, int>> steps() const {
    std::vector<std::pair<double, int>> out;
    for (const trace_test::Json& j : trace_test::traced(out_.str(), "scene"))
      out.emplace_back(j["con"].get<double>(), j["frame"].get<int>());
    return out;
  }
  std::string trace() const { return out_.str(); }
  int frame() { return static_cast<int>(game().frame()); }

 private:
  std::ostringstream out_;
  engine::InstanceId stageId_ = engine::kNoone;
};

}  // namespace korvanith::scene_test
