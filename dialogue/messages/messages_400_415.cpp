// Dava's bed, and the talking door of the prison with its key.
#include "dialogue/box/face_prefix.hpp"
#include "dialogue/messages/message_patterns.hpp"
#include "dialogue/scr_text.hpp"
#include "engine/core/real.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "party/inventory/dark_lists.hpp"

namespace korvanith {
namespace {

// Fills the pages for the choice at Dava's bed and for the prison's talking door, and turns the
// answers into steps for the room objects through their con field. Each question has its answer in
// the next number: 400 with 401, 402 with 403, 405 with 406 and 410 with 411. The door's flag goes
// from 0 to 1 after the first answer without the key and to 5 once the door is opened with it.
constexpr double kNightEnding = 50;      // obj_davaroom: sleep, the completion save, the night
constexpr double kStraightToDark = 100;  // obj_davaroom: on to the dark world at once
// Values of the door's flag, not of con; kDoorOpens below has the same number but is a step for
// the scene object.
constexpr double kDoorAskedOnce = 1, kDoorOpened = 5;
constexpr double kDoorSound = 20, kDoorOpens = 5;  // steps of the prison's obj_event_room
// Both ends are included in the removal loop of 411.
constexpr double kFirstKeyPiece = 4, kLastKeyPiece = 7;

}  // namespace

KV_MESSAGE(400) {
  GameState& g = global();
  labels({scr_zq_get_lang_string("scr_text_400_label_0"), scr_zq_get_lang_string("scr_text_400_label_1")});
  g.msg[0] = scr_zq_get_lang_string("scr_text_400_0");
  g.msg[1] = scr_zq_get_lang_string("scr_text_400_1");
  g.msg[2] = scr_zq_get_lang_string("scr_text_400_2");
}

// Only the first answer moves the room on; the second writes its page and leaves con untouched.
KV_MESSAGE(401) {
  GameState& g = global();
  if (engine::req(g.choice, 0)) {
    setSceneField("obj_davaroom", "con", kNightEnding);
    g.msg[0] = scr_zq_get_lang_string("scr_text_401_0");
  }
  if (engine::req(g.choice, 1)) g.msg[0] = scr_zq_get_lang_string("scr_text_401_1");
}

// The other bed question. Its labels are answered in 403, whose first answer uses a different con
// step from that of 401.
KV_MESSAGE(402) {
  GameState& g = global();
  labels({scr_zq_get_lang_string("scr_text_402_label_0"), scr_zq_get_lang_string("scr_text_402_label_1")});
  g.msg[0] = scr_zq_get_lang_string("scr_text_402_0");
  g.msg[1] = scr_zq_get_lang_string("scr_text_402_1");
  g.msg[2] = scr_zq_get_lang_string("scr_text_402_2");
  g.msg[3] = scr_zq_get_lang_string("scr_text_402_3");
}

// Answer 0 writes two labels though nothing more is asked; kept as the game has it.
KV_MESSAGE(403) {
  GameState& g = global();
  if (engine::req(g.choice, 0)) {
    labels({scr_zq_get_lang_string("scr_text_403_label_0"), scr_zq_get_lang_string("scr_text_403_label_1")});
    setSceneField("obj_davaroom", "con", kStraightToDark);
    g.msg[0] = scr_zq_get_lang_string("scr_text_403_0");
  }
  if (engine::req(g.choice, 1)) g.msg[0] = scr_zq_get_lang_string("scr_text_403_1");
}

// The locked door, without its key.
KV_MESSAGE(405) {
  GameState& g = global();
  labels({scr_zq_get_lang_string("scr_text_405_label_0"), scr_zq_get_lang_string("scr_text_405_label_1")});
  g.msg[0] = scr_zq_get_lang_string("scr_text_405_0");
  g.msg[1] = scr_zq_get_lang_string("scr_text_405_1");
  g.msg[2] = scr_zq_get_lang_string("scr_text_405_2");
  g.msg[3] = scr_zq_get_lang_string("scr_text_405_3");
  // A face call uses up a page of its own, so text skips that page. Here page 5 holds string 4,
  // and after seven such calls page 25 holds string 18.
  scr_zirface(4, 0);
  g.msg[5] = scr_zq_get_lang_string("scr_text_405_4");
  scr_zarface(6, 2);
  g.msg[7] = scr_zq_get_lang_string("scr_text_405_5");
  scr_noface(8);
  g.msg[9] = scr_zq_get_lang_string("scr_text_405_6");
  g.msg[10] = scr_zq_get_lang_string("scr_text_405_7");
  g.msg[11] = scr_zq_get_lang_string("scr_text_405_8");
  g.msg[12] = scr_zq_get_lang_string("scr_text_405_9");
  g.msg[13] = scr_zq_get_lang_string("scr_text_405_10");
  g.msg[14] = scr_zq_get_lang_string("scr_text_405_11");
  scr_zirface(15, 8);
  g.msg[16] = scr_zq_get_lang_string("scr_text_405_12");
  scr_noface(17);
  g.msg[18] = scr_zq_get_lang_string("scr_text_405_13");
  scr_zarface(19, 2);
  g.msg[20] = scr_zq_get_lang_string("scr_text_405_14");
  scr_noface(21);
  g.msg[22] = scr_zq_get_lang_string("scr_text_405_15");
  g.msg[23] = scr_zq_get_lang_string("scr_text_405_16");
  g.msg[24] = scr_zq_get_lang_string("scr_text_405_17");
  g.msg[25] = scr_zq_get_lang_string("scr_text_405_18");
  // Replaces only the first two pages, and only for a flag of exactly 1; the long text below stays
  // in the later pages.
  if (engine::req(g.flag[flags::kOptionalBoss], kDoorAskedOnce)) {
    g.msg[0] = scr_zq_get_lang_string("scr_text_405_19");
    g.msg[1] = scr_zq_get_lang_string("scr_text_405_20");
  }
}

KV_MESSAGE(406) {
  GameState& g = global();
  double& door = g.flag[flags::kOptionalBoss];
  // Before the branches, so either answer counts as having asked. Only 0 is changed, which keeps
  // an opened door at 5.
  if (engine::req(door, 0)) door = kDoorAskedOnce;
  if (engine::req(g.choice, 0)) {
    g.msg[0] = scr_zq_get_lang_string("scr_text_406_0");
    g.msg[1] = scr_zq_get_lang_string("scr_text_406_1");
    // Both answers start the same step and differ only in their lines.
    setSceneField("obj_event_room", "con", kDoorSound);
  }
  if (engine::req(g.choice, 1)) {
    g.msg[0] = scr_zq_get_lang_string("scr_text_406_2");
    g.msg[1] = scr_zq_get_lang_string("scr_text_406_3");
    setSceneField("obj_event_room", "con", kDoorSound);
  }
}

// The locked door, with the joined key held.
KV_MESSAGE(410) {
  GameState& g = global();
  labels({scr_zq_get_lang_string("scr_text_410_label_0"), scr_zq_get_lang_string("scr_text_410_label_1")});
  g.msg[0] = scr_zq_get_lang_string("scr_text_410_0");
  g.msg[1] = scr_zq_get_lang_string("scr_text_410_1");
  g.msg[2] = scr_zq_get_lang_string("scr_text_410_2");
  g.msg[3] = scr_zq_get_lang_string("scr_text_410_3");
  blank(4);
}

// The door opens, and takes the key and its pieces, on either answer.
KV_MESSAGE(411) {
  GameState& g = global();
  double& door = g.flag[flags::kOptionalBoss];
  // Raises whatever is lower, so it works from 0 as well, when the door was never tried without
  // the key.
  if (engine::rlt(door, kDoorOpened)) door = kDoorOpened;
  PartyCaller& caller = callerOf(self);
  // Removes items 4, 5, 6 and 7 in turn. Counting in doubles is exact for whole numbers this
  // small, so the last one is not missed.
  for (double piece = kFirstKeyPiece; piece <= kLastKeyPiece; piece += 1) scr_keyitemremove(piece, caller);
  if (engine::req(g.choice, 0)) {
    // Takes page 0, so this answer's text starts on page 1, while the other answer's starts on
    // page 0.
    scr_noface(0);
    g.msg[1] = scr_zq_get_lang_string("scr_text_411_0");
  }
  if (engine::req(g.choice, 1)) g.msg[0] = scr_zq_get_lang_string("scr_text_411_1");
  // Outside the branches, so the door opens whichever answer was given.
  setSceneField("obj_event_room", "con", kDoorOpens);
}

// A single page that reads no choice and no flag.
KV_MESSAGE(415) { global().msg[0] = scr_zq_get_lang_string("scr_text_415_0"); }

}  // namespace korvanith
