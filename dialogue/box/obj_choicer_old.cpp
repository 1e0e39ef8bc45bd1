/*
 * Runs the two-option box, which draws only a heart beside labels already in the question's text.
 * Left or right flips `mychoice`, confirming copies it to the global `choice`, and an alarm one
 * step later passes control to the dialogue box and removes the choicer.
 */
#include "dialogue/dialogue_common.hpp"
#include "dialogue/box/obj_choicer.hpp"
#include "engine/core/real.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/input/input_queries.hpp"

namespace korvanith {

void obj_choicer_old::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, mychoice);
  ENGINE_FIELD(v, canchoose);
  ENGINE_FIELD(v, choiced);
  ENGINE_FIELD(v, dar);
  ENGINE_FIELD(v, hx);
  ENGINE_FIELD(v, hy);
  ENGINE_FIELD(v, top);
}

ENGINE_REGISTER_OBJECT(obj_choicer_old);

void obj_choicer_old::onCreate() {
  depth = kDepthChoice;
  dar = worldScale();
  sprite_index = game().sprites().get("spr_choiceheart");
  mychoice = 0;
  global().choice = -1;
  canchoose = 0;
  alarm[1] = 3;
  place();
}

// Runs again on every step, so the heart follows both the choice and a dialogue box that changes
// sides.
void obj_choicer_old::place() {
  top = choiceAtTop(dar) ? 1 : 0;
  hx = (engine::req(mychoice, 0) ? 89 : 185) * dar;
  hy = (engine::truthy(top) ? 55 : 210) * dar;
}

void obj_choicer_old::onStep() {
  // A press before alarm 1 has set `canchoose` has no effect, because onUser turns it away.
  if (button1_p()) eventUser(0);
  // Either key goes to the other option.
  if (left_p() > 0.5 || right_p() > 0.5) mychoice = engine::req(mychoice, 0) ? 1 : 0;
  place();
}

void obj_choicer_old::onUser(int index) {
  if (index != 0 || !engine::req(canchoose, 1) || engine::truthy(choiced)) return;
  choiced = 1;
  // The answer is fixed here, as onStep goes on flipping `mychoice` until the alarm.
  global().choice = mychoice;
  alarm[0] = 1;
}

void obj_choicer_old::onAlarm(int index) {
  if (index == 1) {
    canchoose = 1;
    return;
  }
  if (index != 0) return;
  // This box never changes `fc`, so -1 tells the handover to leave it alone.
  answerChoiceInBox(-1);
  game().world().with<obj_choicer_old>([](obj_choicer_old& box) { box.destroy(); });
}

void obj_choicer_old::onDraw() {
  game().drawSpriteExt(sprite_index, 0, viewX(game()) + hx, viewY(game()) + hy, dar, dar, 0, 0xFFFFFF, 1);
}

}  // namespace korvanith
