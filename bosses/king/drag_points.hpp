#pragma once
// Where the drag chain pulls the box next: a point drawn around the middle
// of the view, drawn again until it lies between 100 px and the chain's
// reach from where the chain stands. The drawing is bounded: after
// `kDragPointTries` draws the last one is taken (and logged), so a reach
// that no point can meet never hangs the battle. With the chains' own
// reaches (120 to 140 px) a point is found within a few dozen draws.
namespace engine {
class Random;
}

namespace korvanith {

inline constexpr int kDragPointTries = 1000;
inline constexpr double kDragNearest = 100;

struct DragPoint {
  double x = 0, y = 0;
  int draws = 0;      // how many points were drawn
  bool found = true;  // false: the cap was reached and the last draw is taken
};

DragPoint chooseDragPoint(engine::Random& random, double viewX, double viewY, double fromX, double fromY, double reach,
                          int tries = kDragPointTries);

}  // namespace korvanith
