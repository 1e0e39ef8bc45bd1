// Every text of the forest duo fight fits where it shows, in English and in
// Japanese: the pair's lines in their long bubbles beside them, and the
// panel's pages, narrated or spoken beside a portrait, page by page.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "battle/display/battle_text.hpp"
#include "bosses/forest/forest_duo.hpp"
#include "frame/language/localization.hpp"
#include "tests/game/textfit/text_fit_screens.hpp"

namespace korvanith::textfit_test {
namespace {

// Handed to the game as the encounter number when openDuo opens the battle room.
constexpr double kForestDuo = 31;
// Written to global().typer before a text is made: the first two for the bubbles, the last for the
// panel. A text checked under another speaker's style would be measured as the fight never draws
// it.
constexpr double kZaredStyle = 53, kDadodiStyle = 50, kPanelStyle = 4;
constexpr double kLongBubble = 3;

// Language keys, not texts: checkBubble looks each one up in the language of the running game and
// names it in a failure. A line added to the fight is covered only once its key stands here.
const char* const kZaredBubbles[] = {
    "obj_zaredenemy_talk_0",
    "obj_zaredenemy_talk_1",
    "obj_zaredenemy_talk_2",
    "obj_zaredenemy_talk_3",
    "obj_zaredenemy_talk_anything_1",
    "obj_zaredenemy_talk_anything_2",
    "obj_zaredenemy_talk_anything_3",
    "obj_zaredenemy_talk_anything_4",
    "obj_zaredenemy_talk_anything_5",
    "obj_zaredenemy_talk_asleep",
    "obj_zaredenemy_talk_dadodi_act_1",
    "obj_zaredenemy_talk_dadodi_act_2",
    "obj_zaredenemy_talk_dadodi_act_3",
    "obj_zaredenemy_talk_dadodi_act_4",
    "obj_zaredenemy_talk_dadodi_hurt_hurt",
    "obj_zaredenemy_talk_dadodi_hurt_unhurt",
    "obj_zaredenemy_talk_woke",
};
const char* const kDadodiBubbles[] = {
    "obj_dadodiboss3_talk_0",       "obj_dadodiboss3_talk_1",       "obj_dadodiboss3_talk_2",
    "obj_dadodiboss3_talk_3",       "obj_dadodiboss3_talk_act_2_1", "obj_dadodiboss3_talk_act_2_2",
    "obj_dadodiboss3_talk_act_2_3", "obj_dadodiboss3_talk_act_2_4", "obj_dadodiboss3_talk_act_3_1",
    "obj_dadodiboss3_talk_act_3_2", "obj_dadodiboss3_talk_act_3_3", "obj_dadodiboss3_talk_act_3_4",
    "obj_dadodiboss3_talk_hurt",    "obj_dadodiboss3_talk_lullaby", "obj_dadodiboss3_talk_shielded",
};
// Keys of panel pages without a portrait. Up to three numbers can be filled into each, and the
// test puts "999" in every slot.
const char* const kNarration[] = {
    "obj_zaredenemy_act_1",          "obj_zaredenemy_act_1_armoured",  "obj_dadodiboss3_act_1",
    "obj_dadodiboss3_act_2_0_0",     "obj_dadodiboss3_act_2_0_1",      "obj_dadodiboss3_act_2_1_0",
    "obj_dadodiboss3_act_2_1_1",     "obj_dadodiboss3_act_2_2_0",      "obj_dadodiboss3_act_2_2_1",
    "obj_dadodiboss3_act_2_block_0", "obj_dadodiboss3_act_2_block_1",  "obj_dadodiboss3_act_2_last_0",
    "obj_dadodiboss3_act_2_last_1",  "obj_dadodiboss3_act_3_0_0",      "obj_dadodiboss3_act_3_0_2",
    "obj_dadodiboss3_act_3_1_0",     "obj_dadodiboss3_act_3_1_3",      "obj_dadodiboss3_act_3_2_0",
    "obj_dadodiboss3_act_3_2_3",     "obj_dadodiboss3_act_3_block_0",  "obj_dadodiboss3_act_3_last_0",
    "obj_dadodiboss3_act_3_last_2",  "obj_dadodiboss3_earblock_0",     "obj_dadodiboss3_turn_0",
    "obj_dadodiboss3_turn_1",        "obj_dadodiboss3_turn_2",         "obj_dadodiboss3_turn_3",
    "obj_dadodiboss3_turn_4",        "obj_zaredenemy_act_2_0",         "obj_zaredenemy_act_2_1",
    "obj_zaredenemy_act_2_2",        "obj_zaredenemy_act_2_3",         "obj_zaredenemy_act_2_4",
    "obj_zaredenemy_act_2_end",      "obj_zaredenemy_act_2_end_first", "obj_zaredenemy_act_3_falls_asleep",
    "obj_zaredenemy_act_3_sing",     "obj_zaredenemy_act_3_sleeps_on", "obj_zaredenemy_shield_0_0",
    "obj_zaredenemy_shield_0_2",     "obj_zaredenemy_shield_1_0",      "obj_zaredenemy_shield_1_2",
    "obj_zaredenemy_shield_later_0", "obj_zaredenemy_shield_later_1",  "obj_zaredenemy_shield_later_2",
    "obj_zaredenemy_turn_0",         "obj_zaredenemy_turn_1",          "obj_zaredenemy_turn_2",
    "obj_zaredenemy_turn_3",         "obj_zaredenemy_turn_4",
};
// First the key of the spoken text, then the key of the portrait's prefix. The test writes them to
// the buffer the other way round, prefix in msg[0] and text in msg[1].
const std::pair<const char*, const char*> kSpoken[] = {
    {"obj_dadodiboss3_act_3_0_1", "zirface_prefix"},      {"obj_dadodiboss3_act_3_1_1", "zirface_prefix"},
    {"obj_dadodiboss3_act_3_1_2", "zirface_prefix"},      {"obj_dadodiboss3_act_3_2_1", "zirface_prefix"},
    {"obj_dadodiboss3_act_3_2_2", "zirface_prefix"},      {"obj_dadodiboss3_act_3_block_1", "zirface_prefix"},
    {"obj_dadodiboss3_act_3_block_2", "zirface_prefix"},  {"obj_dadodiboss3_act_3_last_1", "zirface_prefix"},
    {"obj_dadodiboss3_closing_0", "dadface_prefix"},      {"obj_dadodiboss3_closing_1", "zarface_prefix"},
    {"obj_dadodiboss3_closing_2", "dadface_prefix"},      {"obj_dadodiboss3_closing_3", "zirface_prefix"},
    {"obj_dadodiboss3_closing_4", "zarface_prefix"},      {"obj_dadodiboss3_closing_5", "dadface_prefix"},
    {"obj_dadodiboss3_closing_6", "dadface_prefix"},      {"obj_dadodiboss3_closing_ears_0", "dadface_prefix"},
    {"obj_dadodiboss3_closing_ears_1", "zarface_prefix"}, {"obj_dadodiboss3_closing_ears_2", "dadface_prefix"},
    {"obj_dadodiboss3_closing_ears_3", "zarface_prefix"}, {"obj_dadodiboss3_closing_ears_4", "dadface_prefix"},
    {"obj_dadodiboss3_closing_ears_5", "zarface_prefix"}, {"obj_dadodiboss3_closing_ears_6", "zarface_prefix"},
    {"obj_dadodiboss3_earblock_1", "zarface_prefix"},     {"obj_zaredenemy_shield_0_1", "dadface_prefix"},
    {"obj_zaredenemy_shield_1_1", "dadface_prefix"},
};

// The order matters: nameOf uses the value as an index into its names. A new group needs a name at
// the same position, a case in the test's switch and a place in everyGroup.
enum class Group { kZared, kDadodi, kNarrated, kBesidePortrait };

struct GroupParam {
  Group group;
  std::string lang;
};

// Builds the case name from group and language: kNarrated is 2, so with "ja" it gives
// "PanelNarrationJapanese". GoogleTest wants these names unique and made of letters, digits and
// underscores.
std::string nameOf(const GroupParam& p) {
  const char* names[] = {"ZaredBubbles", "DadodiBubbles", "PanelNarration", "PanelSpoken"};
  return std::string(names[static_cast<int>(p.group)]) + (p.lang == "ja" ? "Japanese" : "English");
}
void PrintTo(const GroupParam& p, std::ostream* os) { *os << nameOf(p); }

// The duo's battle, its opening line closed.
void openDuo(ScreenGame& g) {
  g.open("room_battletest", [] { global().encounterno = kForestDuo; });
  // The battle needs some frames to put up its opening line; closing before that would leave the
  // line to appear among the texts under test.
  g.step(30);
  closeBattleTexts();
  g.step();
}

// Shows one line in a bubble at (bx, by), captures a frame and reports its faults under the key.
// Style and message go into the globals first, because scr_enemyblcon receives only the place and
// the bubble's kind.
void checkBubble(ScreenGame& g, const char* key, double style, double bx, double by) {
  global().typer = style;
  global().msg[0] = scr_zq_get_lang_string(key);
  scr_enemyblcon(bx, by, kLongBubble);
  g.showWhole();
  Shown shown;
  g.capture(shown, true, battleBoxes(g.game()));
  // A frame without text has nothing that could overlap or stick out, so it must fail here by
  // itself. EXPECT rather than ASSERT lets the faults of the same key still be listed.
  EXPECT_FALSE(shown.texts.empty()) << key;
  for (const std::string& fault : textFitFaults(shown.texts, shown.boxes)) ADD_FAILURE() << key << ": " << fault;
  // Clears the bubble and gives the game two frames, so that this line does not stand in the next
  // key's capture.
  closeBattleTexts();
  g.step(2);
}

// Every page of the buffer in the panel, as the player reads them.
void checkPanel(ScreenGame& g, const std::string& key) {
  global().typer = kPanelStyle;
  global().fc = 0;
  // In place of the menus' own line, in the same frame.
  const std::string pages[2] = {global().msg[0], global().msg[1]};
  // The buffer was copied just above, so the new pages survive whatever closing the old texts does
  // to it; they are written back before the new box is made.
  closeBattleTexts();
  global().msg[0] = pages[0];
  global().msg[1] = pages[1];
  // The id is kept instead of the pointer: the box may destroy itself on a key press, and looking
  // up the id then tells that it is gone.
  const engine::InstanceId mine = scr_battletext()->id;
  // Ends when the box is gone, or after six passes should it never close. A text of one page is
  // checked as page 0, the confirm closes it, the lookup fails and the loop stops.
  for (int page = 0; page < 6 && g.game().world().find(mine); ++page) {
    g.showWhole();
    Shown shown;
    g.capture(shown, true, battleBoxes(g.game()));
    // Only the first pass has to show text; a later one may be empty without failing.
    if (page == 0) {
      EXPECT_FALSE(shown.texts.empty()) << key;
    }
    for (const std::string& fault : textFitFaults(shown.texts, shown.boxes))
      ADD_FAILURE() << key << " page " << page << ": " << fault;
    // Pressed after the capture, since it turns the page or, on the last one, closes the box.
    g.tap(kConfirm);
  }
  // Also removes a box still open after the sixth pass, before the next key fills the buffer.
  closeBattleTexts();
  g.step(2);
}

// A page as the fight shows it: it closes the box.
std::string closing(std::string text) {
  // Adds only what is missing: "abc" and "abc/" both become "abc/%", while "abc/%" stays as it is.
  // An empty text becomes "/%".
  if (!text.ends_with("/%")) text += text.ends_with("/") ? "%" : "/%";
  return text;
}

class ForestDuoTexts : public ::testing::TestWithParam<GroupParam> {};

// Each case starts its own game and fight, then runs one group of keys through it one after
// another, so each check has to leave the battle clear for the next.
TEST_P(ForestDuoTexts, FitTheirBoxes) {
  const GroupParam& p = GetParam();
  ScreenGame g(p.lang, "");
  openDuo(g);
  const engine::Instance* zared = g.game().world().first<obj_zaredenemy>();
  const engine::Instance* dadodi = g.game().world().first<obj_dadodiboss3>();
  // Must come before the switch, which reads the positions of both enemies.
  ASSERT_TRUE(zared && dadodi);
  switch (p.group) {
    case Group::kZared:
      // The position is read anew for each key, so the bubble follows an enemy that moves between
      // checks. With zared at x 500 the bubble is placed at x 340.
      for (const char* key : kZaredBubbles) checkBubble(g, key, kZaredStyle, zared->x - 160, zared->y);
      break;
    case Group::kDadodi:
      for (const char* key : kDadodiBubbles) checkBubble(g, key, kDadodiStyle, dadodi->x - 235, dadodi->y - 65);
      break;
    case Group::kNarrated:
      // Only msg[0] is filled here. Its closing code ends the box there, so what msg[1] still
      // holds from before does not matter.
      for (const char* key : kNarration) {
        // The check's numbers at their widest.
        global().msg[0] = closing(scr_zq_get_subst_string(scr_zq_get_lang_string(key), {"999", "999", "999"}));
        checkPanel(g, key);
      }
      break;
    case Group::kBesidePortrait:
      // The prefix goes in without a closing code, as the text in msg[1] has to follow it; only
      // that text ends the box.
      for (const auto& [key, face] : kSpoken) {
        global().msg[0] = scr_zq_get_subst_string(scr_zq_get_lang_string(face), {"0"});
        global().msg[1] = closing(scr_zq_get_lang_string(key));
        checkPanel(g, key);
      }
      break;
  }
}

// Two languages times four groups make eight cases, the English ones first.
std::vector<GroupParam> everyGroup() {
  std::vector<GroupParam> out;
  for (const char* lang : {"en", "ja"})
    for (Group gr : {Group::kZared, Group::kDadodi, Group::kNarrated, Group::kBesidePortrait})
      out.push_back({gr, lang});
  return out;
}

INSTANTIATE_TEST_SUITE_P(Fight, ForestDuoTexts, ::testing::ValuesIn(everyGroup()),
                         [](const auto& p) { return nameOf(p.param); });

}  // namespace
}  // namespace korvanith::textfit_test
