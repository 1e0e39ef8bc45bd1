#pragma once
// The battle's hero boxes: the shared boxes with the five command buttons
// beneath each (lit on the current member's box), the glow of SPARE when an
// enemy can be spared and of Ziriru's MAGIC when a tired enemy can be
// pacified, and the selection frame of the member whose turn it is.
namespace korvanith {

class obj_battlecontroller;

void drawBattleHeroBoxes(obj_battlecontroller& c);

// Whether SPARE glows: an enemy still in the battle has 100 mercy or more.
bool spareGlows();
// Whether Ziriru's MAGIC glows: a tired enemy is in the battle and the
// tension is 40 or more, outside encounter 31.
bool pacifyGlows();

}  // namespace korvanith
