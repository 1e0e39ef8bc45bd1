#pragma once
// A whole game started in the battle-test room, as `--room room_battletest`
// starts it: the test set-up, then encounter 1 (two placeholder enemies)
// against Dava and the automatic Zared. Keys are the default keyboard
// bindings, held across frames until released; the log is captured.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/battle_codes.hpp"
#include "battle/battle_state.hpp"
#include "battle/display/battle_text.hpp"
#include "battle/enemy_contract.hpp"
#include "battle/obj_battlecontroller.hpp"
#include "battle/soul/soul_objects.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/input/input.hpp"
#include "frame/state/game_state.hpp"
#include "tests/game/battle/soul_pilot.hpp"
#include "tests/game/test_game.hpp"

namespace korvanith::battle_test {

inline constexpr int kRight = 39, kLeft = 37, kUp = 38, kDown = 40;
inline constexpr int kConfirm = 'Z';

class BattleGame : public gametest::TestGame {
 public:
  explicit BattleGame(const std::string& room = "room_battletest") : TestGame("battle") {
    options().room = room;
    make();
  }

  void start() { game_->start(game_->roomOrder().find(options_.room)); }

  // While `dodge` is set, the soul steers away from the bullets (see
  // soul_pilot.hpp); while `unhurt` is set, the party's invulnerability is
  // held up during the bullet phase, so that a turn does not hang on how well
  // the soul dodges (no hit lands, and nothing is grazed).
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      const bool soul = game_->world().exists<obj_heart>();
      // The arrows are the soul's while it exists, the menus' otherwise.
      if (dodge && (soul || steering_)) steerTheSoul(*game_, [this](int key, bool down) { setKey(key, down); });
      steering_ = dodge && soul;
      if (unhurt && soul) global().inv = std::max(global().inv, kHeldInvulnerable);
      game_->step();
      if (onFrame) onFrame();
    }
  }
  // Only a change of a key is made (and recorded).
  void setKey(int key, bool down) {
    bool& held = keysDown_[key];
    if (held == down) return;
    held = down;
    if (record) record->push_back({static_cast<long>(game_->frame()), key, down});
    game_->input()->setKey(key, down);
  }
  // Down for one frame, then up for one.
  void tap(int key) {
    setKey(key, true);
    step();
    setKey(key, false);
    step();
  }
  // Taps confirm while a text is up, until `done` holds, but never while the
  // command menus are open (confirm there gives a command); false when it
  // never holds.
  bool confirmTextsUntil(const std::function<bool()>& done, int maxFrames = 2000) {
    for (int f = 0; f < maxFrames; f += 2) {
      if (done()) return true;
      if (!inMenus() && anyWriter())
        tap(kConfirm);
      else
        step(2);
    }
    return done();
  }
  // Steps until `done` holds; false when it never does.
  bool stepUntil(const std::function<bool()>& done, int maxFrames = 2000) {
    for (int f = 0; f < maxFrames; ++f) {
      if (done()) return true;
      step();
    }
    return done();
  }
  bool inMenus() const {
    return engine::req(global().myfight, myfight::kMenus) && engine::req(global().mnfight, mnfight::kPartySide) &&
           engine::Game::current().world().exists<obj_battlecontroller>();
  }
  // Through the texts into the menus, then steps the stand-in's command
  // cursor `steps` to the right (negative: left) and confirms.
  void choose(int steps) {
    ASSERT_TRUE(confirmTextsUntil([&] { return inMenus(); })) << "the command menus never opened";
    for (int i = 0; i < std::abs(steps); ++i) tap(steps > 0 ? kRight : kLeft);
    tap(kConfirm);
  }

  obj_battlecontroller* controller() { return game_->world().first<obj_battlecontroller>(); }
  bool logHas(const std::string& part) const { return logged(part) > 0; }

  std::function<void()> onFrame;
  bool dodge = true;
  bool unhurt = true;
  // When set, every key change is noted with its frame (to write input scripts).
  struct KeyEvent {
    long frame;
    int key;
    bool down;
  };
  std::vector<KeyEvent>* record = nullptr;

 private:
  static constexpr double kHeldInvulnerable = 2;
  std::map<int, bool> keysDown_;
  bool steering_ = false;
};

// The stand-in menu's commands, as cursor steps to the right from FIGHT.
inline constexpr int kAct2 = 3;    // the placeholder's act 2: mercy + 200
inline constexpr int kAct4 = 5;    // act 4: it leaves after its bullets
inline constexpr int kSpare = -2;  // two steps to the left: SPARE
inline constexpr int kDefend = -1;

}  // namespace korvanith::battle_test
