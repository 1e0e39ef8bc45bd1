/*
 * Runs the choice box with two to four labelled options. It opens with nothing highlighted and
 * ignores input until alarm 1 sets `canchoose`; from then on each step takes the highlight from
 * the held directions and layout() works out the places that onDraw uses. Confirming stores the
 * answer in the global `choice` and sets alarm 0, which hands over to the dialogue box and removes
 * the choicer.
 */
#include <algorithm>

#include "dialogue/box/obj_choicer.hpp"
#include "dialogue/dialogue_common.hpp"
#include "engine/core/real.hpp"
#include "engine/gfx/graphics.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/audio/audio_wrappers.hpp"
#include "frame/input/input_queries.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/flags.hpp"

namespace korvanith {

void obj_choicer_neo::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, mychoice);
  ENGINE_FIELD(v, canchoose);
  ENGINE_FIELD(v, choiced);
  ENGINE_FIELD(v, choicetotal);
  ENGINE_FIELD(v, dar);
  ENGINE_FIELD(v, remfc);
  ENGINE_FIELD(v, d_add);
  ENGINE_FIELD(v, hx);
  ENGINE_FIELD(v, hy);
  ENGINE_FIELD(v, candraw);
}

ENGINE_REGISTER_OBJECT(obj_choicer_neo);

void obj_choicer_neo::onCreate() {
  GameState& g = global();
  depth = kDepthChoice;
  dar = worldScale();
  g.flag[flags::kChoiceFrames] = 0;
  // The portrait hides while the player chooses.
  remfc = g.fc;
  g.fc = 0;
  mychoice = -1;
  g.choice = -1;
  canchoose = 0;
  alarm[1] = 3;
  // The shift is in unscaled units and is multiplied by `dar` later: at a scale of 2 it becomes
  // 310, the same as the dark box's own shift.
  d_add = choiceAtTop(dar) ? 0 : 155;
  hx = 140 * dar;
  hy = (36 + d_add) * dar;
}

// Places hearts and labels from the measured text widths, so the font must be the one onDraw uses.
// Without graphics the widths stay 0 and the places are still set.
void obj_choicer_neo::layout() {
  const GameState& g = global();
  double w[4] = {0, 0, 0, 0};
  if (engine::Graphics* gfx = game().graphics()) {
    const int saved = gfx->font();
    gfx->setFont(scr_zq_get_font(engine::truthy(g.darkzone) ? "mainbig" : "main"));
    for (size_t i = 0; i < 4; ++i) w[i] = gfx->stringWidth(g.choicemsg[i]);
    gfx->setFont(saved);
  }
  const double d = dar;
  heartposx[0] = 30 * d;
  heartposx[1] = 276 * d - w[1];
  const double r0 = heartposx[0] + 16 * d + w[0];
  double m = w[2] + 16 * d;
  // The fourth label counts only in a four-way choice, so text left in its slot cannot shift a
  // three-way one.
  if (engine::req(choicetotal, 3)) m = std::max(m, w[3] + 16 * d);
  // Centres the wider of the upper and lower answers, heart included, between the left label's end
  // and the right heart. At scale 2 with widths 100, 120 and 80 the gap runs from 192 to 432, and
  // the heart lands at 256.
  heartposx[2] = r0 + (heartposx[1] - r0) / 2 - m / 2;
  heartposx[3] = heartposx[2];
  heartposy[0] = (34 + d_add) * d;
  heartposy[1] = (34 + d_add) * d;
  heartposy[2] = (16 + d_add) * d;
  heartposy[3] = (60 + d_add) * d;
  for (size_t i = 0; i < 4; ++i) {
    textposx[i] = heartposx[i] + 16 * d;
    textposy[i] = (13 + d_add) * d;
  }
  textposy[3] = (56 + d_add) * d;
  // Long answers of a three- or four-way choice do not fit beside each other
  // on the top row: the left and right ones then go down beside their hearts,
  // leaving the top row to the upper answer.
  const double gap = 8 * d;
  // In that example a left label of 300 would reach 408 with its gap, past the upper label's start
  // at 388, so the side labels move down.
  const bool crowded =
      choicetotal >= 2 && (textposx[0] + w[0] + gap > textposx[2] || textposx[2] + w[2] + gap > textposx[1]);
  if (crowded) textposy[0] = textposy[1] = (31 + d_add) * d;
  // The heart rests in the middle until an option is highlighted; the test also keeps -1 from
  // being used as an index.
  if (mychoice >= 0) {
    const size_t c = static_cast<size_t>(mychoice);
    hx = heartposx[c];
    hy = heartposy[c];
  } else {
    hx = 140 * d;
    hy = (36 + d_add) * d + (japanese() && engine::req(choicetotal, 2) ? 20 * d : 0);
  }
}

void obj_choicer_neo::onStep() {
  global().flag[flags::kChoiceFrames] += 1;
  if (engine::req(canchoose, 1)) {
    // Confirming is checked before the directions, so it takes the highlight the player saw on the
    // previous step.
    if (mychoice >= 0 && button1_p()) eventUser(0);
    if (!engine::truthy(choiced)) {
      // Of several held directions, the later in this order wins.
      if (left_h() > 0.5) mychoice = 0;
      if (right_h() > 0.5) mychoice = 1;
      if (up_h() > 0.5 && choicetotal >= 2) mychoice = 2;
      if (down_h() > 0.5 && choicetotal >= 3) mychoice = 3;
    }
  }
  layout();
}

void obj_choicer_neo::onUser(int index) {
  // A second confirm before the alarm runs is ignored, so it can neither change the answer nor
  // restart the alarm.
  if (index != 0 || !engine::req(canchoose, 1) || engine::truthy(choiced)) return;
  choiced = 1;
  global().choice = mychoice;
  alarm[0] = 1;
}

void obj_choicer_neo::onAlarm(int index) {
  if (index == 1) {
    canchoose = 1;
    return;
  }
  if (index != 0) return;
  answerChoiceInBox(remfc);
  // This destroys the instance that is running too, so `remfc` has to be handed over first.
  game().world().with<obj_choicer_neo>([](obj_choicer_neo& box) { box.destroy(); });
}

void obj_choicer_neo::onDraw() {
  // The first draw is skipped; the label places are all zero until a step has run layout().
  if (!engine::truthy(candraw)) {
    candraw = 1;
    return;
  }
  engine::Game& gm = game();
  const GameState& g = global();
  const double vx = viewX(gm), vy = viewY(gm);
  if (engine::Graphics* gfx = gm.graphics()) {
    scr_zq_set_draw_font(engine::truthy(g.darkzone) ? "mainbig" : "main");
    // The clamp keeps the loop to between two and four labels, within the four-entry arrays.
    const size_t total = static_cast<size_t>(std::clamp(choicetotal, 1.0, 3.0));
    for (size_t i = 0; i <= total; ++i) {
      gfx->setColour(engine::req(mychoice, static_cast<double>(i)) ? 65535 : 0xFFFFFF);
      gfx->drawText(vx + textposx[i], vy + textposy[i], g.choicemsg[i]);
    }
  }
  gm.drawSpriteExt(gm.sprites().get("spr_heartsmall"), 0, vx + hx, vy + hy, dar, dar, 0, 0xFFFFFF, 1);
}

void obj_choicer_neo::onRoomStart() { snd_play("snd_select"); }

}  // namespace korvanith
