// Dorodo in the evening, the shortcut doors, the top chef and the visitor
// of the rare room.
#include "dialogue/messages/message_patterns.hpp"
#include "dialogue/scr_text.hpp"
#include "engine/core/real.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "party/inventory/dark_lists.hpp"
#include "party/light/light_items.hpp"
#include "party/party_sounds.hpp"

namespace korvanith {
namespace {

constexpr double kFlowerShopGift = 4;  // light item
constexpr double kGiftHandedOver = 3;
// The shortcut doors offer more rooms as the story goes on.
constexpr double kForestDoorsPlot = 75, kLastDoorPlot = 154;
// Indexed by the choice number, so the order must match the labels that 460 offers, and the upper
// bound of 3 in 461 must follow the length of this list.
constexpr double kDoorRooms[] = {61, 73, 82, 97};  // room_field4, the forest's first and second save rooms, room_forest_fightzared
// Value written to the door's con to start the journey.
constexpr double kDoorTravels = 50;
// Items, key items and light items are numbered separately and go through different functions, so
// a number from one list must not be passed to another list's check.
constexpr double kGrandTart = 6, kWhirlPie = 7;  // items
constexpr double kHummingShell = 2;              // key item
constexpr double kVisitorDone = 2;

}  // namespace

// Asks with four labels. Holding the gift swaps only the wording of the third, so the choice
// number stays 2 and 456 has to look for the gift again to know which text was offered.
KV_MESSAGE(455) {
  GameState& g = global();
  // The check gives a number, and above 0.5 counts as held.
  const bool gift = scr_litemcheck(kFlowerShopGift, callerOf(self)) > 0.5;
  labels({scr_zq_get_lang_string("scr_text_455_label_0"), scr_zq_get_lang_string("scr_text_455_label_1"),
          gift ? scr_zq_get_lang_string("scr_text_455_label_4") : scr_zq_get_lang_string("scr_text_455_label_2"),
          scr_zq_get_lang_string("scr_text_455_label_3")});
  g.msg[0] = scr_zq_get_lang_string("scr_text_455_0");
  g.msg[1] = scr_zq_get_lang_string("scr_text_455_1");
}

KV_MESSAGE(456) {
  GameState& g = global();
  if (engine::req(g.choice, 0)) {
    g.msg[0] = scr_zq_get_lang_string("scr_text_456_0");
    g.msg[1] = scr_zq_get_lang_string("scr_text_456_1");
    g.msg[2] = scr_zq_get_lang_string("scr_text_456_2");
    g.msg[3] = scr_zq_get_lang_string("scr_text_456_3");
    g.msg[4] = scr_zq_get_lang_string("scr_text_456_4");
    g.msg[5] = scr_zq_get_lang_string("scr_text_456_5");
    g.msg[6] = scr_zq_get_lang_string("scr_text_456_6");
  }
  if (engine::req(g.choice, 1)) {
    g.msg[0] = scr_zq_get_lang_string("scr_text_456_7");
    g.msg[1] = scr_zq_get_lang_string("scr_text_456_8");
    g.msg[2] = scr_zq_get_lang_string("scr_text_456_9");
    g.msg[3] = scr_zq_get_lang_string("scr_text_456_10");
    g.msg[4] = scr_zq_get_lang_string("scr_text_456_11");
    g.msg[5] = scr_zq_get_lang_string("scr_text_456_12");
    g.msg[6] = scr_zq_get_lang_string("scr_text_456_13");
    g.msg[7] = scr_zq_get_lang_string("scr_text_456_14");
    g.msg[8] = scr_zq_get_lang_string("scr_text_456_15");
  }
  // The third label stands for two topics. With the gift in hand this choice gives it away: the
  // item is removed and the flower story flag moves on. Without it the choice is talk only. The
  // test must match the one in 455, or the reply would not fit the label shown.
  if (engine::req(g.choice, 2)) {
    if (scr_litemcheck(kFlowerShopGift, callerOf(self)) > 0.5) {
      g.msg[0] = scr_zq_get_lang_string("scr_text_456_21");
      g.msg[1] = scr_zq_get_lang_string("scr_text_456_22");
      g.msg[2] = scr_zq_get_lang_string("scr_text_456_23");
      g.msg[3] = scr_zq_get_lang_string("scr_text_456_24");
      g.msg[4] = scr_zq_get_lang_string("scr_text_456_25");
      g.msg[5] = scr_zq_get_lang_string("scr_text_456_26");
      g.msg[6] = scr_zq_get_lang_string("scr_text_456_27");
      scr_litemremove(kFlowerShopGift);
      g.flag[flags::kFlowerStory] = kGiftHandedOver;
    } else {
      g.msg[0] = scr_zq_get_lang_string("scr_text_456_16");
      g.msg[1] = scr_zq_get_lang_string("scr_text_456_17");
      g.msg[2] = scr_zq_get_lang_string("scr_text_456_18");
      g.msg[3] = scr_zq_get_lang_string("scr_text_456_19");
      g.msg[4] = scr_zq_get_lang_string("scr_text_456_20");
    }
  }
  if (engine::req(g.choice, 3)) {
    g.msg[0] = scr_zq_get_lang_string("scr_text_456_28");
    g.msg[1] = scr_zq_get_lang_string("scr_text_456_29");
  }
}

// The shortcut door: the question page carries the count of its choices.
KV_MESSAGE(460) {
  GameState& g = global();
  labels({scr_zq_get_lang_string("scr_text_460_label_0"), scr_zq_get_lang_string("scr_text_460_label_1")});
  g.msg[0] = scr_zq_get_lang_string("scr_text_460_0");
  g.msg[1] = scr_zq_get_lang_string("scr_text_460_1");
  // The stages build on each other. Below plot 75 there are two choices; at plot 80 the second
  // label is replaced, a third is added and the question page changes; at plot 160 both blocks run
  // and a fourth label joins. Each block rewrites page 1, so the later stage must come last for
  // its page to remain.
  if (engine::rge(g.plot, kForestDoorsPlot)) {
    g.choicemsg[1] = scr_zq_get_lang_string("scr_text_460_label_2");
    g.choicemsg[2] = scr_zq_get_lang_string("scr_text_460_label_3");
    g.msg[1] = scr_zq_get_lang_string("scr_text_460_2");
  }
  if (engine::rge(g.plot, kLastDoorPlot)) {
    g.choicemsg[3] = scr_zq_get_lang_string("scr_text_460_label_4");
    g.msg[1] = scr_zq_get_lang_string("scr_text_460_3");
  }
}

// Turns the answer to 460 into a room: choice 1, for example, gives room 73. The door object does
// the travelling; this row only sets its fields and writes one page.
KV_MESSAGE(461) {
  GameState& g = global();
  const int chosen = static_cast<int>(g.choice);
  // The choice is stored as a real number. The range test keeps the array index valid, and the
  // comparison turns away fractions: 1.5 is cut to 1, which no longer equals the choice.
  if (chosen < 0 || chosen > 3 || !engine::req(g.choice, chosen)) return;
  const double destination = kDoorRooms[chosen];
  // The destination is written even when it turns out to be the present room; it is con that
  // starts the journey.
  setSceneField("obj_shortcut_door", "door_destination", destination);
  const std::optional<double> here = sceneField("obj_shortcut_door", "door_location");
  // If the door has no location to read, it counts as being elsewhere and the journey starts.
  if (here && engine::req(*here, destination)) {
    g.msg[0] = scr_zq_get_lang_string("scr_text_461_0");
  } else {
    g.msg[0] = scr_zq_get_lang_string("scr_text_461_1");
    setSceneField("obj_shortcut_door", "con", kDoorTravels);
  }
}

// The top chef's trade: the tart goes before the pie comes, so a full list
// still trades.
KV_MESSAGE(465) {
  GameState& g = global();
  labels({scr_zq_get_lang_string("scr_text_465_label_0"), scr_zq_get_lang_string("scr_text_465_label_1")});
  g.msg[0] = scr_zq_get_lang_string("scr_text_465_0");
  g.msg[1] = scr_zq_get_lang_string("scr_text_465_1");
  g.msg[2] = scr_zq_get_lang_string("scr_text_465_2");
}

KV_MESSAGE(466) {
  GameState& g = global();
  if (engine::req(g.choice, 0)) {
    PartyCaller& caller = callerOf(self);
    // Removal must stay ahead of the gift: the tart's slot is what the pie can use when the list
    // is full. That is also why the gift's result is not looked at here, unlike in 471.
    scr_itemremove(kGrandTart, caller);
    giftOfItem(kWhirlPie, caller);
    g.msg[0] = scr_zq_get_lang_string("scr_text_466_0");
    g.msg[1] = scr_zq_get_lang_string("scr_text_466_1");
    g.msg[2] = scr_zq_get_lang_string("scr_text_466_2");
    // The sound is left in a writer slot for the text instead of being played as the row runs, as
    // 601 does with its chime.
    g.writersnd[0] = snd_asset(kItemSound);
    g.msg[3] = scr_zq_get_lang_string("scr_text_466_3");
    g.msg[4] = scr_zq_get_lang_string("scr_text_466_4");
    // Set only when the trade is accepted; a refusal leaves the flag as it was.
    g.flag[flags::kTopChefTraded] = 1;
  }
  if (engine::req(g.choice, 1)) g.msg[0] = scr_zq_get_lang_string("scr_text_466_5");
}

KV_MESSAGE(470) {
  GameState& g = global();
  labels({scr_zq_get_lang_string("scr_text_470_label_0"), scr_zq_get_lang_string("scr_text_470_label_1")});
  // Holding a pie already changes the question, to one page instead of two, but not the choices;
  // 471 handles both cases alike.
  if (scr_itemcheck(kWhirlPie, callerOf(self)) > 0.5) {
    g.msg[0] = scr_zq_get_lang_string("scr_text_470_0");
  } else {
    g.msg[0] = scr_zq_get_lang_string("scr_text_470_1");
    g.msg[1] = scr_zq_get_lang_string("scr_text_470_2");
  }
}

KV_MESSAGE(471) {
  GameState& g = global();
  if (engine::req(g.choice, 0)) {
    // The gift is tried before any page is written, and its result decides the first page.
    const bool room = giftOfItem(kWhirlPie, callerOf(self));
    g.msg[0] = scr_zq_get_lang_string("scr_text_471_0");
    g.writersnd[0] = snd_asset(kItemSound);
    g.msg[1] = scr_zq_get_lang_string("scr_text_471_1");
    // This must follow the normal first page, because it overwrites it. Page 1 and the sound slot
    // keep what was written above.
    if (!room) g.msg[0] = scr_zq_get_lang_string("scr_text_471_2");
  }
  if (engine::req(g.choice, 1)) g.msg[0] = scr_zq_get_lang_string("scr_text_471_3");
}

// The visitor of the rare room asks once, whatever the answer.
KV_MESSAGE(600) {
  GameState& g = global();
  labels({scr_zq_get_lang_string("scr_text_600_label_0"), scr_zq_get_lang_string("scr_text_600_label_1")});
  g.msg[0] = scr_zq_get_lang_string("scr_text_600_0");
  g.msg[1] = scr_zq_get_lang_string("scr_text_600_1");
  g.msg[2] = scr_zq_get_lang_string("scr_text_600_2");
}

KV_MESSAGE(601) {
  GameState& g = global();
  // Set ahead of the choice tests so that accepting and refusing both count; inside one branch,
  // the other answer would leave the question open.
  g.flag[flags::kVisitorAnswered] = kVisitorDone;
  if (engine::req(g.choice, 0)) {
    g.msg[0] = scr_zq_get_lang_string("scr_text_601_0");
    snd_play(kChimeSound);
    scr_keyitemget(kHummingShell, callerOf(self));
  }
  if (engine::req(g.choice, 1)) g.msg[0] = scr_zq_get_lang_string("scr_text_601_1");
}

}  // namespace korvanith
