#pragma once
// What the lesson's two enemies share, the training dummy of the practice
// battle and Ziriru of its duel: Dava's visit for an act, and their looks.
#include "battle/enemy_contract.hpp"

namespace korvanith {

// Steps 10 to 20 of an act in which Dava's marker walks up to (toX, toY),
// acts there and walks back to Dava's place; the step counter is the
// enemy's `actcon`, moved on by its alarm 4. Step 15, the reply, is the
// caller's: it writes the reply, opens it and sets `actcon` 16. At step 20
// the marker goes, Dava shows again and the act ends (`actcon` 1).
void stepDavaVisit(obj_monsterparent& self, engine::InstanceId& marker, double toX, double toY);

// Their drawing at twice the sprite size: while hurt, `hurtLook` (frame 0)
// shaken from side to side until the hurt is over; idle, `idleLook` a frame
// every 5 drawings, with the menus' white highlight while `flash` is 1.
void drawLessonLook(obj_monsterparent& self, double& siner, double& hurtshake, engine::SpriteIndex hurtLook,
                    engine::SpriteIndex idleLook);

}  // namespace korvanith
