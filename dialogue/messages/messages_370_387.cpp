// The square's newcomer (his number, his call and his question when the
// player walks off) and Riduvo in the north street.
#include "dialogue/box/face_prefix.hpp"
#include "dialogue/messages/message_patterns.hpp"
#include "dialogue/scr_text.hpp"
#include "engine/core/real.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "party/light/light_items.hpp"
#include "party/party_sounds.hpp"

namespace korvanith {
namespace {

// Builds the dialogue pages for the square's newcomer, his phone contact and Riduvo, with the
// texts chosen by g.choice and by flags that outlast a single message. Labels written in one
// message are answered in a following one, so a message in the middle of a talk both reads the
// last choice and sets up the next. The contact flag links three of them: 373 moves it from 0 to 1
// when the number is given, 376 moves it to 2 on the first call, and 373 and 375 then pick other
// lines. Riduvo's flag climbs the same way, to 1 in 385 and to 2 in 386. The value declared here
// is the limit between a quick and a slow answer in 381.
constexpr double kSlowAnswerFrames = 40;

}  // namespace

// Opens the newcomer's talk with two labels, which the first branch and the else of 371 answer. It
// reads no flag, so its pages are the same whenever it runs.
KV_MESSAGE(370) {
  GameState& g = global();
  labels({scr_zq_get_lang_string("scr_text_370_label_0"), scr_zq_get_lang_string("scr_text_370_label_1")});
  g.msg[0] = scr_zq_get_lang_string("scr_text_370_0");
  g.msg[1] = scr_zq_get_lang_string("scr_text_370_1");
  g.msg[2] = scr_zq_get_lang_string("scr_text_370_2");
}

// The answer to 370, and also the start of every later talk, when `choice`
// holds whatever the last choice box left. Any answer but the first takes
// the second branch, so that the pages after the greeting are always this
// message's own.
KV_MESSAGE(371) {
  GameState& g = global();
  // These three labels belong to the next question, the one 372 answers; g.choice below still
  // holds the answer to an earlier one.
  labels({scr_zq_get_lang_string("scr_text_371_label_0"), scr_zq_get_lang_string("scr_text_371_label_1"),
          scr_zq_get_lang_string("scr_text_371_label_2")});
  if (engine::req(g.choice, 0)) {
    g.msg[0] = scr_zq_get_lang_string("scr_text_371_0");
    g.msg[1] = scr_zq_get_lang_string("scr_text_371_1");
    g.msg[2] = scr_zq_get_lang_string("scr_text_371_2");
    g.msg[3] = scr_zq_get_lang_string("scr_text_371_3");
    g.msg[4] = scr_zq_get_lang_string("scr_text_371_4");
  } else {
    g.msg[0] = scr_zq_get_lang_string("scr_text_371_5");
    g.msg[1] = scr_zq_get_lang_string("scr_text_371_6");
    g.msg[2] = scr_zq_get_lang_string("scr_text_371_7");
    g.msg[3] = scr_zq_get_lang_string("scr_text_371_8");
  }
  // Lays a later greeting over pages 0 and 1 only. The rest comes from the branch above: with
  // choice 0 pages 2 to 4 follow, otherwise pages 2 and 3. The overlay has to come after both
  // branches or they would write over it.
  if (engine::rge(g.flag[flags::kSquareTalked], 1)) {
    g.fe = 5;
    g.msg[0] = scr_zq_get_lang_string("scr_text_371_9");
    g.msg[1] = scr_zq_get_lang_string("scr_text_371_10");
  }
  // Raised after the greeting was chosen, so the first talk does not see its own mark. Only values
  // below 1 are changed; a higher one stays.
  if (engine::rlt(g.flag[flags::kSquareTalked], 1)) g.flag[flags::kSquareTalked] = 1;
}

// Answers the three labels of 371 and sets the four that 373 handles. A choice outside 0 to 2
// fills no page, though the labels are written all the same.
KV_MESSAGE(372) {
  GameState& g = global();
  labels({scr_zq_get_lang_string("scr_text_372_label_0"), scr_zq_get_lang_string("scr_text_372_label_1"),
          scr_zq_get_lang_string("scr_text_372_label_2"), scr_zq_get_lang_string("scr_text_372_label_3")});
  if (engine::req(g.choice, 0)) {
    g.msg[0] = scr_zq_get_lang_string("scr_text_372_0");
    g.msg[1] = scr_zq_get_lang_string("scr_text_372_1");
    g.msg[2] = scr_zq_get_lang_string("scr_text_372_2");
    g.msg[3] = scr_zq_get_lang_string("scr_text_372_3");
  }
  if (engine::req(g.choice, 1)) {
    g.msg[0] = scr_zq_get_lang_string("scr_text_372_4");
    g.msg[1] = scr_zq_get_lang_string("scr_text_372_5");
    g.msg[2] = scr_zq_get_lang_string("scr_text_372_6");
  }
  if (engine::req(g.choice, 2)) {
    g.msg[0] = scr_zq_get_lang_string("scr_text_372_7");
    g.msg[1] = scr_zq_get_lang_string("scr_text_372_8");
    g.msg[2] = scr_zq_get_lang_string("scr_text_372_9");
  }
}

// His number is given once; the flag is set even when the phone list is
// full and nothing was added.
KV_MESSAGE(373) {
  GameState& g = global();
  // A reference into the flag array, so assigning to it changes the stored state. 0 means the
  // number was not given yet, 1 that it was, and 2 that 376 has already run for a call.
  double& given = g.flag[flags::kSecondContactName];
  if (engine::req(g.choice, 0)) {
    // The states are chained with else because this branch changes the flag it tests. As separate
    // ifs, the first time would go on to match state 1 and replace page 0 with the repeat line.
    if (engine::req(given, 0)) {
      g.msg[0] = scr_zq_get_lang_string("scr_text_373_0");
      g.msg[1] = scr_zq_get_lang_string("scr_text_373_1");
      g.msg[2] = scr_zq_get_lang_string("scr_text_373_2");
      g.msg[3] = scr_zq_get_lang_string("scr_text_373_3");
      g.msg[4] = scr_zq_get_lang_string("scr_text_373_4");
      g.msg[5] = scr_zq_get_lang_string("scr_text_373_5");
      g.msg[6] = scr_zq_get_lang_string("scr_text_373_6");
      // Page 7 goes to this call, so string 7 lands on page 8 and no text may be assigned to page
      // 7 here.
      scr_noface(7);
      g.msg[8] = scr_zq_get_lang_string("scr_text_373_7");
      // From now on choice 0 gives the one-line repeat, until the first call takes the flag to 2.
      given = 1;
      scr_phoneadd(kContactSecond, callerOf(self));
    } else if (engine::req(given, 1)) {
      g.msg[0] = scr_zq_get_lang_string("scr_text_373_8");
    } else if (engine::req(given, 2)) {
      // Reached once 376 has moved the contact on to state 2; no number is added again.
      g.msg[0] = scr_zq_get_lang_string("scr_text_373_9");
      g.msg[1] = scr_zq_get_lang_string("scr_text_373_10");
    }
  }
  // This and the two answers below do not look at the contact flag, so their pages are the same
  // before and after the number is given.
  if (engine::req(g.choice, 1)) {
    g.msg[0] = scr_zq_get_lang_string("scr_text_373_11");
    g.msg[1] = scr_zq_get_lang_string("scr_text_373_12");
    g.msg[2] = scr_zq_get_lang_string("scr_text_373_13");
    g.msg[3] = scr_zq_get_lang_string("scr_text_373_14");
    g.msg[4] = scr_zq_get_lang_string("scr_text_373_15");
    g.msg[5] = scr_zq_get_lang_string("scr_text_373_16");
  }
  if (engine::req(g.choice, 2)) {
    g.msg[0] = scr_zq_get_lang_string("scr_text_373_17");
    g.msg[1] = scr_zq_get_lang_string("scr_text_373_18");
    g.msg[2] = scr_zq_get_lang_string("scr_text_373_19");
    g.msg[3] = scr_zq_get_lang_string("scr_text_373_20");
    g.msg[4] = scr_zq_get_lang_string("scr_text_373_21");
    g.msg[5] = scr_zq_get_lang_string("scr_text_373_22");
    g.msg[6] = scr_zq_get_lang_string("scr_text_373_23");
    g.msg[7] = scr_zq_get_lang_string("scr_text_373_24");
    g.msg[8] = scr_zq_get_lang_string("scr_text_373_25");
  }
  if (engine::req(g.choice, 3)) g.msg[0] = scr_zq_get_lang_string("scr_text_373_26");
}

// Calling his number. The last two labels are bare digits.
KV_MESSAGE(375) {
  GameState& g = global();
  // Four labels for the four choices of 376. The digits are written out and do not go through the
  // language lookup, unlike the first two.
  labels({scr_zq_get_lang_string("scr_text_375_label_0"), scr_zq_get_lang_string("scr_text_375_label_1"), "3", "4"});
  snd_play(kPhoneSound);
  g.msg[0] = scr_zq_get_lang_string("scr_text_375_0");
  g.msg[1] = scr_zq_get_lang_string("scr_text_375_1");
  g.msg[2] = scr_zq_get_lang_string("scr_text_375_2");
  g.msg[3] = scr_zq_get_lang_string("scr_text_375_3");
  g.msg[4] = scr_zq_get_lang_string("scr_text_375_4");
  // Once he has a name in the phone list, the call opens with other lines on pages 0 and 1, while
  // pages 2 to 4 stay as written above. A value of 1, the number given but not yet called, keeps
  // the first-call opening.
  if (engine::req(g.flag[flags::kSecondContactName], 2)) {
    g.msg[0] = scr_zq_get_lang_string("scr_text_375_5");
    g.msg[1] = scr_zq_get_lang_string("scr_text_375_6");
  }
}

// The first call gives him his name in the phone list before anything is shown.
KV_MESSAGE(376) {
  GameState& g = global();
  double& named = g.flag[flags::kSecondContactName];
  // Runs ahead of the answers, so it happens whichever one was picked, the fourth included. It
  // matches only state 1, so later calls do not name him again.
  if (engine::req(named, 1)) {
    named = 2;
    scr_phonename();
  }
  if (engine::req(g.choice, 0)) {
    g.msg[0] = scr_zq_get_lang_string("scr_text_376_0");
    // The first three answers are stored as the choice plus one: 0 becomes 1, 1 becomes 2 and 2
    // becomes 3. A later call with a different one of these answers replaces the stored value.
    g.flag[flags::kSecondContactAnswer] = 1;
  }
  if (engine::req(g.choice, 1)) {
    g.msg[0] = scr_zq_get_lang_string("scr_text_376_1");
    g.flag[flags::kSecondContactAnswer] = 2;
  }
  if (engine::req(g.choice, 2)) {
    g.msg[0] = scr_zq_get_lang_string("scr_text_376_2");
    g.flag[flags::kSecondContactAnswer] = 3;
  }
  // Shared by the first three answers, which write only page 0 themselves.
  g.msg[1] = scr_zq_get_lang_string("scr_text_376_3");
  g.msg[2] = scr_zq_get_lang_string("scr_text_376_4");
  g.msg[3] = scr_zq_get_lang_string("scr_text_376_5");
  g.msg[4] = scr_zq_get_lang_string("scr_text_376_6");
  // The fourth answer has to come after the shared pages, because it replaces page 1 as well as
  // page 0. Placed before them, its second line would be lost to string 3. It leaves the stored
  // answer as it was.
  if (engine::req(g.choice, 3)) {
    g.msg[0] = scr_zq_get_lang_string("scr_text_376_7");
    g.msg[1] = scr_zq_get_lang_string("scr_text_376_8");
  }
}

// He calls the player back after the first talk.
KV_MESSAGE(380) {
  GameState& g = global();
  // Two labels, answered in 381, where the time taken to choose counts as well as the choice.
  labels({scr_zq_get_lang_string("scr_text_380_label_0"), scr_zq_get_lang_string("scr_text_380_label_1")});
  g.msg[0] = scr_zq_get_lang_string("scr_text_380_0");
  g.msg[1] = scr_zq_get_lang_string("scr_text_380_1");
  g.msg[2] = scr_zq_get_lang_string("scr_text_380_2");
  g.msg[3] = scr_zq_get_lang_string("scr_text_380_3");
  g.msg[4] = scr_zq_get_lang_string("scr_text_380_4");
  g.msg[5] = scr_zq_get_lang_string("scr_text_380_5");
}

// A quick answer and a slow one are heard differently.
KV_MESSAGE(381) {
  GameState& g = global();
  // Strictly below the limit: 39 is quick and 40 is already slow. It is worked out once, as both
  // answers use it.
  const bool quick = engine::rlt(g.flag[flags::kChoiceFrames], kSlowAnswerFrames);
  if (engine::req(g.choice, 0)) {
    if (quick) {
      g.msg[0] = scr_zq_get_lang_string("scr_text_381_0");
      g.msg[1] = scr_zq_get_lang_string("scr_text_381_1");
      g.msg[2] = scr_zq_get_lang_string("scr_text_381_2");
    } else {
      g.msg[0] = scr_zq_get_lang_string("scr_text_381_3");
      g.msg[1] = scr_zq_get_lang_string("scr_text_381_4");
      g.msg[2] = scr_zq_get_lang_string("scr_text_381_5");
    }
    // From page 3 on, the quick and the slow reply run together again. Both fill exactly pages 0
    // to 2 first, so a line added to one side needs room here too.
    g.msg[3] = scr_zq_get_lang_string("scr_text_381_6");
    g.msg[4] = scr_zq_get_lang_string("scr_text_381_7");
    g.msg[5] = scr_zq_get_lang_string("scr_text_381_8");
    g.msg[6] = scr_zq_get_lang_string("scr_text_381_9");
    g.msg[7] = scr_zq_get_lang_string("scr_text_381_10");
    g.msg[8] = scr_zq_get_lang_string("scr_text_381_11");
    g.msg[9] = scr_zq_get_lang_string("scr_text_381_12");
    g.msg[10] = scr_zq_get_lang_string("scr_text_381_13");
  }
  if (engine::req(g.choice, 1)) {
    // For this answer the speed changes the first page alone; pages 1 to 7 are shared.
    g.msg[0] = quick ? scr_zq_get_lang_string("scr_text_381_14") : scr_zq_get_lang_string("scr_text_381_15");
    g.msg[1] = scr_zq_get_lang_string("scr_text_381_16");
    g.msg[2] = scr_zq_get_lang_string("scr_text_381_17");
    g.msg[3] = scr_zq_get_lang_string("scr_text_381_18");
    g.msg[4] = scr_zq_get_lang_string("scr_text_381_19");
    g.msg[5] = scr_zq_get_lang_string("scr_text_381_20");
    g.msg[6] = scr_zq_get_lang_string("scr_text_381_21");
    g.msg[7] = scr_zq_get_lang_string("scr_text_381_22");
  }
}

// Riduvo in the north street.
KV_MESSAGE(385) {
  GameState& g = global();
  labels({scr_zq_get_lang_string("scr_text_385_label_0"), scr_zq_get_lang_string("scr_text_385_label_1"),
          scr_zq_get_lang_string("scr_text_385_label_2"), scr_zq_get_lang_string("scr_text_385_label_3")});
  g.msg[0] = scr_zq_get_lang_string("scr_text_385_0");
  g.msg[1] = scr_zq_get_lang_string("scr_text_385_1");
  g.msg[2] = scr_zq_get_lang_string("scr_text_385_2");
  g.msg[3] = scr_zq_get_lang_string("scr_text_385_3");
  g.msg[4] = scr_zq_get_lang_string("scr_text_385_4");
  g.msg[5] = scr_zq_get_lang_string("scr_text_385_5");
  g.msg[6] = scr_zq_get_lang_string("scr_text_385_6");
  g.msg[7] = scr_zq_get_lang_string("scr_text_385_7");
  g.msg[8] = scr_zq_get_lang_string("scr_text_385_8");
  g.msg[9] = scr_zq_get_lang_string("scr_text_385_9");
  g.msg[10] = scr_zq_get_lang_string("scr_text_385_10");
  g.msg[11] = scr_zq_get_lang_string("scr_text_385_11");
  g.msg[12] = scr_zq_get_lang_string("scr_text_385_12");
  // Shared with 386, which raises the same flag to 2 once its first answer has been heard. Here 1
  // and 2 are treated alike: both bring the repeat opening on pages 0 and 1, over the first-talk
  // pages.
  double& talked = g.flag[flags::kNorthStreetTalked];
  if (engine::rge(talked, 1)) {
    g.msg[0] = scr_zq_get_lang_string("scr_text_385_13");
    g.msg[1] = scr_zq_get_lang_string("scr_text_385_14");
  }
  // Tests for 0 exactly, so a flag that 386 has raised to 2 is not pulled back to 1. It also has
  // to stay below the repeat test, or the first talk would lose its own opening.
  if (engine::req(talked, 0)) talked = 1;
}

// Middle step of Riduvo's talk: it answers the labels of 385 and writes four new ones for 387. The
// new labels are set before the branches, so they are there whatever the answer was.
KV_MESSAGE(386) {
  GameState& g = global();
  labels({scr_zq_get_lang_string("scr_text_386_label_0"), scr_zq_get_lang_string("scr_text_386_label_1"),
          scr_zq_get_lang_string("scr_text_386_label_2"), scr_zq_get_lang_string("scr_text_386_label_3")});
  if (engine::req(g.choice, 0)) {
    g.msg[0] = scr_zq_get_lang_string("scr_text_386_0");
    g.msg[1] = scr_zq_get_lang_string("scr_text_386_1");
    g.msg[2] = scr_zq_get_lang_string("scr_text_386_2");
    g.msg[3] = scr_zq_get_lang_string("scr_text_386_3");
    g.msg[4] = scr_zq_get_lang_string("scr_text_386_4");
    g.msg[5] = scr_zq_get_lang_string("scr_text_386_5");
    g.msg[6] = scr_zq_get_lang_string("scr_text_386_6");
    g.msg[7] = scr_zq_get_lang_string("scr_text_386_7");
    g.msg[8] = scr_zq_get_lang_string("scr_text_386_8");
    double& asked = g.flag[flags::kNorthStreetTalked];
    // A repeat of this same answer replaces pages 0 to 2 and leaves pages 3 to 8. After 385 the
    // flag is at least 1, so the first time here sees 1, shows the full text and stores 2; the
    // next time this branch runs.
    if (engine::rge(asked, 2)) {
      g.msg[0] = scr_zq_get_lang_string("scr_text_386_9");
      g.msg[1] = scr_zq_get_lang_string("scr_text_386_10");
      g.msg[2] = scr_zq_get_lang_string("scr_text_386_11");
    }
    // Raises the flag but never lowers it, and only inside choice 0, so the other answers do not
    // count as having asked.
    if (engine::rlt(asked, 2)) asked = 2;
  }
  if (engine::req(g.choice, 1)) {
    g.msg[0] = scr_zq_get_lang_string("scr_text_386_12");
    g.msg[1] = scr_zq_get_lang_string("scr_text_386_13");
    g.msg[2] = scr_zq_get_lang_string("scr_text_386_14");
    g.msg[3] = scr_zq_get_lang_string("scr_text_386_15");
  }
  if (engine::req(g.choice, 2)) {
    g.msg[0] = scr_zq_get_lang_string("scr_text_386_16");
    g.msg[1] = scr_zq_get_lang_string("scr_text_386_17");
    g.msg[2] = scr_zq_get_lang_string("scr_text_386_18");
    g.msg[3] = scr_zq_get_lang_string("scr_text_386_19");
    g.msg[4] = scr_zq_get_lang_string("scr_text_386_20");
    g.msg[5] = scr_zq_get_lang_string("scr_text_386_21");
    g.msg[6] = scr_zq_get_lang_string("scr_text_386_22");
    g.msg[7] = scr_zq_get_lang_string("scr_text_386_23");
  }
  if (engine::req(g.choice, 3)) g.msg[0] = scr_zq_get_lang_string("scr_text_386_24");
}

// Last step of Riduvo's talk: it sets no labels and no flags, only the pages for one of four
// answers. The string numbers run on through the branches, so choice 1 starts at 9, choice 2 at 20
// and choice 3 at 30.
KV_MESSAGE(387) {
  GameState& g = global();
  if (engine::req(g.choice, 0)) {
    g.msg[0] = scr_zq_get_lang_string("scr_text_387_0");
    g.msg[1] = scr_zq_get_lang_string("scr_text_387_1");
    g.msg[2] = scr_zq_get_lang_string("scr_text_387_2");
    g.msg[3] = scr_zq_get_lang_string("scr_text_387_3");
    g.msg[4] = scr_zq_get_lang_string("scr_text_387_4");
    g.msg[5] = scr_zq_get_lang_string("scr_text_387_5");
    g.msg[6] = scr_zq_get_lang_string("scr_text_387_6");
    g.msg[7] = scr_zq_get_lang_string("scr_text_387_7");
    g.msg[8] = scr_zq_get_lang_string("scr_text_387_8");
  }
  if (engine::req(g.choice, 1)) {
    g.msg[0] = scr_zq_get_lang_string("scr_text_387_9");
    g.msg[1] = scr_zq_get_lang_string("scr_text_387_10");
    g.msg[2] = scr_zq_get_lang_string("scr_text_387_11");
    g.msg[3] = scr_zq_get_lang_string("scr_text_387_12");
    g.msg[4] = scr_zq_get_lang_string("scr_text_387_13");
    g.msg[5] = scr_zq_get_lang_string("scr_text_387_14");
    g.msg[6] = scr_zq_get_lang_string("scr_text_387_15");
    g.msg[7] = scr_zq_get_lang_string("scr_text_387_16");
    g.msg[8] = scr_zq_get_lang_string("scr_text_387_17");
    g.msg[9] = scr_zq_get_lang_string("scr_text_387_18");
    g.msg[10] = scr_zq_get_lang_string("scr_text_387_19");
  }
  if (engine::req(g.choice, 2)) {
    g.msg[0] = scr_zq_get_lang_string("scr_text_387_20");
    g.msg[1] = scr_zq_get_lang_string("scr_text_387_21");
    g.msg[2] = scr_zq_get_lang_string("scr_text_387_22");
    g.msg[3] = scr_zq_get_lang_string("scr_text_387_23");
    g.msg[4] = scr_zq_get_lang_string("scr_text_387_24");
    g.msg[5] = scr_zq_get_lang_string("scr_text_387_25");
    g.msg[6] = scr_zq_get_lang_string("scr_text_387_26");
    g.msg[7] = scr_zq_get_lang_string("scr_text_387_27");
    g.msg[8] = scr_zq_get_lang_string("scr_text_387_28");
    g.msg[9] = scr_zq_get_lang_string("scr_text_387_29");
  }
  if (engine::req(g.choice, 3)) {
    g.msg[0] = scr_zq_get_lang_string("scr_text_387_30");
    g.msg[1] = scr_zq_get_lang_string("scr_text_387_31");
    g.msg[2] = scr_zq_get_lang_string("scr_text_387_32");
    g.msg[3] = scr_zq_get_lang_string("scr_text_387_33");
    g.msg[4] = scr_zq_get_lang_string("scr_text_387_34");
    g.msg[5] = scr_zq_get_lang_string("scr_text_387_35");
    g.msg[6] = scr_zq_get_lang_string("scr_text_387_36");
    g.msg[7] = scr_zq_get_lang_string("scr_text_387_37");
  }
}

}  // namespace korvanith
