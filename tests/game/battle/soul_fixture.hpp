#pragma once
// The player's side of a bullet phase on its own: the battle-test room
// emptied (a 640 x 480 dark view), started as `--room` starts it, with the
// bullet phase's numbers set (`mnfight` 2, `turntimer`), and the box and the
// soul made where the enemies make them. Keys are held across frames.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "battle/battle_codes.hpp"
#include "battle/battle_state.hpp"
#include "battle/soul/soul_objects.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/input/input.hpp"
#include "engine/trace/trace.hpp"
#include "frame/state/game_state.hpp"
#include "tests/game/test_game.hpp"

namespace korvanith::soul_test {

namespace keys = gametest::keys;

// Where the enemies put the box, and where the soul lands in it.
inline constexpr double kBoxX = 320, kBoxY = 170;
inline constexpr double kSoulX = 310, kSoulY = 160;
// The soul's mask inside its sprite, and the box's hollow when grown.
inline constexpr double kMaskInset = 2, kMaskSize = 16;
inline constexpr double kHollowLeft = 250, kHollowRight = 390, kHollowTop = 100, kHollowBottom = 240;

class SoulGame : public gametest::TestGame {
 public:
  explicit SoulGame(const std::string& room = "room_battletest") : TestGame("soul") {
    options().room = room;
    make();
    setRoom(room, "room " + room + "\nsize 640 480\nview 0 0 640 480 port 0 0 640 480\n");
    enter(room);
    GameState& g = global();
    g.darkzone = 1;
    g.myfight = myfight::kEnemies;
    g.mnfight = mnfight::kBullets;
    g.inv = -1;
    battle().turntimer = 500;
  }

  engine::World& world() { return game_->world(); }

  // The box, grown to its full size.
  obj_growtangle* grownBox() {
    auto* box = world().create<obj_growtangle>(kBoxX, kBoxY);
    step(15);
    return box;
  }
  // The soul at its landing point.
  obj_heart* soul(double x = kSoulX, double y = kSoulY) { return world().create<obj_heart>(x, y); }
  obj_grazebox* grazeBox() { return world().first<obj_grazebox>(); }

  // A still regular bullet whose 16 x 16 box has its top-left corner at (x, y).
  obj_regularbullet* bullet(double x, double y) {
    auto* b = world().create<obj_regularbullet>(x, y);
    b->sprite_index = game_->sprites().find("spr_diamondbullet");
    return b;
  }

  void openTrace() { game_->trace().open(trace_); }
  std::string trace() const { return trace_.str(); }

 private:
  std::ostringstream trace_;
};

}  // namespace korvanith::soul_test
