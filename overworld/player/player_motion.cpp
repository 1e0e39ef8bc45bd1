/*
 * Works out the player's step length, facing and wall handling from plain values. The functions
 * share no state: each returns its result, and the wall rules learn about the room through the
 * `freeAt` callback alone. In `applyWallRules` a corner slide comes first, and the later checks
 * measure from the slid position, so the caller has to apply the slide before the remaining step.
 */
#include "overworld/player/player_motion.hpp"

#include <cmath>

#include "engine/core/real.hpp"
#include "overworld/player/facing.hpp"

namespace korvanith {
namespace {

// One step of 1 toward 0; what is smaller than 1 becomes 0.
double towardZero(double v) {
  if (std::fabs(v) < 1) return 0;
  return v - engine::sign(v);
}

// The first value from `v` toward 0 (both ends included) that `ok` accepts; 0 if none.
double shorten(double v, const std::function<bool(double)>& ok) {
  // Steps of 1 keep the fraction until the end: 2.5 is tried as 2.5, 1.5, 0.5 and 0. A result of 0
  // does not prove that the starting place is free.
  for (double i = v;; i = towardZero(i)) {
    if (ok(i)) return i;
    if (i == 0) return 0;
  }
}

}  // namespace

double HeldDirections::pressDirection() const {
  if (up) return 2;
  if (down) return 0;
  if (left) return 3;
  if (right) return 1;
  return -1;
}

double runStepLength(bool darkWorld, double runtimer) {
  // Each limit belongs to the lower band: in the dark world a `runtimer` of 10 gives 6, 60 gives 8
  // and anything above gives 9.
  const int band = engine::rle(runtimer, 10) ? 0 : engine::rle(runtimer, 60) ? 1 : 2;
  static constexpr double kLight[] = {4, 5, 6};
  static constexpr double kDark[] = {6, 8, 9};
  return darkWorld ? kDark[band] : kLight[band];
}

// Opposite keys held together settle on up or left: facing left with both held turns right in the
// third check and back to left in the fourth. The -1 of `pressDirection` never gets through, as
// each use of `press` asks `any()` first.
double facingRule(double facing, bool nothingHeldBefore, const HeldDirections& held) {
  const double press = held.pressDirection();
  if (nothingHeldBefore && held.any()) facing = press;
  // Each check sees the facing that the checks before it left.
  if (engine::req(facing, kFacingUp)) {
    if (held.down) facing = kFacingDown;
    if (!held.up && held.any()) facing = press;
  }
  if (engine::req(facing, kFacingDown)) {
    if (held.up) facing = kFacingUp;
    if (!held.down && held.any()) facing = press;
  }
  if (engine::req(facing, kFacingLeft)) {
    if (held.right) facing = kFacingRight;
    if (!held.left && held.any()) facing = press;
  }
  if (engine::req(facing, kFacingRight)) {
    if (held.left) facing = kFacingLeft;
    if (!held.right && held.any()) facing = press;
  }
  return facing;
}

WallStep applyWallRules(double x, double y, double px, double py, double wspeed, const HeldDirections& held,
                        const FreeAt& freeAt) {
  WallStep s;
  s.px = px;
  s.py = py;
  if (!freeAt(x + s.px, y)) {
    s.contact = true;
    // The longest slide is tried first, and up before down at the same length. A slide replaces
    // the vertical part of the step, so `py` becomes 0.
    for (double g = wspeed; engine::rge(g, 1); g -= 1) {
      if (!held.down && freeAt(x + s.px, y - g)) {
        s.slideY = -g;
        s.py = 0;
        break;
      }
      if (!held.up && freeAt(x + s.px, y + g)) {
        s.slideY = g;
        s.py = 0;
        break;
      }
    }
    y += s.slideY;
    s.px = shorten(s.px, [&](double i) { return freeAt(x + i, y); });
  } else if (!freeAt(x, y + s.py)) {
    s.contact = true;
    for (double g = wspeed; engine::rge(g, 1); g -= 1) {
      if (!held.right && freeAt(x - g, y + s.py)) {
        s.slideX = -g;
        s.px = 0;
        break;
      }
      if (!held.left && freeAt(x + g, y + s.py)) {
        s.slideX = g;
        s.px = 0;
        break;
      }
    }
    x += s.slideX;
    s.py = shorten(s.py, [&](double i) { return freeAt(x, y + i); });
  }
  if (!freeAt(x + s.px, y + s.py)) {
    s.contact = true;
    double a = s.px, b = s.py;
    // An axis that reaches 0 stays there while the other goes on: (4, -2) is followed by (3, -1),
    // (2, 0), (1, 0) and (0, 0).
    while (!freeAt(x + a, y + b)) {
      if (a == 0 && b == 0) break;
      a = towardZero(a);
      b = towardZero(b);
    }
    s.px = a;  // the loop stops at a free pair or at (0, 0)
    s.py = b;
  }
  return s;
}

}  // namespace korvanith
