// Small routines of the file layer: the console-aware filled rectangle, the
// end of the game.
#include <algorithm>
#include <cmath>

#include "engine/game.hpp"
#include "engine/gfx/graphics.hpp"
#include "engine/platform/platform.hpp"
#include "save/files/ossafe.hpp"
#include "save/files/ossafe_detail.hpp"

namespace korvanith {
void ossafe_fill_rectangle(double x1, double y1, double x2, double y2) {
  if (!engine::Game::hasCurrent()) return;
  engine::Game& game = engine::Game::current();
  // Sorted corners make x2 and y2 the far edges, which the PlayStation step below needs in order
  // to grow the rectangle. There (10, 5)-(2, 1) becomes (2, 1)-(11, 6).
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  engine::Platform* p = game.platform();
  if (p && engine::isPlayStation(p->kind())) {
    x2 += 1;
    y2 += 1;
  }
  if (engine::Graphics* g = game.graphics()) g->drawRectangle(x1, y1, x2, y2, false);
}

void ossafe_game_end() {
  if (!engine::Game::hasCurrent()) return;
  engine::Game& game = engine::Game::current();
  engine::Platform* p = game.platform();
  // Android is tested first and ends both the application and the game. A console restarts the
  // game instead of ending it; without a platform the game just ends.
  if (p && p->kind() == engine::PlatformKind::Android) {
    p->endApplication();
    game.end();
  } else if (p && engine::isConsole(p->kind())) {
    game.restart();
  } else {
    game.end();
  }
}

}  // namespace korvanith
