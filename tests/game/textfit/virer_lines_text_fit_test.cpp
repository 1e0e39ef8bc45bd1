// Every line of the Virer's fight stays inside its box in both languages:
// its talk in its long bubble, and the panel's texts (check, Pirouette and
// its effects, the longest Hypnosis text, the turn's flavour lines).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/display/battle_text.hpp"
#include "bosses/virer/virer_boss.hpp"
#include "frame/language/localization.hpp"
#include "tests/game/textfit/text_fit_check.hpp"
#include "tests/game/textfit/text_fit_screens.hpp"

namespace korvanith::textfit_test {
namespace {

// Puts each text of one boss fight on a running battle screen and reports those that leave their
// box. The two string builders are called inside the test bodies, after the fixture has made a
// game for the language under test, so the lookups come after that choice. Both tests then follow
// one cycle: close the old writers, fill global().msg[0], start the text, and let check() capture
// the screen and clean up for the next one.
std::vector<std::string> talkLines() {
  return {scr_zq_get_lang_string("obj_virer_talk_1"),   scr_zq_get_lang_string("obj_virer_talk_2"),
          scr_zq_get_lang_string("obj_virer_talk_3"),   scr_zq_get_lang_string("obj_virer_talk_4"),
          scr_zq_get_lang_string("obj_virer_talk_5"),   scr_zq_get_lang_string("obj_virer_talk_6"),
          scr_zq_get_lang_string("obj_virer_talk_7"),   scr_zq_get_lang_string("obj_virer_talk_8"),
          scr_zq_get_lang_string("obj_virer_talk_9"),   scr_zq_get_lang_string("obj_virer_talk_10"),
          scr_zq_get_lang_string("obj_virer_talk_11"),  scr_zq_get_lang_string("obj_virer_talk_12"),
          scr_zq_get_lang_string("obj_virer_talk_13"),  scr_zq_get_lang_string("obj_virer_talk_14"),
          scr_zq_get_lang_string("obj_virer_talk_15"),  scr_zq_get_lang_string("obj_virer_talk_16"),
          scr_zq_get_lang_string("obj_virer_random_0"), scr_zq_get_lang_string("obj_virer_random_1"),
          scr_zq_get_lang_string("obj_virer_random_2"), scr_zq_get_lang_string("obj_virer_random_3"),
          scr_zq_get_lang_string("obj_virer_random_4"), scr_zq_get_lang_string("obj_virer_random_5")};
}

std::vector<std::string> panelTexts() {
  // Four strings are joined without separators, so any space between the parts has to be in the
  // strings themselves.
  const std::string hypnosis =
      scr_zq_get_lang_string("obj_virer_hypnosis_open_0") + scr_zq_get_lang_string("obj_virer_hypnosis_middle") +
      scr_zq_get_lang_string("obj_virer_hypnosis_tired") + scr_zq_get_lang_string("obj_virer_hypnosis_close");
  // Flavour strings get "/%" added here; the check, Pirouette, chaos and hypnosis texts go in as
  // they are.
  auto line = [](const std::string& text) { return text + "/%"; };
  return {scr_zq_get_lang_string("obj_virer_check"),
          scr_zq_get_lang_string("obj_virer_pirouette"),
          scr_zq_get_lang_string("obj_virer_pirouette_tired"),
          scr_zq_get_lang_string("obj_virer_chaos_0"),
          scr_zq_get_lang_string("obj_virer_chaos_1"),
          scr_zq_get_lang_string("obj_virer_chaos_2"),
          scr_zq_get_lang_string("obj_virer_chaos_3"),
          scr_zq_get_lang_string("obj_virer_chaos_4"),
          scr_zq_get_lang_string("obj_virer_chaos_5"),
          scr_zq_get_lang_string("obj_virer_chaos_6"),
          scr_zq_get_lang_string("obj_virer_chaos_7"),
          scr_zq_get_lang_string("obj_virer_chaos_8"),
          hypnosis,
          line(scr_zq_get_lang_string("obj_virer_flavour_0")),
          line(scr_zq_get_lang_string("obj_virer_flavour_1")),
          line(scr_zq_get_lang_string("obj_virer_flavour_2")),
          line(scr_zq_get_lang_string("obj_virer_flavour_3")),
          line(scr_zq_get_lang_string("obj_virer_flavour_4")),
          line(scr_zq_get_lang_string("obj_virer_flavour_worn")),
          line(scr_zq_get_lang_string("obj_virer_flavour_attack12")),
          line(scr_zq_get_lang_string("obj_virer_flavour_attack14")),
          line(scr_zq_get_lang_string("obj_virer_flavour_last")),
          line(scr_zq_get_lang_string("obj_virer_flavour_tired"))};
}

class VirerLines : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    // The callback sets the encounter number as part of opening the room, so it must stay here and
    // not follow the steps below.
    g.open("room_battletest", [] { global().encounterno = virer::kEncounter; });
    g.step(60);
    virerAt = g.game().world().first<obj_virer>();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests may use virerAt
    // without a null check.
    ASSERT_NE(virerAt, nullptr);
  }
  void check(const std::string& what) {
    g.showWhole();
    Shown shown;
    g.capture(shown, true, battleBoxes(g.game()));
    // ADD_FAILURE does not stop the loop, so one run lists each fault of each text, with the text
    // itself in front.
    for (const std::string& fault : textFitFaults(shown.texts, shown.boxes)) ADD_FAILURE() << what << ": " << fault;
    closeWriters();
    // Two frames pass between closing this text and starting the next.
    g.step(2);
  }

  ScreenGame g{GetParam(), ""};
  // Points into the world held by g and owns nothing; GoogleTest makes a new fixture, and so a new
  // game, for each test.
  obj_virer* virerAt = nullptr;
};

TEST_P(VirerLines, TalkFitsItsBubble) {
  for (const std::string& line : talkLines()) {
    closeWriters();
    global().typer = kBossBubbleStyle;
    global().msg[0] = line;
    // The bubble is placed from the boss's own position: with the boss at (500, 100) it would go
    // to (340, 80). Style and message are set before this call.
    scr_enemyblcon(virerAt->x - 160, virerAt->y - 20, kLongBubble);
    check(line);
  }
}

TEST_P(VirerLines, PanelTextsFitThePanel) {
  for (const std::string& text : panelTexts()) {
    closeWriters();
    global().msg[0] = text;
    scr_battletext_default();
    check(text);
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, VirerLines, ::testing::Values(std::string("en"), std::string("ja")),
                         [](const auto& p) {
                           // Test names must be unique within the suite. Whatever is not "ja" is
                           // called English, so a third language needs its own name here.
                           return p.param == "ja" ? std::string("Japanese") : std::string("English");
                         });

}  // namespace
}  // namespace korvanith::textfit_test
