// The teacher in the alley, the prison: its suits lock, the bed and the
// shackle of the cell, Ziriru's and Zared's questions.
#include <cstddef>

#include "dialogue/messages/message_patterns.hpp"
#include "dialogue/scr_text.hpp"
#include "engine/core/real.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "frame/trophies/obj_event_manager.hpp"
#include "frame/audio/sound_effects.hpp"
#include "party/inventory/dark_lists.hpp"

namespace korvanith {
namespace {

// Index into the hp and maxhp arrays, used when the bed heals.
constexpr std::size_t kDava = 1;
// Armour number given to scr_armorget when the shackle is taken.
constexpr double kShackleArmour = 5;
// Picture shown by the sign object once the shackle has left the wall.
constexpr double kShackleTakenFrame = 1;
// Trophy number reported when the bed is slept in.
constexpr double kRestTrophy = 9;
// The suits lock's operations, by user event.
constexpr int kLockSpade = 2, kLockDiamond = 3, kLockSwap = 4;

}  // namespace

// Asks with four labels over three pages; 286 reads the answer.
KV_MESSAGE(285) {
  GameState& g = global();
  labels({scr_zq_get_lang_string("scr_text_285_label_0"), scr_zq_get_lang_string("scr_text_285_label_1"),
          scr_zq_get_lang_string("scr_text_285_label_2"), scr_zq_get_lang_string("scr_text_285_label_3")});
  g.msg[0] = scr_zq_get_lang_string("scr_text_285_0");
  g.msg[1] = scr_zq_get_lang_string("scr_text_285_1");
  g.msg[2] = scr_zq_get_lang_string("scr_text_285_2");
}

// Each choice starts again at slot 0 while the text numbers run on through the message: choice 1
// begins at text 9, choice 2 at 16 and choice 3 at 38. There are no face calls, so no slot is
// skipped.
KV_MESSAGE(286) {
  GameState& g = global();
  if (engine::req(g.choice, 0)) {
    g.msg[0] = scr_zq_get_lang_string("scr_text_286_0");
    g.msg[1] = scr_zq_get_lang_string("scr_text_286_1");
    g.msg[2] = scr_zq_get_lang_string("scr_text_286_2");
    g.msg[3] = scr_zq_get_lang_string("scr_text_286_3");
    g.msg[4] = scr_zq_get_lang_string("scr_text_286_4");
    g.msg[5] = scr_zq_get_lang_string("scr_text_286_5");
    g.msg[6] = scr_zq_get_lang_string("scr_text_286_6");
    g.msg[7] = scr_zq_get_lang_string("scr_text_286_7");
    g.msg[8] = scr_zq_get_lang_string("scr_text_286_8");
  }
  if (engine::req(g.choice, 1)) {
    g.msg[0] = scr_zq_get_lang_string("scr_text_286_9");
    g.msg[1] = scr_zq_get_lang_string("scr_text_286_10");
    g.msg[2] = scr_zq_get_lang_string("scr_text_286_11");
    g.msg[3] = scr_zq_get_lang_string("scr_text_286_12");
    g.msg[4] = scr_zq_get_lang_string("scr_text_286_13");
    g.msg[5] = scr_zq_get_lang_string("scr_text_286_14");
    g.msg[6] = scr_zq_get_lang_string("scr_text_286_15");
  }
  // The longest answer, filling slots 0 to 21. The text number is the slot plus 16, so slot 21
  // holds text 37; a page put in between shifts all the slots after it.
  if (engine::req(g.choice, 2)) {
    g.msg[0] = scr_zq_get_lang_string("scr_text_286_16");
    g.msg[1] = scr_zq_get_lang_string("scr_text_286_17");
    g.msg[2] = scr_zq_get_lang_string("scr_text_286_18");
    g.msg[3] = scr_zq_get_lang_string("scr_text_286_19");
    g.msg[4] = scr_zq_get_lang_string("scr_text_286_20");
    g.msg[5] = scr_zq_get_lang_string("scr_text_286_21");
    g.msg[6] = scr_zq_get_lang_string("scr_text_286_22");
    g.msg[7] = scr_zq_get_lang_string("scr_text_286_23");
    g.msg[8] = scr_zq_get_lang_string("scr_text_286_24");
    g.msg[9] = scr_zq_get_lang_string("scr_text_286_25");
    g.msg[10] = scr_zq_get_lang_string("scr_text_286_26");
    g.msg[11] = scr_zq_get_lang_string("scr_text_286_27");
    g.msg[12] = scr_zq_get_lang_string("scr_text_286_28");
    g.msg[13] = scr_zq_get_lang_string("scr_text_286_29");
    g.msg[14] = scr_zq_get_lang_string("scr_text_286_30");
    g.msg[15] = scr_zq_get_lang_string("scr_text_286_31");
    g.msg[16] = scr_zq_get_lang_string("scr_text_286_32");
    g.msg[17] = scr_zq_get_lang_string("scr_text_286_33");
    g.msg[18] = scr_zq_get_lang_string("scr_text_286_34");
    g.msg[19] = scr_zq_get_lang_string("scr_text_286_35");
    g.msg[20] = scr_zq_get_lang_string("scr_text_286_36");
    g.msg[21] = scr_zq_get_lang_string("scr_text_286_37");
  }
  if (engine::req(g.choice, 3)) {
    g.msg[0] = scr_zq_get_lang_string("scr_text_286_38");
    g.msg[1] = scr_zq_get_lang_string("scr_text_286_39");
    g.msg[2] = scr_zq_get_lang_string("scr_text_286_40");
  }
}

// The suits lock of the cell; the scene asks again after every answer.
KV_MESSAGE(290) {
  GameState& g = global();
  labels({scr_zq_get_lang_string("scr_text_290_label_0"), scr_zq_get_lang_string("scr_text_290_label_1"),
          scr_zq_get_lang_string("scr_text_290_label_2")});
  g.msg[0] = scr_zq_get_lang_string("scr_text_290_0");
  // The slot after the last text is blanked through the helper; the other questions about the cell
  // do the same at their own first free slot.
  blank(1);
}

// Passes the answer on to the lock object as a user event. The lock's state is not kept here, and
// this message has no text of its own to show.
KV_MESSAGE(291) {
  GameState& g = global();
  // Choices 0, 1 and 2 become events 2, 3 and 4. The mapping goes through the named constants, so
  // reordering the labels in 290 means reordering these tests as well.
  if (engine::req(g.choice, 0)) sceneUserEvent("obj_suitspuzz", kLockSpade);
  if (engine::req(g.choice, 1)) sceneUserEvent("obj_suitspuzz", kLockDiamond);
  if (engine::req(g.choice, 2)) sceneUserEvent("obj_suitspuzz", kLockSwap);
  // Written outside the tests, so slot 0 is replaced after any answer and the question from 290
  // does not remain there. It is a fixed literal, not an entry of the language table.
  g.msg[0] = " %%";
}

// The bed of the cell.
KV_MESSAGE(295) {
  GameState& g = global();
  labels({scr_zq_get_lang_string("scr_text_295_label_0"), scr_zq_get_lang_string("scr_text_295_label_1")});
  g.msg[0] = scr_zq_get_lang_string("scr_text_295_0");
  g.msg[1] = scr_zq_get_lang_string("scr_text_295_1");
  g.msg[2] = scr_zq_get_lang_string("scr_text_295_2");
  blank(3);
  // Once the bed has been used only the first page changes; the labels and the other pages stay,
  // so resting is offered again.
  if (engine::req(g.flag[flags::kPrisonBedUsed], 1)) g.msg[0] = scr_zq_get_lang_string("scr_text_295_3");
}

KV_MESSAGE(296) {
  GameState& g = global();
  if (engine::req(g.choice, 0)) {
    // Hit points are set to the maximum rather than raised by an amount, and only for this one
    // character. The used flag is not consulted, so a later rest heals in the same way.
    g.hp[kDava] = g.maxhp[kDava];
    snd_play(kHealingSound);
    g.msg[0] = scr_zq_get_lang_string("scr_text_296_0");
    g.msg[1] = scr_zq_get_lang_string("scr_text_296_1");
    // Read by 295 to pick its opening page. Setting it again on a later rest changes nothing.
    g.flag[flags::kPrisonBedUsed] = 1;
    reportTrophy(kRestTrophy);
  }
  // Declining leaves hit points, flag and trophy as they were.
  if (engine::req(g.choice, 1)) g.msg[0] = scr_zq_get_lang_string("scr_text_296_2");
}

// The iron shackle on the cell's wall.
KV_MESSAGE(300) {
  GameState& g = global();
  labels({scr_zq_get_lang_string("scr_text_300_label_0"), scr_zq_get_lang_string("scr_text_300_label_1")});
  g.msg[0] = scr_zq_get_lang_string("scr_text_300_0");
  g.msg[1] = scr_zq_get_lang_string("scr_text_300_1");
  g.msg[2] = scr_zq_get_lang_string("scr_text_300_2");
  blank(3);
  // With the shackle gone the first page is swapped, after the normal one has been written. The
  // labels are still set, so a choice still reaches 301.
  if (engine::req(g.flag[flags::kShackleTaken], 1)) g.msg[0] = scr_zq_get_lang_string("scr_text_300_3");
}

KV_MESSAGE(301) {
  GameState& g = global();
  if (engine::req(g.choice, 0)) {
    // The inventory routine reports through this caller object, so the same one has to be passed
    // in and read afterwards.
    PartyCaller& caller = callerOf(self);
    // Cleared before the attempt because the outcome is read back from this field; a 1 left over
    // from an earlier full inventory could otherwise be taken for a new refusal.
    caller.noroom = 0;
    scr_armorget(kShackleArmour, caller);
    // With no room, neither the picture nor the flag is changed: the shackle stays on the wall and
    // can be tried again after space has been made.
    if (engine::req(caller.noroom, 1)) {
      g.msg[0] = scr_zq_get_lang_string("scr_text_301_0");
    } else {
      // The picture and the flag change together, and only after the armour was accepted, so the
      // wall and the opening page of 300 agree.
      setSceneFrame("obj_npc_sign", kShackleTakenFrame);
      g.msg[0] = scr_zq_get_lang_string("scr_text_301_1");
      g.flag[flags::kShackleTaken] = 1;
    }
  }
  if (engine::req(g.choice, 1)) g.msg[0] = scr_zq_get_lang_string("scr_text_301_2");
}

// Ziriru, once the cell is open.
KV_MESSAGE(305) {
  GameState& g = global();
  labels({scr_zq_get_lang_string("scr_text_305_label_0"), scr_zq_get_lang_string("scr_text_305_label_1")});
  g.msg[0] = scr_zq_get_lang_string("scr_text_305_0");
  g.msg[1] = scr_zq_get_lang_string("scr_text_305_1");
  g.msg[2] = scr_zq_get_lang_string("scr_text_305_2");
  g.msg[3] = scr_zq_get_lang_string("scr_text_305_3");
  g.msg[4] = scr_zq_get_lang_string("scr_text_305_4");
  blank(5);
}

// The choice is not read: both labels of 305 lead to the same three pages.
KV_MESSAGE(306) {
  GameState& g = global();
  g.msg[0] = scr_zq_get_lang_string("scr_text_306_0");
  g.msg[1] = scr_zq_get_lang_string("scr_text_306_1");
  g.msg[2] = scr_zq_get_lang_string("scr_text_306_2");
}

// Zared, at the second lock.
KV_MESSAGE(310) {
  GameState& g = global();
  labels({scr_zq_get_lang_string("scr_text_310_label_0"), scr_zq_get_lang_string("scr_text_310_label_1")});
  g.msg[0] = scr_zq_get_lang_string("scr_text_310_0");
  g.msg[1] = scr_zq_get_lang_string("scr_text_310_1");
  g.msg[2] = scr_zq_get_lang_string("scr_text_310_2");
  // Two slots are blanked after the text here, where the other questions blank one.
  blank(3);
  blank(4);
}

// As in 306, both answers to the question get the same reply, since g.choice is not tested.
KV_MESSAGE(311) {
  GameState& g = global();
  g.msg[0] = scr_zq_get_lang_string("scr_text_311_0");
  g.msg[1] = scr_zq_get_lang_string("scr_text_311_1");
}

}  // namespace korvanith
