#pragma once
// What a hit shows on the party: the hurt pose and the brightness of a
// member's body, and the damage numbers over it. A body is the slot's
// `charinstance`: a battle hero (battle/heroes/), or in the field's battle
// mode a field character, which carries the same fields by name (`hurt`,
// `hurttimer`, `myheight`, `tu`) in its field walk. The numbers are the
// battle display's `obj_dmgwriter` (battle/display/); this file is the one
// place the damage rules touch the display's objects.
#include "engine/object/instance.hpp"

namespace korvanith {

class obj_dmgwriter;

// The hurt pose: `hurt` 1, `hurttimer` 0. Nothing for a body that is gone.
void showHurtPose(double body);
// Full brightness at once: blend white, `darkify` 0.
void showAtFullBrightness(double body);
// Every number that has shown for a frame or more starts to leave, so that
// the new one stands alone.
void fadeShownNumbers();
// A hit's number over the body at its x and y + its height - 24: `down`
// shows the red down word, else the amount in white. Null for a body that is
// gone.
engine::Instance* makeHitNumber(double body, double amount, bool down);
// A number writer over the body, 20 pixels higher for each number stacked
// on it this turn (`tu`), for its creator to fill; null for a body that is gone.
// The battle's heals place theirs so.
obj_dmgwriter* scr_dmgwriter_selfchar(double body);

}  // namespace korvanith
