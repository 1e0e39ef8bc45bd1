#pragma once
// A simple player for the bullet phase: each frame the soul steers away
// from the active bullets near it (where they will be a few frames on), and
// back towards the box's middle when nothing threatens it. Good enough to
// outlive the placeholder enemies' attacks for a few turns, not to be
// untouchable.
#include <cmath>
#include <functional>

#include "battle/soul/soul_objects.hpp"
#include "engine/game.hpp"
#include "tests/game/test_game.hpp"

namespace korvanith::battle_test {

// Sets the four arrows for this frame through `setKey`; all released while no soul exists.
inline void steerTheSoul(engine::Game& game, const std::function<void(int key, bool down)>& setKey) {
  namespace keys = gametest::keys;
  constexpr double kReach = 60, kLookAhead = 3, kHome = 0.00005, kLean = 0.4;
  engine::World& world = game.world();
  bool left = false, right = false, up = false, down = false;
  if (const obj_heart* soul = world.first<obj_heart>()) {
    const double cx = soul->x + 10, cy = soul->y + 10;
    double fx = 0, fy = 0;
    world.with<obj_collidebullet>([&](obj_collidebullet& b) {
      const double bx = b.x + b.hspeed() * kLookAhead + 4, by = b.y + b.vspeed() * kLookAhead + 4;
      const double dx = cx - bx, dy = cy - by, dist = std::hypot(dx, dy);
      if (dist < kReach && dist > 0.01) {
        fx += dx / (dist * dist);
        fy += dy / (dist * dist);
      }
    });
    if (const obj_growtangle* box = world.first<obj_growtangle>()) {
      fx += (box->x - cx) * kHome;
      fy += (box->y - cy) * kHome;
    }
    const double m = std::hypot(fx, fy);
    if (m > 1e-4) {
      right = fx > kLean * m;
      left = fx < -kLean * m;
      down = fy > kLean * m;
      up = fy < -kLean * m;
    }
  }
  setKey(keys::kLeft, left);
  setKey(keys::kRight, right);
  setKey(keys::kUp, up);
  setKey(keys::kDown, down);
}

}  // namespace korvanith::battle_test
