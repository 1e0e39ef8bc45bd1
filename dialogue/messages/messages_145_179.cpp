// Messages 145 to 176: the field's gifts (the two candy trees and the
// cracked tart) and the name of the pair after the bucket scene.
#include "dialogue/box/face_prefix.hpp"
#include "dialogue/messages/message_patterns.hpp"
#include "dialogue/scr_text.hpp"
#include "engine/core/real.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "party/party_services.hpp"

namespace korvanith {
namespace {

// The two item numbers come from different lists, so each goes with its own getter. Message 150
// passes scr_keyitemget along with 3, while the candy messages call giftOfItem without a getter. A
// number paired with the other list's getter would stand for a different item.
constexpr double kEmberCandy = 1;   // dark item 1
constexpr double kCrackedTart = 3;  // key item 3
// A candy tree holds two candies.
constexpr double kCandiesOnATree = 2;

}  // namespace

// The candy tree of room_field2A: two candies, then bare.
KV_MESSAGE(145) {
  GameState& g = global();
  auto& msg = g.msg;
  // The count goes up by one in message 146 for each candy received, so it picks the pages here: 0
  // gives the first three, 1 gives another three, and 2 or more gives the single page of the bare
  // tree.
  const double taken = g.flag[flags::kCandyTreeField];
  // These labels are for the answer that message 146 reads. They are set whatever the count is,
  // even when the tree turns out bare.
  labels({scr_zq_get_lang_string("scr_text_145_label_0"), scr_zq_get_lang_string("scr_text_145_label_1")});
  if (engine::req(taken, 0)) {
    msg[0] = scr_zq_get_lang_string("scr_text_145_0");
    msg[1] = scr_zq_get_lang_string("scr_text_145_1");
    msg[2] = scr_zq_get_lang_string("scr_text_145_2");
  }
  if (engine::req(taken, 1)) {
    msg[0] = scr_zq_get_lang_string("scr_text_145_3");
    msg[1] = scr_zq_get_lang_string("scr_text_145_4");
    msg[2] = scr_zq_get_lang_string("scr_text_145_5");
  }
  // The test is "at least two", not "equal to two", so a count above the limit still reads as
  // bare.
  if (engine::rge(taken, kCandiesOnATree)) msg[0] = scr_zq_get_lang_string("scr_text_145_6");
}

// Handles the answer to 145: choice 0 takes a candy, choice 1 leaves it. The count is not checked
// here, so this message expects to be reached only while the tree still has candy.
KV_MESSAGE(146) {
  GameState& g = global();
  auto& msg = g.msg;
  if (engine::req(g.choice, 0)) {
    // The gift is tried first and its result chooses the page. When it fails, the count stays as
    // it was, so the candy is still on the tree for a later attempt.
    if (giftOfItem(kEmberCandy, callerOf(self))) {
      msg[0] = scr_zq_get_lang_string("scr_text_146_0");
      // From 0, two successful gifts bring the count to 1 and then 2, which is where 145 switches
      // to its bare page.
      g.flag[flags::kCandyTreeField] += 1;
    } else {
      msg[0] = scr_zq_get_lang_string("scr_text_146_1");
    }
  }
  if (engine::req(g.choice, 1)) msg[0] = scr_zq_get_lang_string("scr_text_146_2");
}

// The candy tree of room_field_puzzle1.
KV_MESSAGE(147) {
  GameState& g = global();
  auto& msg = g.msg;
  // This tree keeps its own count, separate from the one in room_field2A, so emptying one tree
  // leaves the other full. The three cases are split as in 145, and 148 does the counting.
  const double taken = g.flag[flags::kCandyTreePuzzle];
  labels({scr_zq_get_lang_string("scr_text_147_label_0"), scr_zq_get_lang_string("scr_text_147_label_1")});
  if (engine::req(taken, 0)) {
    msg[0] = scr_zq_get_lang_string("scr_text_147_0");
    msg[1] = scr_zq_get_lang_string("scr_text_147_1");
    msg[2] = scr_zq_get_lang_string("scr_text_147_2");
  }
  if (engine::req(taken, 1)) {
    msg[0] = scr_zq_get_lang_string("scr_text_147_3");
    msg[1] = scr_zq_get_lang_string("scr_text_147_4");
    msg[2] = scr_zq_get_lang_string("scr_text_147_5");
  }
  if (engine::rge(taken, kCandiesOnATree)) msg[0] = scr_zq_get_lang_string("scr_text_147_6");
}

// The answer to 147, built like 146 but with this tree's texts and count. A change to how candies
// are given has to be made in both messages.
KV_MESSAGE(148) {
  GameState& g = global();
  auto& msg = g.msg;
  if (engine::req(g.choice, 0)) {
    if (giftOfItem(kEmberCandy, callerOf(self))) {
      msg[0] = scr_zq_get_lang_string("scr_text_148_0");
      // The count moves only after the gift succeeded, so a failed attempt costs the tree nothing.
      g.flag[flags::kCandyTreePuzzle] += 1;
    } else {
      msg[0] = scr_zq_get_lang_string("scr_text_148_1");
    }
  }
  if (engine::req(g.choice, 1)) msg[0] = scr_zq_get_lang_string("scr_text_148_2");
}

// The cracked tart on its stand in room_field_topchef.
KV_MESSAGE(149) {
  GameState& g = global();
  auto& msg = g.msg;
  labels({scr_zq_get_lang_string("scr_text_149_label_0"), scr_zq_get_lang_string("scr_text_149_label_1")});
  // There is a single tart, so this flag works as a yes or no: 0 offers it with three pages, and
  // anything else shows the one page for the empty stand.
  if (engine::req(g.flag[flags::kCrackedTartTaken], 0)) {
    msg[0] = scr_zq_get_lang_string("scr_text_149_0");
    msg[1] = scr_zq_get_lang_string("scr_text_149_1");
    msg[2] = scr_zq_get_lang_string("scr_text_149_2");
  } else {
    msg[0] = scr_zq_get_lang_string("scr_text_149_3");
  }
}

// The answer to 149. Accepting tries to add the tart to the key items, and declining shows one
// page and changes no flag.
KV_MESSAGE(150) {
  GameState& g = global();
  auto& msg = g.msg;
  if (engine::req(g.choice, 0)) {
    // The third argument makes giftOfItem use the key item getter for this number. If it reports
    // failure, the taken flag stays 0 and 149 offers the tart again.
    if (giftOfItem(kCrackedTart, callerOf(self), scr_keyitemget)) {
      msg[0] = scr_zq_get_lang_string("scr_text_150_0");
      // Set to 1 instead of counted up, since the tart can be taken just once.
      g.flag[flags::kCrackedTartTaken] = 1;
    } else {
      msg[0] = scr_zq_get_lang_string("scr_text_150_1");
    }
  }
  if (engine::req(g.choice, 1)) msg[0] = scr_zq_get_lang_string("scr_text_150_2");
}

// Zared asks Dava to name her and Dadodi as a pair.
KV_MESSAGE(175) {
  auto& msg = global().msg;
  // Three labels, so message 176 has to handle choices 0, 1 and 2.
  labels({scr_zq_get_lang_string("scr_text_175_label_0"), scr_zq_get_lang_string("scr_text_175_label_1"),
          scr_zq_get_lang_string("scr_text_175_label_2")});
  msg[0] = scr_zq_get_lang_string("scr_text_175_0");
  msg[1] = scr_zq_get_lang_string("scr_text_175_1");
  msg[2] = scr_zq_get_lang_string("scr_text_175_2");
  msg[3] = scr_zq_get_lang_string("scr_text_175_3");
  blank(4);
}

// Each name has its own talk; the name is kept in flag 214.
KV_MESSAGE(176) {
  GameState& g = global();
  auto& msg = g.msg;
  // Both values are set before the choice is looked at, so all three talks start from the same
  // state.
  g.fc = 0;
  g.typer = 6;
  if (engine::req(g.choice, 0)) {
    // The stored value is the choice plus one: choices 0, 1 and 2 become 1, 2 and 3. That keeps 0
    // distinct from every name.
    g.flag[flags::kPairName] = 1;
    msg[0] = scr_zq_get_lang_string("scr_text_176_0");
    msg[1] = scr_zq_get_lang_string("scr_text_176_1");
    // The first argument of a face call is the entry it takes, which is why the text jumps from
    // entry 1 to entry 3. A page added in the middle means moving every later index in this talk,
    // those of the face calls included.
    scr_dadface(2, 2);
    msg[3] = scr_zq_get_lang_string("scr_text_176_2");
    msg[4] = scr_zq_get_lang_string("scr_text_176_3");
    msg[5] = scr_zq_get_lang_string("scr_text_176_4");
    scr_zarface(6, 2);
    // Her shout has no page end of its own; the wait is added here.
    msg[7] = scr_zq_get_lang_string("scr_text_176_5") + "/";
    scr_dadface(8, 7);
    // Text numbers skip the face entries, so they fall behind the msg index. Here faces sit at 2,
    // 6 and 8, and entry 9 therefore shows text 6.
    msg[9] = scr_zq_get_lang_string("scr_text_176_6");
    msg[10] = scr_zq_get_lang_string("scr_text_176_7");
    scr_zirface(11, 1);
    msg[12] = scr_zq_get_lang_string("scr_text_176_8");
    scr_zarface(13, 2);
    msg[14] = scr_zq_get_lang_string("scr_text_176_9");
    scr_dadface(15, 2);
    msg[16] = scr_zq_get_lang_string("scr_text_176_10");
    msg[17] = scr_zq_get_lang_string("scr_text_176_11");
    msg[18] = scr_zq_get_lang_string("scr_text_176_12");
    msg[19] = scr_zq_get_lang_string("scr_text_176_13");
    scr_zirface(20, 10);
    msg[21] = scr_zq_get_lang_string("scr_text_176_14");
    scr_dadface(22, 2);
    msg[23] = scr_zq_get_lang_string("scr_text_176_15");
    msg[24] = scr_zq_get_lang_string("scr_text_176_16");
  }
  // The text numbers run on from the first talk: this one starts at 17 and, with four face entries
  // among its sixteen, ends at 28.
  if (engine::req(g.choice, 1)) {
    g.flag[flags::kPairName] = 2;
    msg[0] = scr_zq_get_lang_string("scr_text_176_17");
    msg[1] = scr_zq_get_lang_string("scr_text_176_18");
    msg[2] = scr_zq_get_lang_string("scr_text_176_19");
    scr_dadface(3, 3);
    msg[4] = scr_zq_get_lang_string("scr_text_176_20");
    scr_zirface(5, 10);
    msg[6] = scr_zq_get_lang_string("scr_text_176_21");
    scr_zarface(7, 1);
    msg[8] = scr_zq_get_lang_string("scr_text_176_22");
    scr_dadface(9, 3);
    msg[10] = scr_zq_get_lang_string("scr_text_176_23");
    msg[11] = scr_zq_get_lang_string("scr_text_176_24");
    msg[12] = scr_zq_get_lang_string("scr_text_176_25");
    msg[13] = scr_zq_get_lang_string("scr_text_176_26");
    msg[14] = scr_zq_get_lang_string("scr_text_176_27");
    msg[15] = scr_zq_get_lang_string("scr_text_176_28");
  }
  // The third talk starts at text 29. It has six face entries among its twenty-five, so entry 24
  // shows text 47.
  if (engine::req(g.choice, 2)) {
    g.flag[flags::kPairName] = 3;
    msg[0] = scr_zq_get_lang_string("scr_text_176_29");
    msg[1] = scr_zq_get_lang_string("scr_text_176_30");
    scr_dadface(2, 7);
    msg[3] = scr_zq_get_lang_string("scr_text_176_31");
    scr_zirface(4, 8);
    msg[5] = scr_zq_get_lang_string("scr_text_176_32");
    msg[6] = scr_zq_get_lang_string("scr_text_176_33");
    msg[7] = scr_zq_get_lang_string("scr_text_176_34");
    scr_zarface(8, 0);
    msg[9] = scr_zq_get_lang_string("scr_text_176_35");
    msg[10] = scr_zq_get_lang_string("scr_text_176_36");
    msg[11] = scr_zq_get_lang_string("scr_text_176_37");
    msg[12] = scr_zq_get_lang_string("scr_text_176_38");
    msg[13] = scr_zq_get_lang_string("scr_text_176_39");
    scr_zirface(14, 1);
    msg[15] = scr_zq_get_lang_string("scr_text_176_40");
    scr_zarface(16, 2);
    msg[17] = scr_zq_get_lang_string("scr_text_176_41");
    msg[18] = scr_zq_get_lang_string("scr_text_176_42");
    msg[19] = scr_zq_get_lang_string("scr_text_176_43");
    msg[20] = scr_zq_get_lang_string("scr_text_176_44");
    scr_dadface(21, 1);
    msg[22] = scr_zq_get_lang_string("scr_text_176_45");
    msg[23] = scr_zq_get_lang_string("scr_text_176_46");
    msg[24] = scr_zq_get_lang_string("scr_text_176_47");
  }
}

}  // namespace korvanith
