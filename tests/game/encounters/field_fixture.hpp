#pragma once
// A whole game for the dark world's field objects (chests, musicers, chase
// enemies): a room of the real order replaced by a small room made in code,
// or a real room entered as `--room` enters it, with the trace written to
// memory so that tests read what happened frame by frame.
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "dialogue/dialogue_scripts.hpp"
#include "engine/game.hpp"
#include "engine/trace/trace.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "tests/game/test_game.hpp"
#include "tests/game/trace/trace_lines.hpp"

namespace korvanith::field_test {

using namespace gametest::keys;
using trace_test::Json;

class FieldGame : public gametest::TestGame {
 public:
  FieldGame() : TestGame("field") {}

  // The room `room` of the order, replaced by a dark-world room of `lines`;
  // `before` runs after the boot's globals are set and before the room
  // begins.
  void startMade(const std::string& room, const std::string& lines, int width = 640, int height = 480,
                 const std::function<void()>& before = {}) {
    make();
    game().trace().open(trace_);
    global().darkzone = 1;
    if (before) before();
    setRoom(room, gametest::testRoomText(room, width, height, 640, 480, lines));
    enter(room);
  }
  // The same in the running game, which keeps its globals: a room change
  // at the end of the next frame.
  void enterMade(const std::string& room, const std::string& lines, int width = 640, int height = 480) {
    setRoom(room, gametest::testRoomText(room, width, height, 640, 480, lines));
    game().gotoRoom(room);
    step();
  }
  // A real room, started as `--room` starts it; `before` runs after the
  // start-up's globals are set and before the room begins (as `--set`).
  void startReal(const std::string& room, const std::function<void()>& before = {}) {
    options().room = room;
    make();
    game().trace().open(trace_);
    if (before) before();
    enter(room);
  }

  obj_mainchara* player() { return game().world().first<obj_mainchara>(); }
  template <typename T>
  T* first() {
    return game().world().first<T>();
  }
  // Taps confirm while a dialogue box is up; false when it never closes.
  bool confirmThroughTalk(int maxFrames = 600) {
    for (int f = 0; f < maxFrames && d_ex(); f += 2) {
      press(kConfirm);
      step();
    }
    return !d_ex();
  }
  std::vector<Json> traced(const std::string& event, const std::string& about = "") const {
    return trace_test::traced(trace_.str(), event, about);
  }
  // The whole trace so far, one JSON line an event.
  std::string traceText() const { return trace_.str(); }
  std::vector<Json> encounterSteps() const { return traced("encounter"); }
  // The frame of the first encounter step named `step`; -1 when none.
  int frameOfStep(const std::string& step) const {
    for (const Json& j : encounterSteps())
      if (j["step"] == step) return j["frame"].get<int>();
    return -1;
  }

 private:
  std::ostringstream trace_;
};

}  // namespace korvanith::field_test
