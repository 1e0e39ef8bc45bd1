// Messages 225 to 246, the puzzle pieces of the field: the one whose wall
// blocks the way haggles over its price, and the four teachers of the
// puzzle room (no beanie, one, two and three) answer questions.
#include "dialogue/box/face_prefix.hpp"
#include "dialogue/messages/message_patterns.hpp"
#include "dialogue/scr_text.hpp"
#include "engine/core/real.hpp"
#include "frame/input/buttons.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/game_state.hpp"
#include "party/party_services.hpp"

namespace korvanith {
namespace {

// The puzzle piece's step that takes its wall away and walks off.
constexpr double kWalkAway = 5;
// One price for each round, tried by messages 226, 227 and 228 in that order. A party holding 30
// gold fails the first price of 50 but can meet the second of 20; a party with no gold fails even
// the last price of 1.
constexpr double kFirstPrice = 50, kSecondPrice = 20, kLastPrice = 1;
// Character number passed to scr_havechar, by which messages 231 and 241 choose between wordings
// with and without Zared.
constexpr double kZared = 2;
// From the card castle on, the two-beanie teacher speaks of the castle.
constexpr double kPlotCardCastle = 150;

// Writes the step number into the piece's "con" field, finding the piece by its object name; the
// pages of the message are not touched. It is called from the branches that open the way: a yes in
// 226, 227 or 228, whatever the gold, and a no in 228 alone.
void sendThePieceAway() { setSceneField("obj_npc_puzzlemaster1", "con", kWalkAway); }

}  // namespace

// Opens the haggling: it sets two labels and four pages and reads no choice. The answer comes back
// in g.choice and is read by 226, as 0 for yes and 1 for no.
KV_MESSAGE(225) {
  auto& msg = global().msg;
  labels({scr_zq_get_lang_string("scr_text_225_label_0"), scr_zq_get_lang_string("scr_text_225_label_1")});
  msg[0] = scr_zq_get_lang_string("scr_text_225_0");
  msg[1] = scr_zq_get_lang_string("scr_text_225_1");
  msg[2] = scr_zq_get_lang_string("scr_text_225_2");
  msg[3] = scr_zq_get_lang_string("scr_text_225_3");
}

// Saying yes sends the piece away, paid or not; saying no lowers the price.
KV_MESSAGE(226) {
  GameState& g = global();
  auto& msg = g.msg;
  // The labels are set before the answer is looked at, so they are in place on both paths. They
  // serve the lower offer that a refusal leads to, whose answer 227 reads.
  labels({scr_zq_get_lang_string("scr_text_226_label_0"), scr_zq_get_lang_string("scr_text_226_label_1")});
  // This test and the one for 1 look at the same unchanged choice, so at most one block runs. With
  // a value other than 0 or 1 no page is written and the piece stays.
  if (engine::req(g.choice, 0)) {
    // The condition tries the payment and tells how it went in one call, so it belongs in the code
    // once for each answer.
    if (paymentOfGold(kFirstPrice)) {
      msg[0] = scr_zq_get_lang_string("scr_text_226_0");
      msg[1] = scr_zq_get_lang_string("scr_text_226_1");
    } else {
      msg[0] = scr_zq_get_lang_string("scr_text_226_2");
      msg[1] = scr_zq_get_lang_string("scr_text_226_3");
      msg[2] = scr_zq_get_lang_string("scr_text_226_4");
      msg[3] = scr_zq_get_lang_string("scr_text_226_5");
      msg[4] = scr_zq_get_lang_string("scr_text_226_6");
      msg[5] = scr_zq_get_lang_string("scr_text_226_7");
      msg[6] = scr_zq_get_lang_string("scr_text_226_8");
    }
    // Placed after the inner if so that both outcomes reach it. Moved into the paid branch, it
    // would leave a party with less than 50 gold facing the wall after saying yes.
    sendThePieceAway();
  }
  // A refusal leaves "con" alone, so the wall stays while the talk goes on to the next round.
  if (engine::req(g.choice, 1)) {
    msg[0] = scr_zq_get_lang_string("scr_text_226_9");
    msg[1] = scr_zq_get_lang_string("scr_text_226_10");
  }
}

// The second round, built like 226 but at 20 gold. It reads the answer to the offer made after the
// first refusal, and its labels serve the last offer, answered in 228.
KV_MESSAGE(227) {
  GameState& g = global();
  auto& msg = g.msg;
  labels({scr_zq_get_lang_string("scr_text_227_label_0"), scr_zq_get_lang_string("scr_text_227_label_1")});
  if (engine::req(g.choice, 0)) {
    if (paymentOfGold(kSecondPrice)) {
      msg[0] = scr_zq_get_lang_string("scr_text_227_0");
      msg[1] = scr_zq_get_lang_string("scr_text_227_1");
    } else {
      msg[0] = scr_zq_get_lang_string("scr_text_227_2");
      msg[1] = scr_zq_get_lang_string("scr_text_227_3");
      msg[2] = scr_zq_get_lang_string("scr_text_227_4");
      msg[3] = scr_zq_get_lang_string("scr_text_227_5");
      msg[4] = scr_zq_get_lang_string("scr_text_227_6");
      msg[5] = scr_zq_get_lang_string("scr_text_227_7");
      msg[6] = scr_zq_get_lang_string("scr_text_227_8");
    }
    sendThePieceAway();
  }
  // Refused a second time, the piece still does not move; only 228 turns a no into a free passage.
  if (engine::req(g.choice, 1)) {
    msg[0] = scr_zq_get_lang_string("scr_text_227_9");
    msg[1] = scr_zq_get_lang_string("scr_text_227_10");
  }
}

// The last offer: a refusal lets the party through for nothing.
KV_MESSAGE(228) {
  GameState& g = global();
  auto& msg = g.msg;
  // No labels are set in this message, since no further offer follows either answer.
  if (engine::req(g.choice, 0)) {
    if (paymentOfGold(kLastPrice)) {
      msg[0] = scr_zq_get_lang_string("scr_text_228_0");
      msg[1] = scr_zq_get_lang_string("scr_text_228_1");
    } else {
      msg[0] = scr_zq_get_lang_string("scr_text_228_2");
      msg[1] = scr_zq_get_lang_string("scr_text_228_3");
      msg[2] = scr_zq_get_lang_string("scr_text_228_4");
      msg[3] = scr_zq_get_lang_string("scr_text_228_5");
      msg[4] = scr_zq_get_lang_string("scr_text_228_6");
      msg[5] = scr_zq_get_lang_string("scr_text_228_7");
      msg[6] = scr_zq_get_lang_string("scr_text_228_8");
    }
    sendThePieceAway();
  }
  if (engine::req(g.choice, 1)) {
    // Face calls take an index in the same numbering as the texts: the face is at 0, so the first
    // text goes to 1, the next face to 2, and so on up to the text at 7. A page added in the
    // middle means renumbering everything after it.
    scr_zirface(0, 6);
    msg[1] = scr_zq_get_lang_string("scr_text_228_9");
    scr_noface(2);
    msg[3] = scr_zq_get_lang_string("scr_text_228_10");
    scr_zirface(4, 1);
    msg[5] = scr_zq_get_lang_string("scr_text_228_11");
    scr_noface(6);
    msg[7] = scr_zq_get_lang_string("scr_text_228_12");
    // The one refusal that moves the piece. Without this call a party that turned down all three
    // prices would have no offer left and the wall still in its way.
    sendThePieceAway();
  }
}

// The teacher with no beanie yet.
KV_MESSAGE(230) {
  auto& msg = global().msg;
  // Four labels to match the choices 0 to 3 that 231 tests.
  labels({scr_zq_get_lang_string("scr_text_230_label_0"), scr_zq_get_lang_string("scr_text_230_label_1"),
          scr_zq_get_lang_string("scr_text_230_label_2"), scr_zq_get_lang_string("scr_text_230_label_3")});
  msg[0] = scr_zq_get_lang_string("scr_text_230_0");
  msg[1] = scr_zq_get_lang_string("scr_text_230_1");
}

// Answers the question asked by 230. Each choice fills its pages from slot 0 again, so the text
// numbers run on (choice 1 starts at text 5) while the slots do not.
KV_MESSAGE(231) {
  GameState& g = global();
  auto& msg = g.msg;
  if (engine::req(g.choice, 0)) {
    msg[0] = scr_zq_get_lang_string("scr_text_231_0");
    msg[1] = scr_zq_get_lang_string("scr_text_231_1");
    msg[2] = scr_zq_get_lang_string("scr_text_231_2");
    // Ziriru's face is set for the one page that follows, then taken off at slot 5 so that the
    // teacher's closing line is shown without it.
    scr_zirface(3, 9);
    msg[4] = scr_zq_get_lang_string("scr_text_231_3");
    scr_noface(5);
    msg[6] = scr_zq_get_lang_string("scr_text_231_4");
  }
  if (engine::req(g.choice, 1)) {
    msg[0] = scr_zq_get_lang_string("scr_text_231_5");
    msg[1] = scr_zq_get_lang_string("scr_text_231_6");
    scr_zirface(2, 1);
    msg[3] = scr_zq_get_lang_string("scr_text_231_7");
    scr_noface(4);
    msg[5] = scr_zq_get_lang_string("scr_text_231_8");
  }
  if (engine::req(g.choice, 2)) {
    msg[0] = scr_zq_get_lang_string("scr_text_231_9");
    msg[1] = scr_zq_get_lang_string("scr_text_231_10");
    msg[2] = scr_zq_get_lang_string("scr_text_231_11");
    // Zared's version is written first, and the check below rewrites only slots 3 and 4. The other
    // pages are shared: without Zared the order is texts 9, 10, 11, Ziriru's face, text 14, no
    // face, text 13. The check therefore has to come after these lines.
    scr_zarface(3, 0);
    msg[4] = scr_zq_get_lang_string("scr_text_231_12");
    scr_noface(5);
    msg[6] = scr_zq_get_lang_string("scr_text_231_13");
    // Without Zared, Ziriru makes the remark.
    if (!engine::truthy(scr_havechar(kZared))) {
      scr_zirface(3, 1);
      msg[4] = scr_zq_get_lang_string("scr_text_231_14");
    }
  }
  if (engine::req(g.choice, 3)) msg[0] = scr_zq_get_lang_string("scr_text_231_15");
}

// The teacher of one beanie.
KV_MESSAGE(235) {
  auto& msg = global().msg;
  labels({scr_zq_get_lang_string("scr_text_235_label_0"), scr_zq_get_lang_string("scr_text_235_label_1"),
          scr_zq_get_lang_string("scr_text_235_label_2"), scr_zq_get_lang_string("scr_text_235_label_3")});
  msg[0] = scr_zq_get_lang_string("scr_text_235_0");
  msg[1] = scr_zq_get_lang_string("scr_text_235_1");
}

// Answers 235 by the scheme of 231: the teacher's lines carry no face, and a face call stands
// before each reply from the party.
KV_MESSAGE(236) {
  GameState& g = global();
  auto& msg = g.msg;
  if (engine::req(g.choice, 0)) {
    msg[0] = scr_zq_get_lang_string("scr_text_236_0");
    scr_zirface(1, 9);
    msg[2] = scr_zq_get_lang_string("scr_text_236_1");
    scr_noface(3);
    msg[4] = scr_zq_get_lang_string("scr_text_236_2");
  }
  if (engine::req(g.choice, 1)) {
    msg[0] = scr_zq_get_lang_string("scr_text_236_3");
    msg[1] = scr_zq_get_lang_string("scr_text_236_4");
    scr_zirface(2, 1);
    msg[3] = scr_zq_get_lang_string("scr_text_236_5");
    scr_noface(4);
    msg[5] = scr_zq_get_lang_string("scr_text_236_6");
  }
  if (engine::req(g.choice, 2)) {
    msg[0] = scr_zq_get_lang_string("scr_text_236_7");
    msg[1] = scr_zq_get_lang_string("scr_text_236_8");
    // This face holds for both remaining pages. No scr_noface follows because the answer ends on
    // Ziriru's words and the teacher does not speak again.
    scr_zirface(2, 10);
    msg[3] = scr_zq_get_lang_string("scr_text_236_9");
    msg[4] = scr_zq_get_lang_string("scr_text_236_10");
  }
  if (engine::req(g.choice, 3)) msg[0] = scr_zq_get_lang_string("scr_text_236_11");
}

// The teacher of two beanies. Without Zared, and again once the party has
// reached the card castle, each answer is two pages of its own.
KV_MESSAGE(240) {
  auto& msg = global().msg;
  // The labels are the same with or without Zared and before or after the castle; the variants
  // exist only in the answers of 241.
  labels({scr_zq_get_lang_string("scr_text_240_label_0"), scr_zq_get_lang_string("scr_text_240_label_1"),
          scr_zq_get_lang_string("scr_text_240_label_2"), scr_zq_get_lang_string("scr_text_240_label_3")});
  msg[0] = scr_zq_get_lang_string("scr_text_240_0");
  msg[1] = scr_zq_get_lang_string("scr_text_240_1");
}

// For choices 0 to 2 the long talk with Zared is written first, then replaced in part when Zared
// is absent, then once more when the castle has been reached. The later write wins, so the order
// of these steps decides which version is shown.
KV_MESSAGE(241) {
  GameState& g = global();
  auto& msg = g.msg;
  const bool withZared = engine::truthy(scr_havechar(kZared));
  // The comparison includes the limit itself: a plot value of 150 already gives the castle
  // answers, while 149 does not.
  const bool atTheCastle = engine::rge(g.plot, kPlotCardCastle);
  if (engine::req(g.choice, 0)) {
    msg[0] = scr_zq_get_lang_string("scr_text_241_0");
    scr_zarface(1, 2);
    msg[2] = scr_zq_get_lang_string("scr_text_241_1");
    scr_noface(3);
    msg[4] = scr_zq_get_lang_string("scr_text_241_2");
    scr_zarface(5, 4);
    msg[6] = scr_zq_get_lang_string("scr_text_241_3");
    // Only slots 0 and 1 are replaced, and slot 1, used for Zared's face above, now holds a text.
    // Slots 2 to 6 keep what the long version put there, so the answer has to end with the text in
    // slot 1.
    if (!withZared) {
      msg[0] = scr_zq_get_lang_string("scr_text_241_4");
      msg[1] = scr_zq_get_lang_string("scr_text_241_5");
    }
    // Tested last so that the castle answer wins whether or not Zared is present. At plot 150
    // without Zared, slot 0 receives texts 0, 4 and 6 in turn, and 6 is the one that remains.
    if (atTheCastle) {
      msg[0] = scr_zq_get_lang_string("scr_text_241_6");
      msg[1] = scr_zq_get_lang_string("scr_text_241_7");
    }
  }
  if (engine::req(g.choice, 1)) {
    msg[0] = scr_zq_get_lang_string("scr_text_241_8");
    msg[1] = scr_zq_get_lang_string("scr_text_241_9");
    msg[2] = scr_zq_get_lang_string("scr_text_241_10");
    // The face sits at slot 3 here, not 1, so both short versions below replace plain teacher
    // lines and leave this call in place behind them.
    scr_zarface(3, 2);
    msg[4] = scr_zq_get_lang_string("scr_text_241_11");
    scr_noface(5);
    msg[6] = scr_zq_get_lang_string("scr_text_241_12");
    if (!withZared) {
      msg[0] = scr_zq_get_lang_string("scr_text_241_13");
      msg[1] = scr_zq_get_lang_string("scr_text_241_14");
    }
    if (atTheCastle) {
      msg[0] = scr_zq_get_lang_string("scr_text_241_15");
      // The text mentions the confirm button, so its name is put in while the message is being
      // built instead of being fixed in the translated string.
      msg[1] = withControlName(scr_zq_get_lang_string("scr_text_241_16"), buttons::kConfirm);
    }
  }
  if (engine::req(g.choice, 2)) {
    msg[0] = scr_zq_get_lang_string("scr_text_241_17");
    scr_zarface(1, 0);
    msg[2] = scr_zq_get_lang_string("scr_text_241_18");
    scr_noface(3);
    msg[4] = scr_zq_get_lang_string("scr_text_241_19");
    // The same two replacements in the same order as for choices 0 and 1; a new variant has to be
    // placed by its priority, the strongest last.
    if (!withZared) {
      msg[0] = scr_zq_get_lang_string("scr_text_241_20");
      msg[1] = scr_zq_get_lang_string("scr_text_241_21");
    }
    if (atTheCastle) {
      msg[0] = scr_zq_get_lang_string("scr_text_241_22");
      msg[1] = scr_zq_get_lang_string("scr_text_241_23");
    }
  }
  // This answer has a single version, untouched by Zared's absence or the castle.
  if (engine::req(g.choice, 3)) msg[0] = scr_zq_get_lang_string("scr_text_241_24");
}

// The master of three beanies.
KV_MESSAGE(245) {
  auto& msg = global().msg;
  // Sets the question only; the four choices are told apart in 246.
  labels({scr_zq_get_lang_string("scr_text_245_label_0"), scr_zq_get_lang_string("scr_text_245_label_1"),
          scr_zq_get_lang_string("scr_text_245_label_2"), scr_zq_get_lang_string("scr_text_245_label_3")});
  msg[0] = scr_zq_get_lang_string("scr_text_245_0");
  msg[1] = scr_zq_get_lang_string("scr_text_245_1");
}

// Answers 245. Unlike 231 and 241, it looks at neither the party nor the plot, so each choice has
// one fixed set of pages.
KV_MESSAGE(246) {
  GameState& g = global();
  auto& msg = g.msg;
  if (engine::req(g.choice, 0)) {
    msg[0] = scr_zq_get_lang_string("scr_text_246_0");
    msg[1] = scr_zq_get_lang_string("scr_text_246_1");
    msg[2] = scr_zq_get_lang_string("scr_text_246_2");
    msg[3] = scr_zq_get_lang_string("scr_text_246_3");
    scr_zirface(4, 0);
    msg[5] = scr_zq_get_lang_string("scr_text_246_4");
    scr_noface(6);
    msg[7] = scr_zq_get_lang_string("scr_text_246_5");
  }
  if (engine::req(g.choice, 1)) {
    msg[0] = scr_zq_get_lang_string("scr_text_246_6");
    msg[1] = scr_zq_get_lang_string("scr_text_246_7");
    // One face call covers the four texts in slots 3 to 6; it lasts until scr_noface at slot 7,
    // after which the teacher has the final page at 8.
    scr_zirface(2, 0);
    msg[3] = scr_zq_get_lang_string("scr_text_246_8");
    msg[4] = scr_zq_get_lang_string("scr_text_246_9");
    msg[5] = scr_zq_get_lang_string("scr_text_246_10");
    msg[6] = scr_zq_get_lang_string("scr_text_246_11");
    scr_noface(7);
    msg[8] = scr_zq_get_lang_string("scr_text_246_12");
  }
  // No one from the party speaks in this answer, so the texts take consecutive slots with no index
  // left out for a face.
  if (engine::req(g.choice, 2)) {
    msg[0] = scr_zq_get_lang_string("scr_text_246_13");
    msg[1] = scr_zq_get_lang_string("scr_text_246_14");
    msg[2] = scr_zq_get_lang_string("scr_text_246_15");
    msg[3] = scr_zq_get_lang_string("scr_text_246_16");
  }
  if (engine::req(g.choice, 3)) msg[0] = scr_zq_get_lang_string("scr_text_246_17");
}

}  // namespace korvanith
