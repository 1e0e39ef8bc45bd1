/*
 * Picks a random point by drawing, testing its distance and drawing again, up to a fixed number of
 * tries.
 */
#include "bosses/king/drag_points.hpp"

#include <string>

#include "engine/core/geometry.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"

namespace korvanith {
namespace {

constexpr double kMiddleX = 320, kMiddleY = 160;
constexpr double kSpreadX = 140, kSpreadY = 120;

}  // namespace

DragPoint chooseDragPoint(engine::Random& random, double viewX, double viewY, double fromX, double fromY, double reach,
                          int tries) {
  DragPoint p;
  for (p.draws = 1;; ++p.draws) {
    // The difference of two draws centres on the middle and favours it: with viewX at 0, x falls
    // between 180 and 460.
    p.x = viewX + kMiddleX + random.random(kSpreadX) - random.random(kSpreadX);
    p.y = viewY + kMiddleY + random.random(kSpreadY) - random.random(kSpreadY);
    const double d = engine::pointDistance(fromX, fromY, p.x, p.y);
    if (d >= kDragNearest && d <= reach) return p;
    // Tested after the distance, so the last allowed draw can still succeed.
    if (p.draws >= tries) break;
  }
  p.found = false;
  engine::logLine("bosses: no drag point within " + std::to_string(reach) + " px after " + std::to_string(tries) +
                  " draws; the last one is taken");
  return p;
}

}  // namespace korvanith
