#pragma once
// What the command menus draw in the panel, after the hero boxes, while
// `myfight` is 0: the open list with the soul on its cursor, and the white
// pulse on the enemy or ally under it. And the selection frame that the
// hero boxes draw around the active member's buttons.
#include <optional>

namespace korvanith {

class obj_battlecontroller;

void drawBattleMenu(obj_battlecontroller& c);
// The animated frame in colour `colour` at (x, y): a bar along the top and
// pairs of fading lines that swing in from the ends. Advances the
// controller's `s_siner` by 2.
void scr_selectionmatrix(obj_battlecontroller& c, double x, double y, double colour);

// The share of a bar to fill, clamped to [0, 1]; nothing when the maximum is
// 0 or less (an enemy type without a row), so that no bar is drawn.
std::optional<double> hpBarShare(double hp, double maxhp);

}  // namespace korvanith
