#pragma once
// The whole game in the project's own rooms, started in a room as the
// command line's --room starts it, in a language, with the trace kept; and a
// pilot that plays it as a player does: it reads every box as it comes
// (confirm every 8 frames), takes a choice's left or right answer, and walks
// Dava to a place with the direction keys.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "dialogue/box/obj_choicer.hpp"
#include "dialogue/dialogue_scripts.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/trace/trace.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "tests/game/test_game.hpp"
#include "tests/game/trace/trace_lines.hpp"

namespace korvanith::scene_test {

class StoryGame : public gametest::TestGame {
 public:
  // `setup` runs after the boot, before the room is entered (the state a
  // --set gives).
  StoryGame(const std::string& room, const std::string& lang, const std::function<void()>& setup)
      : TestGame("story-" + room + "-" + lang) {
    writeFile("true_config.ini", "[LANG]\nLANG=\"" + lang + "\"\n");
    options().room = room;
    make();
    game().trace().open(out_);
    if (setup) setup();
    enter(room);
  }

  int frame() { return static_cast<int>(game().frame()); }
  std::string room() { return game().roomName(); }
  obj_mainchara* dava() { return game().world().first<obj_mainchara>(); }

  // The steps of `object` entered so far, as (con, frame) pairs.
  std::vector<std::pair<double, int>> steps(const std::string& object) const {
    std::vector<std::pair<double, int>> out;
    for (const trace_test::Json& j : trace_test::traced(out_.str(), "scene", object))
      out.emplace_back(j["con"].get<double>(), j["frame"].get<int>());
    return out;
  }
  // The keys of the pages shown so far, in order.
  std::vector<std::string> pages() const {
    std::vector<std::string> out;
    for (const trace_test::Json& j : trace_test::traced(out_.str(), "page")) out.push_back(j["key"].get<std::string>());
    return out;
  }
  std::string trace() const { return out_.str(); }

  // One frame; a box open on a reading frame gets confirm. A choice box open
  // for a few frames takes `answer` (0 the left, 1 the right one).
  void playFrame() {
    using namespace gametest::keys;
    ++clock_;
    auto* choicer = game().world().first<obj_choicer_old>();
    // A choice box takes confirm from the frame it can choose, so nothing is
    // pressed until then.
    if (choicer && !engine::truthy(choicer->canchoose)) {
      step();
      return;
    }
    if (choicer) {
      if (!std::isnan(answer) && choicer->mychoice != answer) {
        press(answer > 0.5 ? kRight : kLeft);
        return;
      }
      press(kConfirm);
      return;
    }
    // The box of labelled answers takes an answer by its direction key.
    if (auto* neo = game().world().first<obj_choicer_neo>(); neo && engine::truthy(neo->canchoose)) {
      const double want = std::isnan(answer) ? 0 : answer;
      if (neo->mychoice != want) {
        press(want > 0.5 ? kRight : kLeft);
        return;
      }
      press(kConfirm);
      return;
    }
    if (d_ex() && clock_ % 8 == 0) {
      press(kConfirm);
      return;
    }
    step();
  }
  // Frames read as they come, until `done` holds (true) or `frames` pass.
  bool playUntil(const std::function<bool()>& done, int frames) {
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      playFrame();
    }
    return done();
  }
  void play(int frames) {
    playUntil([] { return false; }, frames);
  }
  // Dava walks to (x, y) while he is free, first across, then up or down
  // (or the other way round), reading any box that opens on the way; true
  // once he stands within a step of it.
  bool walkTo(double x, double y, bool acrossFirst = true, int frames = 600) {
    using namespace gametest::keys;
    if (running) hold(kCancel);
    for (int i = 0; i < frames; ++i) {
      obj_mainchara* p = dava();
      if (!p) return false;
      const double dx = x - p->x, dy = y - p->y;
      const bool acrossDone = std::abs(dx) < 3, downDone = std::abs(dy) < 3;
      if (acrossDone && downDone) {
        releaseAll();
        return true;
      }
      int key = 0;
      if (!engine::req(global().interact, 0)) {
        releaseAll();
        if (stopWhenHeld) return false;
        playFrame();
        continue;
      }
      if ((acrossFirst && !acrossDone) || downDone)
        key = dx > 0 ? kRight : kLeft;
      else
        key = dy > 0 ? kDown : kUp;
      if (key != held_) {
        if (held_) release(held_);
        hold(key);
        held_ = key;
      }
      step();
    }
    releaseAll();
    return false;
  }
  // Dava turns to `key` (one tap) and talks to what stands there.
  void talkTowards(int key) {
    using namespace gametest::keys;
    press(key);
    step();
    press(kConfirm);
  }

  double answer = std::nan("");  // the answer the pilot takes; NaN: the one under the cursor
  bool running = false;          // Dava runs (cancel held) where he walks
  bool stopWhenHeld = false;     // a walk ends when something holds Dava

 private:
  void releaseAll() {
    if (held_) release(held_);
    held_ = 0;
    if (running) release(gametest::keys::kCancel);
  }
  std::ostringstream out_;
  long clock_ = 0;
  int held_ = 0;
};

}  // namespace korvanith::scene_test
