// Messages 180 to 198, the town in the evening: Zovi in the hospital, the
// library's old book, the graveyard bench, the sign at the beach and the
// bulb under the street.
#include "dialogue/messages/message_patterns.hpp"
#include "dialogue/scr_text.hpp"
#include "engine/core/real.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"

namespace korvanith {
namespace {

// Zovi's talk: 1 once Riduvo has visited, 2 once Dava has talked with him.
constexpr double kZoviTalkedWithDava = 2;
// The bulb: met, parted as friends, turned away; and the mood that shows it sad.
constexpr double kBulbFriends = 2;
// Stored in the meeting flag by 196 when the bulb is sent off early, and by 198 when its name is
// refused. Both endings leave the same meeting state.
constexpr double kBulbTurnedAway = 3;
// Goes into the name flag, where 1 to 3 are the names given in 198. The refusal thus has its own
// value and can be told apart from a name.
constexpr double kBulbRefusedAName = 4;
// Written to the text mood flag together with the turned-away state, in both messages that close
// the box early.
constexpr double kBulbSadFace = 1;
// One of the two values 197 stores for what the bulb calls Dava; the other is a plain 1. Messages
// 197 and 198 compare against this one and treat anything else as the first form.
constexpr double kCalledStranger = 2;

}  // namespace

// Zovi asks whether Dava came to see him.
KV_MESSAGE(180) {
  auto& msg = global().msg;
  // Message 181 reads this answer, but only while Zovi's visit flag is still below 2.
  labels({scr_zq_get_lang_string("scr_text_180_label_0"), scr_zq_get_lang_string("scr_text_180_label_1")});
  msg[0] = scr_zq_get_lang_string("scr_text_180_0");
  msg[1] = scr_zq_get_lang_string("scr_text_180_1");
  msg[2] = scr_zq_get_lang_string("scr_text_180_2");
  msg[3] = scr_zq_get_lang_string("scr_text_180_3");
  blank(4);
}

// Zovi's four topics: asked at once on a later visit, or after the answer to 180.
KV_MESSAGE(181) {
  GameState& g = global();
  auto& msg = g.msg;
  // The labels belong to the question that ends this message, and 182 reads the reply. The choice
  // tested further down is still the earlier answer, the one given to 180.
  labels({scr_zq_get_lang_string("scr_text_181_label_0"), scr_zq_get_lang_string("scr_text_181_label_1"),
          scr_zq_get_lang_string("scr_text_181_label_2"), scr_zq_get_lang_string("scr_text_181_label_3")});
  // This test has to stay ahead of the one below. The first-talk branch raises the flag to 2, so
  // with the order swapped this branch would also run and overwrite the first three pages just
  // written.
  if (engine::rge(g.flag[flags::kZoviVisit], kZoviTalkedWithDava)) {
    msg[0] = scr_zq_get_lang_string("scr_text_181_0");
    msg[1] = scr_zq_get_lang_string("scr_text_181_1");
    msg[2] = scr_zq_get_lang_string("scr_text_181_2");
  }
  if (engine::rlt(g.flag[flags::kZoviVisit], kZoviTalkedWithDava)) {
    // From now on the talk counts as held, so the next run of this message takes the short
    // three-page opening and no longer looks at the answer to 180.
    g.flag[flags::kZoviVisit] = kZoviTalkedWithDava;
    msg[0] = scr_zq_get_lang_string("scr_text_181_3");
    msg[1] = scr_zq_get_lang_string("scr_text_181_4");
    msg[2] = scr_zq_get_lang_string("scr_text_181_5");
    msg[3] = scr_zq_get_lang_string("scr_text_181_6");
    msg[4] = scr_zq_get_lang_string("scr_text_181_7");
    msg[5] = scr_zq_get_lang_string("scr_text_181_8");
    msg[6] = scr_zq_get_lang_string("scr_text_181_9");
    // The pages above serve as the default answer. Choice 1 replaces entries 0 to 5 and leaves
    // entry 6, so both answers end on the same last page. A reply of a different length would
    // break that join.
    if (engine::req(g.choice, 1)) {
      g.fe = 1;
      msg[0] = scr_zq_get_lang_string("scr_text_181_10");
      msg[1] = scr_zq_get_lang_string("scr_text_181_11");
      msg[2] = scr_zq_get_lang_string("scr_text_181_12");
      msg[3] = scr_zq_get_lang_string("scr_text_181_13");
      msg[4] = scr_zq_get_lang_string("scr_text_181_14");
      msg[5] = scr_zq_get_lang_string("scr_text_181_15");
    }
  }
}

// One reply for each of the four topics from 181, with eleven, eleven, five and two pages. Choices
// 0 to 3 follow the order of the labels there, so reordering the labels means reordering these
// branches too.
KV_MESSAGE(182) {
  GameState& g = global();
  auto& msg = g.msg;
  if (engine::req(g.choice, 0)) {
    // Message 181 may have left this value at 1. Only the first topic sets it back to 0; the other
    // three keep whatever they find.
    g.fe = 0;
    msg[0] = scr_zq_get_lang_string("scr_text_182_0");
    msg[1] = scr_zq_get_lang_string("scr_text_182_1");
    msg[2] = scr_zq_get_lang_string("scr_text_182_2");
    msg[3] = scr_zq_get_lang_string("scr_text_182_3");
    msg[4] = scr_zq_get_lang_string("scr_text_182_4");
    msg[5] = scr_zq_get_lang_string("scr_text_182_5");
    msg[6] = scr_zq_get_lang_string("scr_text_182_6");
    msg[7] = scr_zq_get_lang_string("scr_text_182_7");
    msg[8] = scr_zq_get_lang_string("scr_text_182_8");
    msg[9] = scr_zq_get_lang_string("scr_text_182_9");
    msg[10] = scr_zq_get_lang_string("scr_text_182_10");
  }
  if (engine::req(g.choice, 1)) {
    msg[0] = scr_zq_get_lang_string("scr_text_182_11");
    msg[1] = scr_zq_get_lang_string("scr_text_182_12");
    msg[2] = scr_zq_get_lang_string("scr_text_182_13");
    msg[3] = scr_zq_get_lang_string("scr_text_182_14");
    msg[4] = scr_zq_get_lang_string("scr_text_182_15");
    msg[5] = scr_zq_get_lang_string("scr_text_182_16");
    msg[6] = scr_zq_get_lang_string("scr_text_182_17");
    msg[7] = scr_zq_get_lang_string("scr_text_182_18");
    msg[8] = scr_zq_get_lang_string("scr_text_182_19");
    msg[9] = scr_zq_get_lang_string("scr_text_182_20");
    msg[10] = scr_zq_get_lang_string("scr_text_182_21");
  }
  if (engine::req(g.choice, 2)) {
    msg[0] = scr_zq_get_lang_string("scr_text_182_22");
    msg[1] = scr_zq_get_lang_string("scr_text_182_23");
    msg[2] = scr_zq_get_lang_string("scr_text_182_24");
    msg[3] = scr_zq_get_lang_string("scr_text_182_25");
    msg[4] = scr_zq_get_lang_string("scr_text_182_26");
  }
  if (engine::req(g.choice, 3)) {
    msg[0] = scr_zq_get_lang_string("scr_text_182_27");
    msg[1] = scr_zq_get_lang_string("scr_text_182_28");
  }
}

// The old book in the library: either answer reads it.
KV_MESSAGE(185) {
  auto& msg = global().msg;
  // The labels offer a choice, but 186 uses it merely to pick the opening page.
  labels({scr_zq_get_lang_string("scr_text_185_label_0"), scr_zq_get_lang_string("scr_text_185_label_1")});
  msg[0] = scr_zq_get_lang_string("scr_text_185_0");
  msg[1] = scr_zq_get_lang_string("scr_text_185_1");
  blank(2);
}

// Writes the full ten pages first, as for choice 1, and then adjusts the start for choice 0.
KV_MESSAGE(186) {
  GameState& g = global();
  auto& msg = g.msg;
  msg[0] = scr_zq_get_lang_string("scr_text_186_0");
  msg[1] = scr_zq_get_lang_string("scr_text_186_1");
  msg[2] = scr_zq_get_lang_string("scr_text_186_2");
  msg[3] = scr_zq_get_lang_string("scr_text_186_3");
  msg[4] = scr_zq_get_lang_string("scr_text_186_4");
  msg[5] = scr_zq_get_lang_string("scr_text_186_5");
  msg[6] = scr_zq_get_lang_string("scr_text_186_6");
  msg[7] = scr_zq_get_lang_string("scr_text_186_7");
  msg[8] = scr_zq_get_lang_string("scr_text_186_8");
  msg[9] = scr_zq_get_lang_string("scr_text_186_9");
  // This must come after the default pages, since it replaces entry 0 and would otherwise be
  // overwritten itself. Entries 1 to 9 are shared by both answers.
  if (engine::req(g.choice, 0)) msg[0] = scr_zq_get_lang_string("scr_text_186_10");
}

// The bench in the graveyard.
KV_MESSAGE(190) {
  auto& msg = global().msg;
  // Two labels, matched by the two single-page replies in 191.
  labels({scr_zq_get_lang_string("scr_text_190_label_0"), scr_zq_get_lang_string("scr_text_190_label_1")});
  msg[0] = scr_zq_get_lang_string("scr_text_190_0");
  msg[1] = scr_zq_get_lang_string("scr_text_190_1");
  msg[2] = scr_zq_get_lang_string("scr_text_190_2");
  msg[3] = scr_zq_get_lang_string("scr_text_190_3");
  blank(4);
}

// Each answer to the bench gives one page, and no flag is changed, so the bench can be used again
// with the same result.
KV_MESSAGE(191) {
  GameState& g = global();
  if (engine::req(g.choice, 0)) g.msg[0] = scr_zq_get_lang_string("scr_text_191_0");
  if (engine::req(g.choice, 1)) g.msg[0] = scr_zq_get_lang_string("scr_text_191_1");
}

// The sign at the beach, which asks nobody to write in the sand.
KV_MESSAGE(192) {
  GameState& g = global();
  auto& msg = g.msg;
  labels({scr_zq_get_lang_string("scr_text_192_label_0"), scr_zq_get_lang_string("scr_text_192_label_1")});
  msg[0] = scr_zq_get_lang_string("scr_text_192_0");
  msg[1] = scr_zq_get_lang_string("scr_text_192_1");
  msg[2] = scr_zq_get_lang_string("scr_text_192_2");
  blank(3);
  // Once 193 has set the flag, the opening page changes. The other pages and the labels have been
  // written by then, and this line leaves them in place.
  if (engine::req(g.flag[flags::kSandWriting], 1)) msg[0] = scr_zq_get_lang_string("scr_text_192_3");
}

// The answer to the sign: choice 0 writes in the sand and is remembered, choice 1 gives one page
// and leaves the flag alone.
KV_MESSAGE(193) {
  GameState& g = global();
  auto& msg = g.msg;
  if (engine::req(g.choice, 0)) {
    msg[0] = scr_zq_get_lang_string("scr_text_193_0");
    msg[1] = scr_zq_get_lang_string("scr_text_193_1");
    // Message 192 compares with exactly 1, so this value and that test belong together.
    g.flag[flags::kSandWriting] = 1;
  }
  if (engine::req(g.choice, 1)) msg[0] = scr_zq_get_lang_string("scr_text_193_2");
}

// The bulb that rises when someone stands still on it long enough. Its
// face follows the mood codes of its pages.
KV_MESSAGE(195) {
  auto& msg = global().msg;
  // Message 196 reads this answer: 0 goes on talking, 1 turns the bulb away.
  labels({scr_zq_get_lang_string("scr_text_195_label_0"), scr_zq_get_lang_string("scr_text_195_label_1")});
  msg[0] = scr_zq_get_lang_string("scr_text_195_0");
  msg[1] = scr_zq_get_lang_string("scr_text_195_1");
  msg[2] = scr_zq_get_lang_string("scr_text_195_2");
  msg[3] = scr_zq_get_lang_string("scr_text_195_3");
  msg[4] = scr_zq_get_lang_string("scr_text_195_4");
  msg[5] = scr_zq_get_lang_string("scr_text_195_5");
  msg[6] = scr_zq_get_lang_string("scr_text_195_6");
  blank(7);
}

// Turning it away closes the box at once and leaves it sad.
KV_MESSAGE(196) {
  GameState& g = global();
  auto& msg = g.msg;
  // The labels are for the next question, whose answer 197 reads. They are set on both paths,
  // although the second path closes the box before they matter.
  labels({scr_zq_get_lang_string("scr_text_196_label_0"), scr_zq_get_lang_string("scr_text_196_label_1")});
  if (engine::req(g.choice, 0)) {
    msg[0] = scr_zq_get_lang_string("scr_text_196_0");
    msg[1] = scr_zq_get_lang_string("scr_text_196_1");
    msg[2] = scr_zq_get_lang_string("scr_text_196_2");
    msg[3] = scr_zq_get_lang_string("scr_text_196_3");
    blank(4);
  }
  if (engine::req(g.choice, 1)) {
    // The state and the mood are stored here because this path ends the talk, so 197 and 198 do
    // not get to set them.
    g.flag[flags::kBulbMeeting] = kBulbTurnedAway;
    g.flag[flags::kTextMood] = kBulbSadFace;
    // A control string for the box and not a text to show, so it is written directly instead of
    // being looked up in the language table.
    msg[0] = "%%%";
  }
}

// What the bulb calls Dava, then its own name.
KV_MESSAGE(197) {
  GameState& g = global();
  auto& msg = g.msg;
  // Four labels for naming the bulb, answered in 198. The choice read below comes from the two
  // labels of 196, so only 0 and 1 are handled.
  labels({scr_zq_get_lang_string("scr_text_197_label_0"), scr_zq_get_lang_string("scr_text_197_label_1"),
          scr_zq_get_lang_string("scr_text_197_label_2"), scr_zq_get_lang_string("scr_text_197_label_3")});
  if (engine::req(g.choice, 0)) {
    // The flag has to be stored before the name is picked further down, because that step reads
    // the flag and not the choice.
    g.flag[flags::kBulbCallsDava] = 1;
    msg[0] = scr_zq_get_lang_string("scr_text_197_0");
  }
  if (engine::req(g.choice, 1)) {
    g.flag[flags::kBulbCallsDava] = kCalledStranger;
    msg[0] = scr_zq_get_lang_string("scr_text_197_1");
  }
  msg[1] = scr_zq_get_lang_string("scr_text_197_2");
  msg[2] = scr_zq_get_lang_string("scr_text_197_3");
  msg[3] = scr_zq_get_lang_string("scr_text_197_4");
  // Choice 1 stored 2 above, so it gets name_1; choice 0 stored 1 and gets name_0. Going through
  // the flag keeps this page in step with the farewell in 198, which tests the same value.
  const std::string name = engine::req(g.flag[flags::kBulbCallsDava], kCalledStranger)
                               ? scr_zq_get_lang_string("scr_text_197_name_1")
                               : scr_zq_get_lang_string("scr_text_197_name_0");
  // The name is filled into the translated sentence, so each language can place it where its
  // grammar needs it.
  msg[4] = scr_zq_get_subst_string(scr_zq_get_lang_string("scr_text_197_5"), {name});
  msg[5] = scr_zq_get_lang_string("scr_text_197_6");
  blank(6);
}

// The first three answers name the bulb and part as friends; the fourth
// closes the box at once and leaves it sad. The farewell pages are written
// for every answer.
KV_MESSAGE(198) {
  GameState& g = global();
  auto& msg = g.msg;
  // Writes the meeting state and the name together, so parting as friends cannot be recorded
  // without a name. It captures g by reference, so the flags changed are the live ones.
  const auto partAsFriends = [&g](double name) {
    g.flag[flags::kBulbMeeting] = kBulbFriends;
    g.flag[flags::kBulbName] = name;
  };
  if (engine::req(g.choice, 0)) {
    // The name value is the choice plus one, here 0 to 1. Choices 1 and 2 store 2 and 3 in the
    // same way.
    partAsFriends(1);
    msg[0] = scr_zq_get_lang_string("scr_text_198_0");
    msg[1] = scr_zq_get_lang_string("scr_text_198_1");
    msg[2] = scr_zq_get_lang_string("scr_text_198_2");
  }
  if (engine::req(g.choice, 1)) {
    partAsFriends(2);
    msg[0] = scr_zq_get_lang_string("scr_text_198_3");
    msg[1] = scr_zq_get_lang_string("scr_text_198_4");
    msg[2] = scr_zq_get_lang_string("scr_text_198_5");
  }
  if (engine::req(g.choice, 2)) {
    partAsFriends(3);
    msg[0] = scr_zq_get_lang_string("scr_text_198_6");
    msg[1] = scr_zq_get_lang_string("scr_text_198_7");
    msg[2] = scr_zq_get_lang_string("scr_text_198_8");
  }
  // The refusal sets the same state and mood as turning the bulb away in 196, and also fills the
  // name flag with 4.
  if (engine::req(g.choice, 3)) {
    g.flag[flags::kBulbMeeting] = kBulbTurnedAway;
    g.flag[flags::kBulbName] = kBulbRefusedAName;
    g.flag[flags::kTextMood] = kBulbSadFace;
    msg[0] = "%%%";
  }
  // The farewell starts at entry 3 because each friendly reply fills exactly entries 0 to 2. A
  // fourth page in a reply would be overwritten here.
  msg[3] = scr_zq_get_lang_string("scr_text_198_9");
  msg[4] = scr_zq_get_lang_string("scr_text_198_10");
  // The stranger form takes text 12 and the other form text 11, so the numbers run opposite to the
  // order of the two branches.
  msg[5] = engine::req(g.flag[flags::kBulbCallsDava], kCalledStranger) ? scr_zq_get_lang_string("scr_text_198_12")
                                                                       : scr_zq_get_lang_string("scr_text_198_11");
  msg[6] = scr_zq_get_lang_string("scr_text_198_13");
  msg[7] = scr_zq_get_lang_string("scr_text_198_14");
  msg[8] = scr_zq_get_lang_string("scr_text_198_15");
}

}  // namespace korvanith
