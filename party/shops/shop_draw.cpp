/*
 * Draws the shops' text, filled panels and heart cursor, and turns amounts into text; text and
 * fill set their own colour and full alpha, so neither depends on what an earlier call left.
 */
#include "party/shops/shop_draw.hpp"

#include <cmath>
#include <sstream>

namespace korvanith::shop_draw {

void text(engine::Graphics* g, double x, double y, const std::string& s, uint32_t colour) {
  if (!g) return;
  std::string shown = s;
  for (char& c : shown)
    if (c == '&') c = '\n';
  g->setColour(colour);
  g->setAlpha(1);
  g->drawText(x, y, shown);
}

void fill(engine::Graphics* g, double x1, double y1, double x2, double y2, uint32_t colour) {
  if (!g) return;
  g->setColour(colour);
  g->setAlpha(1);
  g->drawRectangle(x1, y1, x2, y2, false);
}

void heart(engine::Game& game, double x, double y) {
  game.drawSpriteExt(game.sprites().get("spr_heart"), 0, x, y, 1, 1, 0, kWhite, 1);
}

std::string number(double n) {
  std::ostringstream s;
  // Halves round away from zero, so 12.5 shows as 13.
  s << std::round(n);
  return s.str();
}

}  // namespace korvanith::shop_draw
