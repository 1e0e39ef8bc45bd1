// The light-world town: the south street, the mascot, the church, the
// classroom's board, the bathroom, the hospital's bell and Dorodo's call.
#include "dialogue/box/face_prefix.hpp"
#include "dialogue/messages/message_patterns.hpp"
#include "dialogue/scr_text.hpp"
#include "engine/core/real.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"

namespace korvanith {
namespace {

// Fills the dialogue pages in the shared game state for the people and objects of the light-world
// town. Most messages come in pairs: the lower number writes the question pages and the answer
// labels, and the next number reads g.choice and writes the pages for that answer, so the second
// one only makes sense after the first. Flags remember an earlier talk with the street character
// and with the mascot, and swap the opening pages on a repeat. Two answers also set a field on a
// scene object. The call in 365 is a single run of pages with no question.
constexpr double kSouthStreetPortrait = 9;
constexpr double kMascotPortrait = 19;
// Stored after a mascot talk. 340 tests for a value above 1, so this has to stay above 1 for the
// repeat pages to come up.
constexpr double kMascotTalkedAgain = 2;
// Inclusive lower bound on g.plot: at 49 the toilet keeps its usual second page, at 50 and beyond
// it gets the other one.
constexpr double kAfterTheDarkPlot = 50;
// Goes into the con field of obj_town_event when the first answer of 356 is picked, so it has to
// match a step that object knows.
constexpr double kFlushStep = 60;
constexpr double kLobbyTalkChanged = 1;

}  // namespace

// The south street's character.
KV_MESSAGE(335) {
  GameState& g = global();
  // Four labels, because 336 has a branch for each choice from 0 to 3. The order here decides
  // which number an answer gets.
  labels({scr_zq_get_lang_string("scr_text_335_label_0"), scr_zq_get_lang_string("scr_text_335_label_1"),
          scr_zq_get_lang_string("scr_text_335_label_2"), scr_zq_get_lang_string("scr_text_335_label_3")});
  // The face is set for a first talk and comes before the flag test, so the repeat branch can
  // still change it. The portrait in fc is the same for both.
  g.fe = 2;
  g.fc = kSouthStreetPortrait;
  g.msg[0] = scr_zq_get_lang_string("scr_text_335_0");
  g.msg[1] = scr_zq_get_lang_string("scr_text_335_1");
  g.msg[2] = scr_zq_get_lang_string("scr_text_335_2");
  g.msg[3] = scr_zq_get_lang_string("scr_text_335_3");
  g.msg[4] = scr_zq_get_lang_string("scr_text_335_4");
  g.msg[5] = scr_zq_get_lang_string("scr_text_335_5");
  g.msg[6] = scr_zq_get_lang_string("scr_text_335_6");
  g.msg[7] = scr_zq_get_lang_string("scr_text_335_7");
  // Only pages 0 and 1 are replaced on a repeat; pages 2 to 7 still hold the first-talk lines
  // written above. With the flag at 0 the long text stands, and on the next talk, with the flag at
  // 1, this branch runs.
  if (engine::rge(g.flag[flags::kTownSouthTalked], 1)) {
    g.fe = 1;
    g.msg[0] = scr_zq_get_lang_string("scr_text_335_8");
    g.msg[1] = scr_zq_get_lang_string("scr_text_335_9");
  }
  // Has to follow the test above, or the very first talk would already count as a repeat. The
  // write is unconditional, so a higher value would drop back to 1.
  g.flag[flags::kTownSouthTalked] = 1;
}

// Answers the question of 335. The branches exclude one another because nothing here changes
// g.choice, and a choice outside 0 to 3 writes no page at all.
KV_MESSAGE(336) {
  GameState& g = global();
  if (engine::req(g.choice, 0)) {
    g.msg[0] = scr_zq_get_lang_string("scr_text_336_0");
    g.msg[1] = scr_zq_get_lang_string("scr_text_336_1");
    g.msg[2] = scr_zq_get_lang_string("scr_text_336_2");
    g.msg[3] = scr_zq_get_lang_string("scr_text_336_3");
    g.msg[4] = scr_zq_get_lang_string("scr_text_336_4");
  }
  if (engine::req(g.choice, 1)) {
    g.msg[0] = scr_zq_get_lang_string("scr_text_336_5");
    g.msg[1] = scr_zq_get_lang_string("scr_text_336_6");
    g.msg[2] = scr_zq_get_lang_string("scr_text_336_7");
    g.msg[3] = scr_zq_get_lang_string("scr_text_336_8");
  }
  if (engine::req(g.choice, 2)) {
    g.msg[0] = scr_zq_get_lang_string("scr_text_336_9");
    g.msg[1] = scr_zq_get_lang_string("scr_text_336_10");
    g.msg[2] = scr_zq_get_lang_string("scr_text_336_11");
    g.msg[3] = scr_zq_get_lang_string("scr_text_336_12");
  }
  if (engine::req(g.choice, 3)) {
    g.msg[0] = scr_zq_get_lang_string("scr_text_336_13");
    g.msg[1] = scr_zq_get_lang_string("scr_text_336_14");
    g.msg[2] = scr_zq_get_lang_string("scr_text_336_15");
  }
}

// The mascot, the costume's head off.
KV_MESSAGE(340) {
  GameState& g = global();
  labels({scr_zq_get_lang_string("scr_text_340_label_0"), scr_zq_get_lang_string("scr_text_340_label_1"),
          scr_zq_get_lang_string("scr_text_340_label_2"), scr_zq_get_lang_string("scr_text_340_label_3")});
  g.fe = 0;
  g.fc = kMascotPortrait;
  g.msg[0] = scr_zq_get_lang_string("scr_text_340_0");
  g.msg[1] = scr_zq_get_lang_string("scr_text_340_1");
  g.msg[2] = scr_zq_get_lang_string("scr_text_340_2");
  // Above 1, not from 1 as in 335: a flag of 1 still gives the first-talk pages. From 0 or 1 the
  // talk stores 2, and the next one lands here. Page 2 keeps its first-talk line either way.
  if (engine::rgt(g.flag[flags::kMascotTalked], 1)) {
    g.msg[0] = scr_zq_get_lang_string("scr_text_340_3");
    g.msg[1] = scr_zq_get_lang_string("scr_text_340_4");
  }
  g.flag[flags::kMascotTalked] = kMascotTalkedAgain;
}

// Answers the question of 340. The first three answers fill pages 0 to 8 and the last fills just 0
// and 1, with the string numbers running on from branch to branch, so choice 1 starts at string 9
// and choice 2 at 18.
KV_MESSAGE(341) {
  GameState& g = global();
  if (engine::req(g.choice, 0)) {
    g.msg[0] = scr_zq_get_lang_string("scr_text_341_0");
    g.msg[1] = scr_zq_get_lang_string("scr_text_341_1");
    g.msg[2] = scr_zq_get_lang_string("scr_text_341_2");
    g.msg[3] = scr_zq_get_lang_string("scr_text_341_3");
    g.msg[4] = scr_zq_get_lang_string("scr_text_341_4");
    g.msg[5] = scr_zq_get_lang_string("scr_text_341_5");
    g.msg[6] = scr_zq_get_lang_string("scr_text_341_6");
    g.msg[7] = scr_zq_get_lang_string("scr_text_341_7");
    g.msg[8] = scr_zq_get_lang_string("scr_text_341_8");
  }
  if (engine::req(g.choice, 1)) {
    g.msg[0] = scr_zq_get_lang_string("scr_text_341_9");
    g.msg[1] = scr_zq_get_lang_string("scr_text_341_10");
    g.msg[2] = scr_zq_get_lang_string("scr_text_341_11");
    g.msg[3] = scr_zq_get_lang_string("scr_text_341_12");
    g.msg[4] = scr_zq_get_lang_string("scr_text_341_13");
    g.msg[5] = scr_zq_get_lang_string("scr_text_341_14");
    g.msg[6] = scr_zq_get_lang_string("scr_text_341_15");
    g.msg[7] = scr_zq_get_lang_string("scr_text_341_16");
    g.msg[8] = scr_zq_get_lang_string("scr_text_341_17");
  }
  if (engine::req(g.choice, 2)) {
    g.msg[0] = scr_zq_get_lang_string("scr_text_341_18");
    g.msg[1] = scr_zq_get_lang_string("scr_text_341_19");
    g.msg[2] = scr_zq_get_lang_string("scr_text_341_20");
    g.msg[3] = scr_zq_get_lang_string("scr_text_341_21");
    g.msg[4] = scr_zq_get_lang_string("scr_text_341_22");
    g.msg[5] = scr_zq_get_lang_string("scr_text_341_23");
    g.msg[6] = scr_zq_get_lang_string("scr_text_341_24");
    g.msg[7] = scr_zq_get_lang_string("scr_text_341_25");
    g.msg[8] = scr_zq_get_lang_string("scr_text_341_26");
  }
  if (engine::req(g.choice, 3)) {
    g.msg[0] = scr_zq_get_lang_string("scr_text_341_27");
    g.msg[1] = scr_zq_get_lang_string("scr_text_341_28");
  }
}

// The church.
KV_MESSAGE(345) {
  GameState& g = global();
  labels({scr_zq_get_lang_string("scr_text_345_label_0"), scr_zq_get_lang_string("scr_text_345_label_1")});
  g.msg[0] = scr_zq_get_lang_string("scr_text_345_0");
  g.msg[1] = scr_zq_get_lang_string("scr_text_345_1");
  g.msg[2] = scr_zq_get_lang_string("scr_text_345_2");
  g.msg[3] = scr_zq_get_lang_string("scr_text_345_3");
}

// Answers the question of 345. Choice 0 fills five pages and choice 1 two; neither touches a flag,
// so the question can be answered again with the same result.
KV_MESSAGE(346) {
  GameState& g = global();
  if (engine::req(g.choice, 0)) {
    g.msg[0] = scr_zq_get_lang_string("scr_text_346_0");
    g.msg[1] = scr_zq_get_lang_string("scr_text_346_1");
    g.msg[2] = scr_zq_get_lang_string("scr_text_346_2");
    g.msg[3] = scr_zq_get_lang_string("scr_text_346_3");
    g.msg[4] = scr_zq_get_lang_string("scr_text_346_4");
  }
  if (engine::req(g.choice, 1)) {
    g.msg[0] = scr_zq_get_lang_string("scr_text_346_5");
    g.msg[1] = scr_zq_get_lang_string("scr_text_346_6");
  }
}

// The chalkboard of the other classroom.
KV_MESSAGE(350) {
  GameState& g = global();
  labels({scr_zq_get_lang_string("scr_text_350_label_0"), scr_zq_get_lang_string("scr_text_350_label_1")});
  g.msg[0] = scr_zq_get_lang_string("scr_text_350_0");
  g.msg[1] = scr_zq_get_lang_string("scr_text_350_1");
}

// Both answers write page 0 only, so they differ in nothing but the string looked up.
KV_MESSAGE(351) {
  GameState& g = global();
  if (engine::req(g.choice, 0)) g.msg[0] = scr_zq_get_lang_string("scr_text_351_0");
  if (engine::req(g.choice, 1)) g.msg[0] = scr_zq_get_lang_string("scr_text_351_1");
}

// The toilet.
KV_MESSAGE(355) {
  GameState& g = global();
  labels({scr_zq_get_lang_string("scr_text_355_label_0"), scr_zq_get_lang_string("scr_text_355_label_1")});
  g.msg[0] = scr_zq_get_lang_string("scr_text_355_0");
  g.msg[1] = scr_zq_get_lang_string("scr_text_355_1");
  blank(2);
  // Replaces page 1 after it was filled above, so this has to stay below that assignment. Page 0
  // does not depend on the plot.
  if (engine::rge(g.plot, kAfterTheDarkPlot)) g.msg[1] = scr_zq_get_lang_string("scr_text_355_2");
}

// Choice 0 hands over to obj_town_event instead of showing a localized line; choice 1 shows one
// page and leaves the scene alone.
KV_MESSAGE(356) {
  GameState& g = global();
  if (engine::req(g.choice, 0)) {
    // A literal, not a looked-up string, so it is the same in every language.
    g.msg[0] = "%%";
    setSceneField("obj_town_event", "con", kFlushStep);
  }
  if (engine::req(g.choice, 1)) g.msg[0] = scr_zq_get_lang_string("scr_text_356_0");
}

// The bell on the hospital's desk.
KV_MESSAGE(360) {
  GameState& g = global();
  labels({scr_zq_get_lang_string("scr_text_360_label_0"), scr_zq_get_lang_string("scr_text_360_label_1")});
  g.msg[0] = scr_zq_get_lang_string("scr_text_360_0");
  g.msg[1] = scr_zq_get_lang_string("scr_text_360_1");
  g.msg[2] = scr_zq_get_lang_string("scr_text_360_2");
  g.msg[3] = scr_zq_get_lang_string("scr_text_360_3");
}

// Only choice 0 rings the bell and changes the room object; choice 1 just writes its page.
KV_MESSAGE(361) {
  GameState& g = global();
  if (engine::req(g.choice, 0)) {
    setSceneField("obj_npc_room", "tempvar", kLobbyTalkChanged);
    // Played while the pages are being filled, so it belongs to the choice itself and not to a
    // particular page.
    snd_play(kLobbyBellSound);
    g.msg[0] = scr_zq_get_lang_string("scr_text_361_0");
  }
  if (engine::req(g.choice, 1)) g.msg[0] = scr_zq_get_lang_string("scr_text_361_1");
}

// Dorodo's call in the evening.
KV_MESSAGE(365) {
  GameState& g = global();
  g.msg[0] = scr_zq_get_lang_string("scr_text_365_0");
  // Takes page 1, which is why the text jumps from page 0 to page 2. From here the string number
  // is one behind the page: page 2 holds string 1 and page 17 holds string 16.
  scr_dorface(1, 8);
  g.msg[2] = scr_zq_get_lang_string("scr_text_365_1");
  g.msg[3] = scr_zq_get_lang_string("scr_text_365_2");
  g.msg[4] = scr_zq_get_lang_string("scr_text_365_3");
  g.msg[5] = scr_zq_get_lang_string("scr_text_365_4");
  g.msg[6] = scr_zq_get_lang_string("scr_text_365_5");
  g.msg[7] = scr_zq_get_lang_string("scr_text_365_6");
  g.msg[8] = scr_zq_get_lang_string("scr_text_365_7");
  g.msg[9] = scr_zq_get_lang_string("scr_text_365_8");
  g.msg[10] = scr_zq_get_lang_string("scr_text_365_9");
  g.msg[11] = scr_zq_get_lang_string("scr_text_365_10");
  g.msg[12] = scr_zq_get_lang_string("scr_text_365_11");
  g.msg[13] = scr_zq_get_lang_string("scr_text_365_12");
  g.msg[14] = scr_zq_get_lang_string("scr_text_365_13");
  g.msg[15] = scr_zq_get_lang_string("scr_text_365_14");
  g.msg[16] = scr_zq_get_lang_string("scr_text_365_15");
  g.msg[17] = scr_zq_get_lang_string("scr_text_365_16");
  // Uses up page 18 in the same way, so the gap grows to two and page 19 holds string 17. A line
  // inserted earlier means moving these page numbers too.
  scr_noface(18);
  g.msg[19] = scr_zq_get_lang_string("scr_text_365_17");
}

}  // namespace korvanith
