// Messages 210 to 221: Zozuza's shell collection upstairs in the flower
// shop, and two townsfolk of room_town_north, Zovov and Dovide.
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

// Used both to ask whether Dava carries the shell and to find the cells that hold it. The number
// counts among light items, so it must be compared with g.litem entries.
constexpr double kHummingShell = 8;                       // light item 8
// Bounds both loops that remove the shells in 211, so the stop cell at the end is neither tested
// nor shifted.
constexpr std::size_t kLightItemCells = kLightCells - 1;  // without the stop cell
// The shell stand: seen empty, and the shell put back.
constexpr double kStandSeenEmpty = 1;
// Together with a flag of 0 for a stand not yet looked at, these are the three states tested in
// 211. Neither 1 nor 2 leads on to another state there.
constexpr double kShellBack = 2;

}  // namespace

// The shelf of shells; on the first reading Zozuza points it out.
KV_MESSAGE(210) {
  auto& msg = global().msg;
  // Three labels for the three topics in 211. They are set for the first reading and for later
  // ones alike.
  labels({scr_zq_get_lang_string("scr_text_210_label_0"), scr_zq_get_lang_string("scr_text_210_label_1"),
          scr_zq_get_lang_string("scr_text_210_label_2")});
  // The "read" field belongs to the object that opened this message, not to the saved flags. While
  // it is 0 the longer text with Zozuza's remark is used; otherwise two short pages.
  if (engine::req(askerField(self, "read", 0), 0)) {
    msg[0] = scr_zq_get_lang_string("scr_text_210_0");
    // Entry 1 is taken by the face, so her words begin at entry 2 while the text numbers carry on
    // from 0 to 1.
    scr_zozface(1, 0);
    msg[2] = scr_zq_get_lang_string("scr_text_210_1");
    msg[3] = scr_zq_get_lang_string("scr_text_210_2");
    msg[4] = scr_zq_get_lang_string("scr_text_210_3");
  } else {
    msg[0] = scr_zq_get_lang_string("scr_text_210_4");
    msg[1] = scr_zq_get_lang_string("scr_text_210_5");
  }
}

// The empty stand belongs to the humming shell; Dava can put it back once,
// the first time the stand is looked at.
KV_MESSAGE(211) {
  GameState& g = global();
  auto& msg = g.msg;
  // Set before the topics are told apart, so all three replies begin with the same values.
  g.fc = 0;
  g.typer = 5;
  if (engine::req(g.choice, 0)) {
    // A copy taken before anything is changed. The last case below stores 1 or 2 in the flag, and
    // the tests keep working on the state the stand had when it was looked at.
    const double stand = g.flag[flags::kShellStand];
    if (engine::req(stand, kShellBack)) msg[0] = scr_zq_get_lang_string("scr_text_211_0");
    // Whether Dava carries the shell is not asked in this state, so a shell found after the first
    // look is not put back here.
    if (engine::req(stand, kStandSeenEmpty)) {
      msg[0] = scr_zq_get_lang_string("scr_text_211_1");
      msg[1] = scr_zq_get_lang_string("scr_text_211_2");
      msg[2] = scr_zq_get_lang_string("scr_text_211_3");
    }
    // The first look settles the outcome: with the shell in the light items the stand goes to 2,
    // without it to 1.
    if (engine::req(stand, 0)) {
      if (engine::truthy(scr_litemcheck(kHummingShell, callerOf(self)))) {
        msg[0] = scr_zq_get_lang_string("scr_text_211_6");
        msg[1] = scr_zq_get_lang_string("scr_text_211_7");
        msg[2] = scr_zq_get_lang_string("scr_text_211_8");
        // Every shell goes: a cell is looked at again after its shell moved
        // out, at most once for each cell behind it.
        for (std::size_t cell = 0; cell < kLightItemCells; ++cell)
          for (std::size_t behind = cell; behind < kLightItemCells && engine::req(g.litem[cell], kHummingShell);
               ++behind)
            scr_litemshift(static_cast<double>(cell), 0);
        // Stored after the loops have emptied the cells. With shells in cells 0 and 1, the first
        // shift brings the second shell into cell 0, and the inner loop tests that cell again and
        // shifts once more before moving on.
        g.flag[flags::kShellStand] = kShellBack;
      } else {
        msg[0] = scr_zq_get_lang_string("scr_text_211_4");
        msg[1] = scr_zq_get_lang_string("scr_text_211_5");
        // Looking without the shell also uses up the first look, so the next visit shows the pages
        // for state 1.
        g.flag[flags::kShellStand] = kStandSeenEmpty;
      }
    }
  }
  // The other two topics change no flag, so their pages are the same on every reading.
  if (engine::req(g.choice, 1)) msg[0] = scr_zq_get_lang_string("scr_text_211_9");
  if (engine::req(g.choice, 2)) {
    msg[0] = scr_zq_get_lang_string("scr_text_211_10");
    msg[1] = scr_zq_get_lang_string("scr_text_211_11");
    msg[2] = scr_zq_get_lang_string("scr_text_211_12");
    msg[3] = scr_zq_get_lang_string("scr_text_211_13");
  }
}

// Zovov, who has stood on the same spot since leaving school. The first
// talk introduces him; later talks open otherwise.
KV_MESSAGE(215) {
  GameState& g = global();
  auto& msg = g.msg;
  // Message 216 answers these four topics, and they are offered on first and later talks alike.
  labels({scr_zq_get_lang_string("scr_text_215_label_0"), scr_zq_get_lang_string("scr_text_215_label_1"),
          scr_zq_get_lang_string("scr_text_215_label_2"), scr_zq_get_lang_string("scr_text_215_label_3")});
  // The pages of the first talk are written in full, and a later talk then overwrites only the
  // opening.
  msg[0] = scr_zq_get_lang_string("scr_text_215_0");
  msg[1] = scr_zq_get_lang_string("scr_text_215_1");
  msg[2] = scr_zq_get_lang_string("scr_text_215_2");
  msg[3] = scr_zq_get_lang_string("scr_text_215_3");
  msg[4] = scr_zq_get_lang_string("scr_text_215_4");
  msg[5] = scr_zq_get_lang_string("scr_text_215_5");
  msg[6] = scr_zq_get_lang_string("scr_text_215_6");
  // Replaces entries 0 and 1 and leaves entries 2 to 6 as written above. This has to follow the
  // default pages, or they would overwrite it.
  if (engine::rgt(g.flag[flags::kZovovTalked], 0)) {
    msg[0] = scr_zq_get_lang_string("scr_text_215_7");
    msg[1] = scr_zq_get_lang_string("scr_text_215_8");
  }
  // Set last, after the test above has read the old value. If it came earlier, even the first talk
  // would get the later opening.
  g.flag[flags::kZovovTalked] = 1;
}

// Replies to the four topics of 215, with seven, eight, seven and three pages. Text numbers run on
// from one branch to the next, so the second starts at 7 and the third at 15.
KV_MESSAGE(216) {
  GameState& g = global();
  auto& msg = g.msg;
  if (engine::req(g.choice, 0)) {
    msg[0] = scr_zq_get_lang_string("scr_text_216_0");
    msg[1] = scr_zq_get_lang_string("scr_text_216_1");
    msg[2] = scr_zq_get_lang_string("scr_text_216_2");
    msg[3] = scr_zq_get_lang_string("scr_text_216_3");
    msg[4] = scr_zq_get_lang_string("scr_text_216_4");
    msg[5] = scr_zq_get_lang_string("scr_text_216_5");
    msg[6] = scr_zq_get_lang_string("scr_text_216_6");
  }
  if (engine::req(g.choice, 1)) {
    msg[0] = scr_zq_get_lang_string("scr_text_216_7");
    msg[1] = scr_zq_get_lang_string("scr_text_216_8");
    msg[2] = scr_zq_get_lang_string("scr_text_216_9");
    msg[3] = scr_zq_get_lang_string("scr_text_216_10");
    msg[4] = scr_zq_get_lang_string("scr_text_216_11");
    msg[5] = scr_zq_get_lang_string("scr_text_216_12");
    msg[6] = scr_zq_get_lang_string("scr_text_216_13");
    msg[7] = scr_zq_get_lang_string("scr_text_216_14");
  }
  if (engine::req(g.choice, 2)) {
    msg[0] = scr_zq_get_lang_string("scr_text_216_15");
    msg[1] = scr_zq_get_lang_string("scr_text_216_16");
    msg[2] = scr_zq_get_lang_string("scr_text_216_17");
    msg[3] = scr_zq_get_lang_string("scr_text_216_18");
    msg[4] = scr_zq_get_lang_string("scr_text_216_19");
    msg[5] = scr_zq_get_lang_string("scr_text_216_20");
    msg[6] = scr_zq_get_lang_string("scr_text_216_21");
  }
  if (engine::req(g.choice, 3)) {
    msg[0] = scr_zq_get_lang_string("scr_text_216_22");
    msg[1] = scr_zq_get_lang_string("scr_text_216_23");
    msg[2] = scr_zq_get_lang_string("scr_text_216_24");
  }
}

// Dovide, who carried the town's mail for forty years.
KV_MESSAGE(220) {
  auto& msg = global().msg;
  // The four topics are answered in 221. Unlike Zovov, Dovide has no flag for earlier talks here,
  // so his opening is the same each time.
  labels({scr_zq_get_lang_string("scr_text_220_label_0"), scr_zq_get_lang_string("scr_text_220_label_1"),
          scr_zq_get_lang_string("scr_text_220_label_2"), scr_zq_get_lang_string("scr_text_220_label_3")});
  msg[0] = scr_zq_get_lang_string("scr_text_220_0");
  msg[1] = scr_zq_get_lang_string("scr_text_220_1");
  msg[2] = scr_zq_get_lang_string("scr_text_220_2");
}

// Replies to the topics of 220 in label order, with six, nine, eight and two pages. No branch
// stores anything, so each topic can be asked again with the same result.
KV_MESSAGE(221) {
  GameState& g = global();
  auto& msg = g.msg;
  if (engine::req(g.choice, 0)) {
    msg[0] = scr_zq_get_lang_string("scr_text_221_0");
    msg[1] = scr_zq_get_lang_string("scr_text_221_1");
    msg[2] = scr_zq_get_lang_string("scr_text_221_2");
    msg[3] = scr_zq_get_lang_string("scr_text_221_3");
    msg[4] = scr_zq_get_lang_string("scr_text_221_4");
    msg[5] = scr_zq_get_lang_string("scr_text_221_5");
  }
  // Each reply writes its entries from 0 upwards, while the text number continues from the branch
  // before: entry 0 here is text 6, and the last entry, 8, is text 14.
  if (engine::req(g.choice, 1)) {
    msg[0] = scr_zq_get_lang_string("scr_text_221_6");
    msg[1] = scr_zq_get_lang_string("scr_text_221_7");
    msg[2] = scr_zq_get_lang_string("scr_text_221_8");
    msg[3] = scr_zq_get_lang_string("scr_text_221_9");
    msg[4] = scr_zq_get_lang_string("scr_text_221_10");
    msg[5] = scr_zq_get_lang_string("scr_text_221_11");
    msg[6] = scr_zq_get_lang_string("scr_text_221_12");
    msg[7] = scr_zq_get_lang_string("scr_text_221_13");
    msg[8] = scr_zq_get_lang_string("scr_text_221_14");
  }
  if (engine::req(g.choice, 2)) {
    msg[0] = scr_zq_get_lang_string("scr_text_221_15");
    msg[1] = scr_zq_get_lang_string("scr_text_221_16");
    msg[2] = scr_zq_get_lang_string("scr_text_221_17");
    msg[3] = scr_zq_get_lang_string("scr_text_221_18");
    msg[4] = scr_zq_get_lang_string("scr_text_221_19");
    msg[5] = scr_zq_get_lang_string("scr_text_221_20");
    msg[6] = scr_zq_get_lang_string("scr_text_221_21");
    msg[7] = scr_zq_get_lang_string("scr_text_221_22");
  }
  if (engine::req(g.choice, 3)) {
    msg[0] = scr_zq_get_lang_string("scr_text_221_23");
    msg[1] = scr_zq_get_lang_string("scr_text_221_24");
  }
}

}  // namespace korvanith
