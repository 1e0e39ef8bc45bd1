#pragma once
// A whole game started in the battle-test room, as `--room room_battletest`
// starts it: the test set-up, then encounter 1 (two placeholder enemies)
// against Dava and the automatic Zared. Keys are the default keyboard
// bindings, held across frames until released; the log is captured.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/battle_codes.hpp"
#include "battle/battle_state.hpp"
#include "battle/display/battle_text.hpp"
#include "battle/enemy_contract.hpp"
#include "battle/heroes/obj_attackpress.hpp"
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
  // Through the texts into the command menus of the member whose turn it is.
  void toMenus() {
    ASSERT_TRUE(confirmTextsUntil([&] { return inMenus(); })) << "the command menus never opened";
  }
  // The cursor of menu row `row` for the member whose turn it is.
  double cursor(double row) const {
    return global().bmenucoord[static_cast<std::size_t>(row)][static_cast<std::size_t>(battle().charturn)];
  }
  // In the main buttons: steps right to button `b` (button::kFight ...) and confirms.
  void pressButton(double b) {
    toMenus();
    for (int i = 0; i < 5 && !engine::req(cursor(bmenu::kButtons), b); ++i) tap(kRight);
    tap(kConfirm);
  }
  // In a target list: steps down to slot `slot` and confirms.
  void pickTarget(double slot) {
    const double row = global().bmenuno;
    for (int i = 0; i < 3 && !engine::req(cursor(row), slot); ++i) tap(kDown);
    tap(kConfirm);
  }
  // In a two-column list (magic, items, acts): walks to entry `k` and confirms.
  void pickEntry(double k) {
    const double row = global().bmenuno;
    for (int i = 0; i < 12 && !engine::req(cursor(row), k); ++i) {
      const double at = cursor(row);
      const double rowNow = std::floor(std::fmod(at, 6) / 2), rowWanted = std::floor(std::fmod(k, 6) / 2);
      if (at < 6 && k >= 6)
        tap(kDown);
      else if (rowNow < rowWanted)
        tap(kDown);
      else if (rowNow > rowWanted)
        tap(kUp);
      else
        tap(kRight);
    }
    tap(kConfirm);
    step();  // a confirm in a list locks confirm out for two frames
  }
  // The leader's ACT `act` on enemy `enemy`; SPARE, FIGHT at an enemy; DEFEND.
  void act(double enemy, double act) {
    pressButton(button::kActOrMagic);
    pickTarget(enemy);
    pickEntry(act);
  }
  void spare(double enemy) {
    pressButton(button::kSpare);
    pickTarget(enemy);
  }
  void fight(double enemy) {
    pressButton(button::kFight);
    pickTarget(enemy);
  }
  void defend() { pressButton(button::kDefend); }
  // Once the FIGHT bars are up, confirm on the frame the first bolt reaches
  // its spot: a critical strike. False when the bars never come.
  bool strikeOnTheSpot() {
    if (!stepUntil([&] { return game_->world().exists<obj_attackpress>(); })) return false;
    for (int f = 0; f < 200; ++f) {
      obj_attackpress* bars = game_->world().first<obj_attackpress>();
      if (!bars || bars->boltframe.empty()) return false;
      if (bars->close(0) <= 1) {
        setKey(kConfirm, true);
        step();
        setKey(kConfirm, false);
        step();
        return true;
      }
      step();
    }
    return false;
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

// The placeholder's acts (encounter 1).
inline constexpr double kActText = 0;    // a text only
inline constexpr double kActPoke = 1;    // the first time: the automatic hero misses it from then on
inline constexpr double kActPraise = 2;  // mercy + 200
inline constexpr double kActCalm = 3;    // spareable after its bullets
inline constexpr double kActShoo = 4;    // it leaves after its bullets

}  // namespace korvanith::battle_test
