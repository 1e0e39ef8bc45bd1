#pragma once
// The player's movement rules, apart from the object so that each reads as
// one rule: the running step, the facing rule and the wall rules.
#include <functional>

namespace korvanith {

// The direction buttons held this frame.
struct HeldDirections {
  bool left = false, right = false, up = false, down = false;

  bool any() const { return left || right || up || down; }
  // The held direction of highest priority (up, down, left, right) as a
  // facing (0 down, 1 right, 2 up, 3 left); -1 when nothing is held.
  double pressDirection() const;
};

// The running step by the frames of running in a row so far.
double runStepLength(bool darkWorld, double runtimer);

// The new facing. `nothingHeldBefore` is true when no direction was held
// last frame: then a fresh press turns the player at once. Otherwise the
// player keeps facing a direction whose key stays held, turns round on the
// opposite key and turns to the press direction when its key is let go.
double facingRule(double facing, bool nothingHeldBefore, const HeldDirections& held);

// The outcome of the wall rules for one step.
struct WallStep {
  double slideX = 0, slideY = 0;  // the corner slide, applied at once
  double px = 0, py = 0;          // the step that follows it
  bool contact = false;           // a rule applied (this stops a run's build-up)
};

// Whether the player's mask, placed at a position, meets no wall.
using FreeAt = std::function<bool(double x, double y)>;

// The wall rules for a step (px, py) from (x, y): a horizontal step into a
// wall first tries to slide round the corner by up to `wspeed` pixels (not
// against a held vertical key), then is shortened; a vertical step the same
// with the axes swapped; a diagonal that still meets a wall is shortened on
// both axes together.
WallStep applyWallRules(double x, double y, double px, double py, double wspeed, const HeldDirections& held,
                        const FreeAt& freeAt);

}  // namespace korvanith
