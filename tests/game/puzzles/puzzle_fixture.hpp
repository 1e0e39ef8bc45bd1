#pragma once
// A whole game started in a puzzle room as `--room NAME` starts it, with the
// story state a test sets first (as `--set` does), walked by the arrow keys
// and driven by the confirm key. Every key change can be noted with its
// frame, which is how the input scripts of tests/data/puzzles were written.
#include <cmath>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "dialogue/dialogue_scripts.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_script.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/encounters/obj_chaseenemy.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "tests/game/test_game.hpp"
#include "tests/support/source_dir.hpp"

namespace korvanith::puzzle_test {

using namespace gametest::keys;

class PuzzleGame : public gametest::TestGame {
 public:
  PuzzleGame() : TestGame("puzzles") {}

  // Makes the game for `room`, sets the story state, enters the room and
  // lets it settle for a frame; `drawn` draws real pixels (picture()).
  void start(const std::string& room, const std::function<void(GameState&)>& story = {}, bool drawn = false) {
    options().room = room;
    make(drawn);
    if (story) story(global());
    enter(room);
    step();
  }
  // Removes the room's chase enemies, as their battles do, so that a walk
  // through the room is not cut short by one.
  void sendAwayChaseEnemies() {
    game().world().with<obj_chaseenemy>([](obj_chaseenemy& e) { e.destroy(); });
  }
  // Plays an input script of tests/data/puzzles from the next frame on.
  void play(const std::string& name) {
    std::string error;
    script_ = engine::InputScript::load(std::string(KORVANITH_DATA_DIR) + "/tests/data/puzzles/" + name, error);
    ASSERT_TRUE(script_) << error;
    game().setBeforeFrame([this](engine::Game& g) { script_->apply(static_cast<long>(g.frame()), *g.input()); });
  }
  long scriptEnd() const { return script_ ? static_cast<long>(script_->lastFrame()) : 0; }

  obj_mainchara& player() {
    auto* p = game().world().first<obj_mainchara>();
    EXPECT_NE(p, nullptr);
    return *p;
  }
  // The middle of the player's feet (its walking mask, at dark-world size).
  double feetX() { return player().x + 19; }
  double feetY() { return player().y + 64; }

  void key(int code, bool down) {
    if (recording) notes_.push_back({static_cast<long>(game().frame()), code, down});
    hold(code, down);
  }
  // Walks the feet to (x, y): first across, then up or down. False when
  // the walk got stuck.
  bool walkTo(double x, double y) { return walkAxis(true, x) && walkAxis(false, y); }
  // Turns the player towards `arrow` with a one-frame press.
  void face(int arrow) {
    key(arrow, true);
    step();
    key(arrow, false);
    step();
  }
  // One press of confirm, then `after` frames.
  void confirm(int after = 2) {
    key(kConfirm, true);
    step();
    key(kConfirm, false);
    step(after);
  }
  // Confirms through every dialogue box until none is left (at most `limit`
  // presses, each after the page has had time to type out).
  void closeBoxes(int limit = 40) {
    for (int i = 0; i < limit && d_ex(); ++i) {
      step(20);  // let the page type out
      confirm(3);
    }
  }

  // The noted key changes as an input script, for writing a new one.
  bool recording = false;
  void writeScript(const std::string& path, const std::string& header) const {
    std::ofstream out(path);
    out << header;
    for (const Note& n : notes_) out << n.frame << " " << keyName(n.key) << (n.down ? " down" : " up") << "\n";
  }

 private:
  static std::string keyName(int code) {
    switch (code) {
      case kUp:
        return "up";
      case kDown:
        return "down";
      case kLeft:
        return "left";
      case kRight:
        return "right";
      case kConfirm:
        return "z";
      default:
        return "x";
    }
  }

 public:
 private:
  bool walkAxis(bool across, double target) {
    constexpr double kNear = 3;
    constexpr int kLimit = 600;
    auto where = [&] { return across ? feetX() : feetY(); };
    if (std::fabs(target - where()) <= kNear) return true;
    const int towards = across ? (target > where() ? kRight : kLeft) : (target > where() ? kDown : kUp);
    key(towards, true);
    int stuck = 0;
    double last = where();
    bool arrived = false;
    for (int i = 0; i < kLimit && !arrived && stuck <= 10; ++i) {
      step();
      arrived = std::fabs(target - where()) <= kNear;
      stuck = std::fabs(where() - last) < 0.5 ? stuck + 1 : 0;
      last = where();
    }
    key(towards, false);
    step();
    return arrived;
  }

  struct Note {
    long frame;
    int key;
    bool down;
  };
  std::vector<Note> notes_;
  std::optional<engine::InputScript> script_;
};

}  // namespace korvanith::puzzle_test
