// Messages 250 to 256: the barber's donation box of the puzzle room, and
// Ziriru finding Zared and Dadodi in the forest.
#include "dialogue/box/face_prefix.hpp"
#include "dialogue/messages/message_patterns.hpp"
#include "dialogue/scr_text.hpp"
#include "engine/core/real.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"

namespace korvanith {
namespace {

// The gold asked for by the box, tried through paymentOfGold in 251.
constexpr double kDonation = 1;

}  // namespace

// Asks whether to give; the answer is read by 251, where 0 gives and 1 declines.
KV_MESSAGE(250) {
  GameState& g = global();
  auto& msg = g.msg;
  labels({scr_zq_get_lang_string("scr_text_250_label_0"), scr_zq_get_lang_string("scr_text_250_label_1")});
  msg[0] = scr_zq_get_lang_string("scr_text_250_0");
  msg[1] = scr_zq_get_lang_string("scr_text_250_1");
  msg[2] = scr_zq_get_lang_string("scr_text_250_2");
  // After a donation only the opening page differs. The labels and pages 1 and 2 stay as they
  // were, so the box still asks. The line must follow the first write to slot 0, or that write
  // would undo it.
  if (engine::req(g.flag[flags::kBarberDonation], 1)) msg[0] = scr_zq_get_lang_string("scr_text_250_3");
}

// Without a coin to give, nothing changes and the box may be tried again.
KV_MESSAGE(251) {
  GameState& g = global();
  auto& msg = g.msg;
  if (engine::req(g.choice, 0)) {
    // The pages for a gift are written before the payment is tried; when it fails, both slots are
    // overwritten below, so the two versions must fill the same slots.
    msg[0] = scr_zq_get_lang_string("scr_text_251_0");
    msg[1] = scr_zq_get_lang_string("scr_text_251_1");
    if (paymentOfGold(kDonation)) {
      // Set only once the payment has succeeded, since 250 takes this flag as proof of a donation
      // and changes its opening page.
      g.flag[flags::kBarberDonation] = 1;
    } else {
      msg[0] = scr_zq_get_lang_string("scr_text_251_2");
      msg[1] = scr_zq_get_lang_string("scr_text_251_3");
    }
  }
  // Declining touches neither the gold nor the flag.
  if (engine::req(g.choice, 1)) msg[0] = scr_zq_get_lang_string("scr_text_251_4");
}

// Ziriru, Zared and Dadodi by the "evil" tree; the talk is heard once.
KV_MESSAGE(255) {
  auto& msg = global().msg;
  // Three labels, matching the choices 0 to 2 told apart in 256.
  labels({scr_zq_get_lang_string("scr_text_255_label_0"), scr_zq_get_lang_string("scr_text_255_label_1"),
          scr_zq_get_lang_string("scr_text_255_label_2")});
  msg[0] = scr_zq_get_lang_string("scr_text_255_0");
  // The face calls share one numbering with the texts. A face lasts until the next face call: this
  // one at slot 1 covers the texts at 2 and 3, and Ziriru's at 4 takes over for the text at 5.
  scr_zarface(1, 6);
  msg[2] = scr_zq_get_lang_string("scr_text_255_1");
  msg[3] = scr_zq_get_lang_string("scr_text_255_2");
  scr_zirface(4, 1);
  msg[5] = scr_zq_get_lang_string("scr_text_255_3");
  scr_zarface(6, 7);
  msg[7] = scr_zq_get_lang_string("scr_text_255_4");
  scr_dadface(8, 3);
  msg[9] = scr_zq_get_lang_string("scr_text_255_5");
  scr_zirface(10, 6);
  msg[11] = scr_zq_get_lang_string("scr_text_255_6");
  scr_dadface(12, 2);
  msg[13] = scr_zq_get_lang_string("scr_text_255_7");
  scr_zirface(14, 8);
  msg[15] = scr_zq_get_lang_string("scr_text_255_8");
  scr_dadface(16, 1);
  msg[17] = scr_zq_get_lang_string("scr_text_255_9");
  // Ziriru's last face covers both closing pages, 19 and 20, so the talk reaches the choice with
  // Ziriru speaking.
  scr_zirface(18, 8);
  msg[19] = scr_zq_get_lang_string("scr_text_255_10");
  msg[20] = scr_zq_get_lang_string("scr_text_255_11");
}

KV_MESSAGE(256) {
  GameState& g = global();
  auto& msg = g.msg;
  // Set before the choice is examined, so whichever answer is given the talk counts as heard.
  // Message 255 only asks and leaves the flag alone; inside one of the branches below, it would
  // miss the other answers.
  g.flag[flags::kForestPairTalk] = 1;
  if (engine::req(g.choice, 0)) {
    // The reply starts with a speaker, so slot 0 goes to the face and the first text to slot 1.
    scr_zirface(0, 6);
    msg[1] = scr_zq_get_lang_string("scr_text_256_0");
    msg[2] = scr_zq_get_lang_string("scr_text_256_1");
    scr_dadface(3, 3);
    msg[4] = scr_zq_get_lang_string("scr_text_256_2");
    msg[5] = scr_zq_get_lang_string("scr_text_256_3");
    scr_zirface(6, 1);
    msg[7] = scr_zq_get_lang_string("scr_text_256_4");
    msg[8] = scr_zq_get_lang_string("scr_text_256_5");
    scr_zarface(9, 7);
    msg[10] = scr_zq_get_lang_string("scr_text_256_6");
    scr_dadface(11, 3);
    msg[12] = scr_zq_get_lang_string("scr_text_256_7");
    scr_zarface(13, 6);
    msg[14] = scr_zq_get_lang_string("scr_text_256_8");
  }
  if (engine::req(g.choice, 1)) {
    // Message 255 ends on Ziriru's face; clearing it at slot 0 keeps it off the pages that follow,
    // until Zared speaks at slot 6.
    scr_noface(0);
    msg[1] = scr_zq_get_lang_string("scr_text_256_9");
    msg[2] = scr_zq_get_lang_string("scr_text_256_10");
    msg[3] = scr_zq_get_lang_string("scr_text_256_11");
    msg[4] = scr_zq_get_lang_string("scr_text_256_12");
    scr_zarface(5, 2);
    msg[6] = scr_zq_get_lang_string("scr_text_256_13");
    scr_dadface(7, 3);
    msg[8] = scr_zq_get_lang_string("scr_text_256_14");
  }
  if (engine::req(g.choice, 2)) {
    // Zared has two texts here, at 1 and 2. From slot 3 on the two speakers alternate, with faces
    // on odd slots and texts on even ones, ending at 12.
    scr_zarface(0, 2);
    msg[1] = scr_zq_get_lang_string("scr_text_256_15");
    msg[2] = scr_zq_get_lang_string("scr_text_256_16");
    scr_dadface(3, 3);
    msg[4] = scr_zq_get_lang_string("scr_text_256_17");
    scr_zarface(5, 2);
    msg[6] = scr_zq_get_lang_string("scr_text_256_18");
    scr_dadface(7, 3);
    msg[8] = scr_zq_get_lang_string("scr_text_256_19");
    scr_zarface(9, 2);
    msg[10] = scr_zq_get_lang_string("scr_text_256_20");
    scr_dadface(11, 3);
    msg[12] = scr_zq_get_lang_string("scr_text_256_21");
  }
}

}  // namespace korvanith
