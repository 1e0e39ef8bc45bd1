/*
 * Plays out a call by contact number, doing nothing for other numbers. callHome writes its pages
 * straight into the message buffer, choosing by room first and by `plot` second, and opens the box
 * once at the end. callSecondContact loads a numbered message instead and opens the box itself, so
 * the two paths share no opening step.
 */
#include "party/light/phone_calls.hpp"

#include "dialogue/box/face_prefix.hpp"
#include "dialogue/dialogue_scripts.hpp"
#include "dialogue/scr_text.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "party/light/light_items.hpp"
#include "party/party_sounds.hpp"

namespace korvanith {
namespace {

constexpr double kLateStoryPlot = 250;
constexpr double kFirstLateCallMessage = 365;
constexpr double kSecondContactMessage = 375;
constexpr double kLightTextStyle = 5;

bool inRoom(const char* name) { return engine::Game::current().roomName() == name; }

bool atHome() { return inRoom("room_davaroom") || inRoom("room_davahallway") || inRoom("room_dorbathroom"); }

void callHome() {
  GameState& g = global();
  snd_play(kPhoneSound);
  // These two ring pages are the default: away from the rooms tested below and with `plot` under
  // 250, they are all this call writes. The other branches overwrite or extend them.
  g.msg[0] = scr_zq_get_lang_string("scr_litemuseb_201_ring_0");
  g.msg[1] = scr_zq_get_lang_string("scr_litemuseb_201_ring_1");
  if (atHome()) {
    g.flag[flags::kPhoneHomeCalled] = 1;
    // The first argument of each face call is the page number the texts skip, here 1 and 5, so
    // adding a page means renumbering both.
    scr_dorface(1, 0);
    g.msg[2] = scr_zq_get_lang_string("scr_litemuseb_201_home_0");
    g.msg[3] = scr_zq_get_lang_string("scr_litemuseb_201_home_1");
    g.msg[4] = scr_zq_get_lang_string("scr_litemuseb_201_home_2");
    scr_noface(5);
    g.msg[6] = scr_zq_get_lang_string("scr_litemuseb_201_home_3");
  } else if (inRoom("room_dorhouse")) {
    g.msg[0] = scr_zq_get_lang_string("scr_litemuseb_201_dorhouse_0");
    g.msg[1] = scr_zq_get_lang_string("scr_litemuseb_201_dorhouse_1");
    g.msg[2] = scr_zq_get_lang_string("scr_litemuseb_201_dorhouse_2");
  } else if (engine::rge(g.plot, kLateStoryPlot)) {
    // A reference into the flags, raised after the branch is chosen: 0 loads message 365, 1 gives
    // the second call, 2 and up the later one. Calls from home or room_dorhouse do not count.
    double& calls = g.flag[flags::kLateHomeCalls];
    if (engine::req(calls, 0)) {
      scr_text(kFirstLateCallMessage);
    } else if (engine::req(calls, 1)) {
      g.msg[0] = scr_zq_get_lang_string("scr_litemuseb_201_second_0");
      scr_dorface(1, 1);
      g.msg[2] = scr_zq_get_lang_string("scr_litemuseb_201_second_1");
      g.msg[3] = scr_zq_get_lang_string("scr_litemuseb_201_second_2");
      g.msg[4] = scr_zq_get_lang_string("scr_litemuseb_201_second_3");
      g.msg[5] = scr_zq_get_lang_string("scr_litemuseb_201_second_4");
      scr_noface(6);
      g.msg[7] = scr_zq_get_lang_string("scr_litemuseb_201_second_5");
    } else {
      g.msg[0] = scr_zq_get_lang_string("scr_litemuseb_201_later_0");
      scr_dorface(1, 1);
      g.msg[2] = scr_zq_get_lang_string("scr_litemuseb_201_later_1");
      g.msg[3] = scr_zq_get_lang_string("scr_litemuseb_201_later_2");
      g.msg[4] = scr_zq_get_lang_string("scr_litemuseb_201_later_3");
      scr_noface(5);
      g.msg[6] = scr_zq_get_lang_string("scr_litemuseb_201_later_4");
    }
    calls += 1;
  }
  scr_writetext(0, "x", 0, 0);
}

// The message's own choice box answers with message 376, so the box is
// opened on the message as it stands, with its number kept.
void callSecondContact() {
  GameState& g = global();
  g.msc = kSecondContactMessage;
  scr_text(kSecondContactMessage);
  // Set after scr_text so that these values stand when d_make runs, whatever loading the message
  // left in them.
  g.typer = kLightTextStyle;
  g.fc = 0;
  d_make();
}

}  // namespace

void callContact(double number) {
  if (engine::req(number, kContactHome)) callHome();
  else if (engine::req(number, kContactSecond)) callSecondContact();
}

}  // namespace korvanith
