// Messages 100 to 111: the classmate's question and the lobby in the school,
// and the glittering pebble of room_dark3a.
#include "dialogue/messages/message_patterns.hpp"
#include "dialogue/scr_text.hpp"
#include "engine/core/real.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "party/party_services.hpp"

namespace korvanith {
namespace {

// The classroom scene's step that plays the lesson's interruption.
constexpr double kClassInterruption = 20;
constexpr double kShinyPebble = 3;  // dark item 3

}  // namespace

// The classmate offers to tell the teacher that Dava has no partner
// (a two-way question; the options are part of the last page).
KV_MESSAGE(100) {
  auto& msg = global().msg;
  msg[0] = scr_zq_get_lang_string("scr_text_100_0");
  msg[1] = scr_zq_get_lang_string("scr_text_100_1");
  msg[2] = scr_zq_get_lang_string("scr_text_100_2");
  msg[3] = scr_zq_get_lang_string("scr_text_100_3");
  msg[4] = scr_zq_get_lang_string("scr_text_100_4");
  msg[5] = scr_zq_get_lang_string("scr_text_100_5");
  blank(6);
}

// Only the second option starts the interruption; the first leaves the
// class as it was, so the question comes again (102).
KV_MESSAGE(101) {
  GameState& g = global();
  if (engine::req(g.choice, 1)) {
    g.msg[0] = scr_zq_get_lang_string("scr_text_101_0");
    g.msg[1] = scr_zq_get_lang_string("scr_text_101_1");
    setSceneField("obj_classscene", "con", kClassInterruption);
  }
  if (engine::req(g.choice, 0)) g.msg[0] = scr_zq_get_lang_string("scr_text_101_2");
}

KV_MESSAGE(102) {
  auto& msg = global().msg;
  msg[0] = scr_zq_get_lang_string("scr_text_102_0");
  blank(1);
}

KV_MESSAGE(103) {
  GameState& g = global();
  if (engine::req(g.choice, 1)) {
    g.msg[0] = scr_zq_get_lang_string("scr_text_103_0");
    g.msg[1] = scr_zq_get_lang_string("scr_text_103_1");
    setSceneField("obj_classscene", "con", kClassInterruption);
  }
  if (engine::req(g.choice, 0)) g.msg[0] = scr_zq_get_lang_string("scr_text_103_2");
}

// Zared in the lobby: a question she does not wait for (the scene answers
// with the second option after 30 frames), answered by 105 either way.
KV_MESSAGE(104) {
  auto& msg = global().msg;
  msg[0] = scr_zq_get_lang_string("scr_text_104_0");
  msg[1] = scr_zq_get_lang_string("scr_text_104_1");
  msg[2] = scr_zq_get_lang_string("scr_text_104_2");
  msg[3] = scr_zq_get_lang_string("scr_text_104_3");
  blank(4);
}

KV_MESSAGE(105) { global().msg[0] = " %%"; }

// The glint between the stones of room_dark3a.
KV_MESSAGE(110) {
  GameState& g = global();
  labels({scr_zq_get_lang_string("scr_text_110_label_0"), scr_zq_get_lang_string("scr_text_110_label_1")});
  if (engine::req(g.flag[flags::kDarkPebbleTaken], 0)) {
    g.msg[0] = scr_zq_get_lang_string("scr_text_110_0");
    g.msg[1] = scr_zq_get_lang_string("scr_text_110_1");
    g.msg[2] = scr_zq_get_lang_string("scr_text_110_2");
  } else {
    g.msg[0] = scr_zq_get_lang_string("scr_text_110_3");
  }
}

// Taking the pebble marks it taken even when the item list was full: the
// row does not read `noroom`, and the glint goes either way.
KV_MESSAGE(111) {
  GameState& g = global();
  if (engine::req(g.choice, 0)) {
    g.msg[0] = scr_zq_get_lang_string("scr_text_111_0");
    g.flag[flags::kDarkPebbleTaken] = 1;
    scr_itemget(kShinyPebble, callerOf(self));
    destroyHeldInstance("obj_readable_room1", "shine");
  }
  if (engine::req(g.choice, 1)) g.msg[0] = scr_zq_get_lang_string("scr_text_111_1");
}

}  // namespace korvanith
