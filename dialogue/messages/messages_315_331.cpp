// The hammer character, the two stands of the forest and Dadodi's bake sale.
#include "dialogue/box/face_prefix.hpp"
#include "dialogue/messages/message_patterns.hpp"
#include "dialogue/scr_text.hpp"
#include "engine/core/real.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/game_state.hpp"
#include "party/inventory/dark_lists.hpp"

namespace korvanith {
namespace {

// The hammer character's steps after the box: heal, mend the tart, join the key.
constexpr double kHammerHeal = 10, kHammerTart = 30, kHammerKey = 50;
// Looked up with scr_keyitemcheck. Key items and ordinary items are numbered apart: 6 is the key's
// shaft in one list and the grand tart in the other, so a number must go to the routine of its own
// list.
constexpr double kCrackedTart = 3;                               // key item
// The three pieces count only as a full set in 316.
constexpr double kKeyHandle = 4, kKeyShaft = 6, kKeyTeeth = 7;   // key items
constexpr double kGrandTart = 6;                                 // item
// Ordinary item numbers, one each for the honey milk stand, the jerky stand and the bake sale.
constexpr double kHoneyMilk = 13, kSpicyJerky = 12, kLumpyBun = 9;
// Shared by both stands and the bake sale, so changing it changes all three prices.
constexpr double kStandPrice = 40;
// Step written to the bake sale's "con" once the gold has been paid.
constexpr double kBakeSaleRunsOff = 10;
// Values for g.typer, the text style of a message's first page.
constexpr double kDadodiStyle = 32, kZaredStyle = 30, kDarkStyle = 6;
// Values for g.fc, set together with the matching style.
constexpr double kZaredPortrait = 1, kDadodiPortrait = 5;

}  // namespace

// Offers three choices, which 316 reads: 0 to have something mended, 1 to decline and 2 to be
// healed.
KV_MESSAGE(315) {
  GameState& g = global();
  labels({scr_zq_get_lang_string("scr_text_315_label_0"), scr_zq_get_lang_string("scr_text_315_label_1"),
          scr_zq_get_lang_string("scr_text_315_label_2")});
  g.msg[0] = scr_zq_get_lang_string("scr_text_315_0");
  g.msg[1] = scr_zq_get_lang_string("scr_text_315_1");
  g.msg[2] = scr_zq_get_lang_string("scr_text_315_2");
}

KV_MESSAGE(316) {
  GameState& g = global();
  PartyCaller& caller = callerOf(self);
  if (engine::req(g.choice, 0)) {
    // The check returns a number, so 0.5 serves as the line between no and yes. All three pieces
    // are needed, and the chain stops at the first one that is absent.
    const bool keyPieces = scr_keyitemcheck(kKeyHandle, caller) > 0.5 && scr_keyitemcheck(kKeyShaft, caller) > 0.5 &&
                           scr_keyitemcheck(kKeyTeeth, caller) > 0.5;
    // The key comes before the tart: a party carrying all three pieces and the cracked tart gets
    // the key first. No item changes hands in this branch; joining the pieces is left to the step
    // set here.
    if (keyPieces) {
      g.msg[0] = scr_zq_get_lang_string("scr_text_316_0");
      g.msg[1] = scr_zq_get_lang_string("scr_text_316_1");
      setSceneField("obj_npc_hammerguy", "con", kHammerKey);
    } else if (scr_keyitemcheck(kCrackedTart, caller) > 0.5) {
      // The grand tart is handed over at once, and the step is set only if there was room for it.
      // With a full inventory the cracked tart is not touched and the hammer character does not
      // start, so the party can come back.
      if (giftOfItem(kGrandTart, caller)) {
        g.msg[0] = scr_zq_get_lang_string("scr_text_316_2");
        g.msg[1] = scr_zq_get_lang_string("scr_text_316_3");
        setSceneField("obj_npc_hammerguy", "con", kHammerTart);
      } else {
        g.msg[0] = scr_zq_get_lang_string("scr_text_316_4");
        g.msg[1] = scr_zq_get_lang_string("scr_text_316_5");
      }
    } else {
      g.msg[0] = scr_zq_get_lang_string("scr_text_316_6");
      g.msg[1] = scr_zq_get_lang_string("scr_text_316_7");
      g.msg[2] = scr_zq_get_lang_string("scr_text_316_8");
      g.msg[3] = scr_zq_get_lang_string("scr_text_316_9");
    }
  }
  if (engine::req(g.choice, 1)) g.msg[0] = scr_zq_get_lang_string("scr_text_316_10");
  // Healing is only started from here; no hit points change in this message.
  if (engine::req(g.choice, 2)) {
    g.msg[0] = scr_zq_get_lang_string("scr_text_316_11");
    g.msg[1] = scr_zq_get_lang_string("scr_text_316_12");
    setSceneField("obj_npc_hammerguy", "con", kHammerHeal);
  }
}

// The honey milk stand.
KV_MESSAGE(325) {
  GameState& g = global();
  labels({scr_zq_get_lang_string("scr_text_325_label_0"), scr_zq_get_lang_string("scr_text_325_label_1")});
  g.msg[0] = scr_zq_get_lang_string("scr_text_325_0");
  g.msg[1] = scr_zq_get_lang_string("scr_text_325_1");
  g.msg[2] = scr_zq_get_lang_string("scr_text_325_2");
  blank(3);
  // A party that already carries honey milk gets two other opening pages. The third page, the
  // blank and the labels stay, so the sale is still offered.
  if (scr_itemcheck(kHoneyMilk, callerOf(self)) > 0.5) {
    g.msg[0] = scr_zq_get_lang_string("scr_text_325_3");
    g.msg[1] = scr_zq_get_lang_string("scr_text_325_4");
  }
}

// A stand's sale: the item is given first, and paid for only when there
// was room for it.
KV_MESSAGE(326) {
  GameState& g = global();
  if (engine::req(g.choice, 0)) {
    // Gold is tested first without being taken, so that lack of gold and lack of room get separate
    // replies. Exactly 40 gold is enough; 39 gives the reply for too little.
    if (engine::rge(g.gold, kStandPrice)) {
      if (giftOfItem(kHoneyMilk, callerOf(self))) {
        // The result can be ignored because the test above has already shown that the gold is
        // there.
        paymentOfGold(kStandPrice);
        g.msg[0] = scr_zq_get_lang_string("scr_text_326_0");
      } else {
        g.msg[0] = scr_zq_get_lang_string("scr_text_326_1");
      }
    } else {
      g.msg[0] = scr_zq_get_lang_string("scr_text_326_2");
    }
  }
  if (engine::req(g.choice, 1)) g.msg[0] = scr_zq_get_lang_string("scr_text_326_3");
}

// The jerky stand.
KV_MESSAGE(327) {
  // Asks without looking at what the party carries, unlike the honey milk stand.
  GameState& g = global();
  labels({scr_zq_get_lang_string("scr_text_327_label_0"), scr_zq_get_lang_string("scr_text_327_label_1")});
  g.msg[0] = scr_zq_get_lang_string("scr_text_327_0");
  g.msg[1] = scr_zq_get_lang_string("scr_text_327_1");
  blank(2);
}

// The same order as 326: test the gold, give the jerky, then pay. Paying before giving would cost
// 40 gold even when there was no room.
KV_MESSAGE(328) {
  GameState& g = global();
  if (engine::req(g.choice, 0)) {
    if (engine::rge(g.gold, kStandPrice)) {
      if (giftOfItem(kSpicyJerky, callerOf(self))) {
        paymentOfGold(kStandPrice);
        g.msg[0] = scr_zq_get_lang_string("scr_text_328_0");
      } else {
        g.msg[0] = scr_zq_get_lang_string("scr_text_328_1");
      }
    } else {
      g.msg[0] = scr_zq_get_lang_string("scr_text_328_2");
    }
  }
  if (engine::req(g.choice, 1)) g.msg[0] = scr_zq_get_lang_string("scr_text_328_3");
}

// Dadodi's bake sale.
KV_MESSAGE(330) {
  GameState& g = global();
  labels({scr_zq_get_lang_string("scr_text_330_label_0"), scr_zq_get_lang_string("scr_text_330_label_1")});
  // Slot 0 already holds a text, so the first speaker is set directly through style, portrait and
  // expression. Later speakers are set by face calls, which take slots of their own, beginning
  // with Zared at 2.
  g.typer = kDadodiStyle;
  g.fc = kDadodiPortrait;
  g.fe = 2;
  g.msg[0] = scr_zq_get_lang_string("scr_text_330_0");
  g.msg[1] = scr_zq_get_lang_string("scr_text_330_1");
  scr_zarface(2, 2);
  g.msg[3] = scr_zq_get_lang_string("scr_text_330_2");
  scr_dadface(4, 3);
  g.msg[5] = scr_zq_get_lang_string("scr_text_330_3");
  g.msg[6] = scr_zq_get_lang_string("scr_text_330_4");
  blank(7);
}

// Unlike the stands, the bake sale keeps the gold when the bun finds no room.
KV_MESSAGE(331) {
  GameState& g = global();
  if (engine::req(g.choice, 0)) {
    // The gold is taken here, before the inventory is tried. A party with 40 gold and no room ends
    // with neither gold nor bun.
    if (paymentOfGold(kStandPrice)) {
      if (giftOfItem(kLumpyBun, callerOf(self))) {
        g.typer = kZaredStyle;
        g.fc = kZaredPortrait;
        g.fe = 1;
        g.msg[0] = scr_zq_get_lang_string("scr_text_331_0");
        scr_noface(1);
        g.msg[2] = scr_zq_get_lang_string("scr_text_331_1");
        scr_zarface(3, 2);
        g.msg[4] = scr_zq_get_lang_string("scr_text_331_2");
        scr_dadface(5, 1);
        g.msg[6] = scr_zq_get_lang_string("scr_text_331_3");
      } else {
        // Style and portrait are set back so that the opening pages at 0 and 1 belong to no
        // speaker; Dadodi's face comes in at slot 2.
        g.typer = kDarkStyle;
        g.fc = 0;
        g.fe = 0;
        g.msg[0] = scr_zq_get_lang_string("scr_text_331_4");
        g.msg[1] = scr_zq_get_lang_string("scr_text_331_5");
        scr_dadface(2, 7);
        g.msg[3] = scr_zq_get_lang_string("scr_text_331_6");
        scr_zarface(4, 2);
        g.msg[5] = scr_zq_get_lang_string("scr_text_331_7");
        scr_dadface(6, 3);
        g.msg[7] = scr_zq_get_lang_string("scr_text_331_8");
        scr_zarface(8, 2);
        g.msg[9] = scr_zq_get_lang_string("scr_text_331_9");
        scr_dadface(10, 2);
        g.msg[11] = scr_zq_get_lang_string("scr_text_331_10");
      }
      // Reached with or without room for the bun, since the gold has been taken either way. Too
      // little gold or a refusal does not get here, so the sale remains.
      setSceneField("obj_dadodibakesale_event", "con", kBakeSaleRunsOff);
    } else {
      g.typer = kDadodiStyle;
      g.fc = kDadodiPortrait;
      g.fe = 6;
      g.msg[0] = scr_zq_get_lang_string("scr_text_331_11");
      scr_zarface(1, 0);
      g.msg[2] = scr_zq_get_lang_string("scr_text_331_12");
      scr_dadface(3, 6);
      g.msg[4] = scr_zq_get_lang_string("scr_text_331_13");
    }
  }
  // Only text and faces are set after a refusal; the gold, the items and the sale's step are left
  // alone.
  if (engine::req(g.choice, 1)) {
    g.typer = kDadodiStyle;
    g.fc = kDadodiPortrait;
    g.fe = 2;
    g.msg[0] = scr_zq_get_lang_string("scr_text_331_14");
    scr_zarface(1, 2);
    g.msg[2] = scr_zq_get_lang_string("scr_text_331_15");
    scr_zirface(3, 6);
    g.msg[4] = scr_zq_get_lang_string("scr_text_331_16");
  }
}

}  // namespace korvanith
