// Messages 120 to 141: Ziriru's talks on the way from the castle front
// through the castle town: the hooded stranger and the legend, the running
// hint, the practice battle and the great door.
#include "dialogue/box/face_prefix.hpp"
#include "dialogue/messages/message_patterns.hpp"
#include "dialogue/scr_text.hpp"
#include "engine/core/real.hpp"
#include "frame/input/buttons.hpp"
#include "frame/input/input_names.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"

namespace korvanith {
namespace {

// The castle-front scene's step that skips the legend and talks at once.
constexpr double kCastleFrontSkipLegend = 30;
// The practice scene's step that starts the battle when the box closes.
constexpr double kPracticeBattle = 20;

}  // namespace

// The hooded stranger offers to show the legend.
KV_MESSAGE(120) {
  auto& msg = global().msg;
  labels({scr_zq_get_lang_string("scr_text_120_label_0"), scr_zq_get_lang_string("scr_text_120_label_1")});
  msg[0] = scr_zq_get_lang_string("scr_text_120_0");
  msg[1] = scr_zq_get_lang_string("scr_text_120_1");
  msg[2] = scr_zq_get_lang_string("scr_text_120_2");
  msg[3] = scr_zq_get_lang_string("scr_text_120_3");
  msg[4] = scr_zq_get_lang_string("scr_text_120_4");
  msg[5] = scr_zq_get_lang_string("scr_text_120_5");
  msg[6] = scr_zq_get_lang_string("scr_text_120_6");
  blank(7);
}

// Either answer leads to the same second question.
KV_MESSAGE(121) {
  GameState& g = global();
  auto& msg = g.msg;
  labels({scr_zq_get_lang_string("scr_text_121_label_0"), scr_zq_get_lang_string("scr_text_121_label_1")});
  if (engine::req(g.choice, 0)) msg[0] = scr_zq_get_lang_string("scr_text_121_0");
  if (engine::req(g.choice, 1)) {
    msg[0] = scr_zq_get_lang_string("scr_text_121_1");
    msg[1] = scr_zq_get_lang_string("scr_text_121_2");
    msg[2] = scr_zq_get_lang_string("scr_text_121_3");
    msg[3] = scr_zq_get_lang_string("scr_text_121_4");
    msg[4] = scr_zq_get_lang_string("scr_text_121_5");
    blank(5);
  }
}

// The first option leaves the scene at its step, which then fades out to the
// legend; the second skips it: the scene talks at once, turning Zared at
// entries 17 and 18 while the box is still open.
KV_MESSAGE(122) {
  GameState& g = global();
  auto& msg = g.msg;
  if (engine::req(g.choice, 0)) msg[0] = scr_zq_get_lang_string("scr_text_122_0");
  if (engine::req(g.choice, 1)) {
    g.flag[flags::kLegendSkipped] = 1;
    setSceneField("obj_darkcastle_event", "con", kCastleFrontSkipLegend);
    msg[0] = scr_zq_get_lang_string("scr_text_122_1");
    msg[1] = scr_zq_get_lang_string("scr_text_122_2");
    scr_zarface(2, 0);
    msg[3] = scr_zq_get_lang_string("scr_text_122_3");
    msg[4] = scr_zq_get_lang_string("scr_text_122_4");
    scr_zirface(5, 0);
    msg[6] = scr_zq_get_lang_string("scr_text_122_5");
    scr_zarface(7, 0);
    msg[8] = scr_zq_get_lang_string("scr_text_122_6");
    msg[9] = scr_zq_get_lang_string("scr_text_122_7");
    scr_zirface(10, 0);
    msg[11] = scr_zq_get_lang_string("scr_text_122_8");
    msg[12] = scr_zq_get_lang_string("scr_text_122_9");
    scr_zarface(13, 1);
    msg[14] = scr_zq_get_lang_string("scr_text_122_10");
    msg[15] = scr_zq_get_lang_string("scr_text_122_11");
    msg[16] = scr_zq_get_lang_string("scr_text_122_12");
    msg[17] = scr_zq_get_lang_string("scr_text_122_13");
    msg[18] = scr_zq_get_lang_string("scr_text_122_14");
    scr_zirface(19, 1);
    msg[20] = scr_zq_get_lang_string("scr_text_122_15");
  }
}

// Ziriru's hint: running with the cancel control.
KV_MESSAGE(130) {
  auto& msg = global().msg;
  labels({scr_zq_get_lang_string("scr_text_130_label_0"), scr_zq_get_lang_string("scr_text_130_label_1")});
  msg[0] = withControlName(scr_zq_get_lang_string("scr_text_130_0"), buttons::kCancel);
  msg[1] = scr_zq_get_lang_string("scr_text_130_1");
  blank(2);
}

KV_MESSAGE(131) {
  GameState& g = global();
  auto& msg = g.msg;
  if (engine::req(g.choice, 0)) {
    g.fe = 3;
    msg[0] = scr_zq_get_lang_string("scr_text_131_0");
    msg[1] = scr_zq_get_lang_string("scr_text_131_1");
    msg[2] = scr_zq_get_lang_string("scr_text_131_2");
  }
  if (engine::req(g.choice, 1)) {
    g.fe = 0;
    msg[0] = withControlName(scr_zq_get_lang_string("scr_text_131_3"), buttons::kCancel);
    msg[1] = scr_zq_get_lang_string("scr_text_131_4");
    msg[2] = scr_zq_get_lang_string("scr_text_131_5");
  }
}

// Ziriru offers a practice battle against his training dummy.
KV_MESSAGE(135) {
  auto& msg = global().msg;
  labels({scr_zq_get_lang_string("scr_text_135_label_0"), scr_zq_get_lang_string("scr_text_135_label_1")});
  msg[0] = scr_zq_get_lang_string("scr_text_135_0");
  msg[1] = scr_zq_get_lang_string("scr_text_135_1");
  msg[2] = scr_zq_get_lang_string("scr_text_135_2");
  msg[3] = scr_zq_get_lang_string("scr_text_135_3");
  blank(4);
}

// Accepting starts the battle when the box closes; declining gets an
// explanation that names the menu control instead.
KV_MESSAGE(136) {
  GameState& g = global();
  auto& msg = g.msg;
  if (engine::req(g.choice, 0)) {
    msg[0] = scr_zq_get_lang_string("scr_text_136_0");
    setSceneField("obj_tutorialbattleevent", "con", kPracticeBattle);
  }
  if (engine::req(g.choice, 1)) {
    msg[0] = scr_zq_get_lang_string("scr_text_136_1");
    msg[1] = scr_zq_get_lang_string("scr_text_136_2");
    msg[2] = scr_zq_get_lang_string("scr_text_136_3");
    msg[3] = scr_zq_get_lang_string("scr_text_136_4");
    msg[4] = scr_zq_get_lang_string("scr_text_136_5") + scr_get_input_name(buttons::kMenu) +
             scr_zq_get_lang_string("scr_text_136_6");
    scr_noface(5);
    msg[6] = scr_zq_get_lang_string("scr_text_136_7");
  }
}

// Ziriru at the great door out of the castle town.
KV_MESSAGE(140) {
  auto& msg = global().msg;
  labels({scr_zq_get_lang_string("scr_text_140_label_0"), scr_zq_get_lang_string("scr_text_140_label_1")});
  msg[0] = scr_zq_get_lang_string("scr_text_140_0");
  msg[1] = scr_zq_get_lang_string("scr_text_140_1");
  msg[2] = scr_zq_get_lang_string("scr_text_140_2");
  msg[3] = scr_zq_get_lang_string("scr_text_140_3");
  msg[4] = scr_zq_get_lang_string("scr_text_140_4");
  msg[5] = scr_zq_get_lang_string("scr_text_140_5");
  msg[6] = scr_zq_get_lang_string("scr_text_140_6");
  msg[7] = scr_zq_get_lang_string("scr_text_140_7");
  msg[8] = scr_zq_get_lang_string("scr_text_140_8");
  msg[9] = scr_zq_get_lang_string("scr_text_140_9");
  msg[10] = scr_zq_get_lang_string("scr_text_140_10");
  msg[11] = scr_zq_get_lang_string("scr_text_140_11");
  msg[12] = scr_zq_get_lang_string("scr_text_140_12");
  msg[13] = scr_zq_get_lang_string("scr_text_140_13");
  msg[14] = scr_zq_get_lang_string("scr_text_140_14");
  msg[15] = scr_zq_get_lang_string("scr_text_140_15");
  blank(16);
}

KV_MESSAGE(141) {
  GameState& g = global();
  auto& msg = g.msg;
  msg[0] = scr_zq_get_lang_string("scr_text_141_0");
  msg[1] = scr_zq_get_lang_string("scr_text_141_1");
  if (engine::req(g.choice, 1)) {
    msg[0] = scr_zq_get_lang_string("scr_text_141_2");
    msg[1] = scr_zq_get_lang_string("scr_text_141_3");
    msg[2] = scr_zq_get_lang_string("scr_text_141_4");
    msg[3] = scr_zq_get_lang_string("scr_text_141_5");
  }
}

}  // namespace korvanith
