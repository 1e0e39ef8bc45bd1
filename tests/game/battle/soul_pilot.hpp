#pragma once
// A simple player for the bullet phase: each frame the soul looks at where
// every active bullet will pass it in the next frames (as if the soul stood
// still) and steers away from the nearest miss that is too near, across the
// bullet's path; with nothing to fear it drifts back towards the box's
// middle. Good enough to outlive the placeholder enemies' attacks for a few
// turns, not to be untouchable.
#include <algorithm>
#include <cmath>
#include <functional>

#include "battle/soul/soul_objects.hpp"
#include "engine/collision/collision.hpp"
#include "engine/game.hpp"
#include "tests/game/test_game.hpp"

namespace korvanith::battle_test {

// Sets the four arrows for this frame through `setKey`; all released while no soul exists.
inline void steerTheSoul(engine::Game& game, const std::function<void(int key, bool down)>& setKey) {
  namespace keys = gametest::keys;
  constexpr double kHorizon = 24;  // frames looked ahead
  constexpr double kMargin = 10;   // clearance wanted beyond both half sizes
  constexpr double kHomeSlack = 12, kLean = 0.4;
  engine::World& world = game.world();
  bool left = false, right = false, up = false, down = false;
  if (const obj_heart* soul = world.first<obj_heart>()) {
    const engine::Rect s = game.collision().bounds(*soul);
    const double cx = (s.left + s.right) / 2, cy = (s.top + s.bottom) / 2;
    double fx = 0, fy = 0;
    world.with<obj_collidebullet>([&](obj_collidebullet& b) {
      if (b.active < 1) return;
      const engine::Rect r = game.collision().bounds(b);
      if (r.empty()) return;
      const double rx = (r.left + r.right) / 2 - cx, ry = (r.top + r.bottom) / 2 - cy;
      const double vx = b.hspeed(), vy = b.vspeed(), v2 = vx * vx + vy * vy;
      const double t = v2 > 1e-9 ? std::clamp(-(rx * vx + ry * vy) / v2, 0.0, kHorizon) : 0;
      // Where the bullet passes nearest, from the soul's centre.
      double qx = rx + vx * t, qy = ry + vy * t;
      const double reachX = (r.right - r.left + s.right - s.left) / 2 + kMargin;
      const double reachY = (r.bottom - r.top + s.bottom - s.top) / 2 + kMargin;
      if (std::fabs(qx) >= reachX || std::fabs(qy) >= reachY) return;
      if (std::hypot(qx, qy) < 1) {
        // Head on: sideways, towards the middle of the view.
        qx = -vy;
        qy = vx;
        if (qx * (cx - 320) + qy * (cy - 170) > 0) qx = -qx, qy = -qy;
      }
      const double q = std::hypot(qx, qy), urgency = 1 / (1 + t);
      fx -= qx / q * urgency;
      fy -= qy / q * urgency;
    });
    if (std::hypot(fx, fy) < 1e-4) {
      if (const obj_growtangle* box = world.first<obj_growtangle>()) {
        if (std::fabs(box->x - cx) > kHomeSlack) fx = box->x - cx;
        if (std::fabs(box->y - cy) > kHomeSlack) fy = box->y - cy;
      }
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
