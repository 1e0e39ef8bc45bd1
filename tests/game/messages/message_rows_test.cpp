// Every message from 0 to 270, with each of its answers, in both languages:
// the entries it writes, its portrait prefixes and labels, where the
// dialogue ends when its pages are shown in order, and the state it changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "dialogue/messages/message_patterns.hpp"
#include "engine/core/real.hpp"
#include "frame/input/buttons.hpp"
#include "frame/input/input_names.hpp"
#include "frame/state/flags.hpp"
#include "party/party_services.hpp"
#include "tests/game/messages/message_fixture.hpp"
#include "tests/game/messages/message_pages.hpp"
#include "tests/game/messages/row_step.hpp"

namespace korvanith::message_test {
namespace {

// Checks message rows by running a table of cases through one parameterized test, each case once
// per language. A run starts a fresh game, places the objects that rows may write and two
// readables, and lets the case prepare the shared global state. The row then fills the message
// buffer, which is compared with the case's expectation before the case's own check looks at
// flags, gold, lists and scene steps. The order matters: preparation needs the placed objects, and
// the buffer is marked unwritten just before the row runs.
constexpr double kFirstRequest = -1;  // a message asked for, not an answer

// The instances a case works with: the scene and room objects the rows
// write, and the instance that asks.
struct Ctx {
  // Keyed by object name, the way rows find their scenes. The world holds the instances and these
  // pointers only borrow them, so they must not be used after the case's game is gone.
  std::map<std::string, engine::Instance*> scenes;
  // The readable passed to the row as the one asking. It is set before `setup` runs, so a case can
  // prepare its fields, as m210_laterRead does with `read`.
  engine::Instance* asker = nullptr;
  // Ids rather than pointers, because a row may destroy the glints. A lookup by id then gives
  // null, where a kept pointer would dangle.
  std::vector<engine::InstanceId> shines;
  // Throws for a name the test did not place. An instance without a `con` field fails the test and
  // gives NaN, which equals no expected number.
  double con(const std::string& object) { return MessageGame::field(scenes.at(object), "con"); }
};

// One row of the table, filled by position, so moving or inserting a field shifts the values of
// the cases. `untouched` stands last and has a default, which lets nearly all cases leave it out.
struct RowCase {
  const char* name;
  double number;
  double choice;
  // Runs after the objects are placed and before the row. It may change flags, lists, gold and
  // instance fields, but a text it put into the message or label buffer would be lost, since
  // runMessage marks both as unwritten. The same goes for `msc` and `choice`, which runMessage
  // sets again.
  RowStep<MessageGame&, Ctx&> setup;
  int entries;  // entries 0 .. entries - 1 are written (less `untouched`)
  // Handed to expectPages as a given list even when empty. So {} states that none of the entries
  // is a portrait prefix; it does not switch that check off.
  std::vector<Face> faces;
  // Independent of `ends`: a row can write labels that its pages do not ask about. m110_taken
  // leaves 2 labels while its single page closes the dialogue.
  int labels;  // kNoLabels (0): the labels are left alone
  // Found by walking the pages from entry 0, so entries after the closing page do not count. The
  // single page " %%" of m105 has the tail "%%" and gives Closes, while a page that is exactly
  // "%%%" gives ClosesAtOnce.
  Ends ends;
  // A blank entry counts among `entries` but must lie behind the page where the walk ends, because
  // showing it is a fault. In m100 entries 0 to 6 are written and 6 is blank, so the question has
  // to come by entry 5.
  int blank;  // the index of a blank entry, or -1
  // Runs after the buffer comparison, even when that has failed: an ASSERT inside expectPages
  // leaves that function but not the test body. One run can therefore report both wrong pages and
  // wrong state.
  RowStep<MessageGame&, Ctx&> check;
  std::vector<int> untouched = {};
};
// Lets the test library print a failing case by its name. Without it the parameter would be shown
// as raw bytes.
std::ostream& operator<<(std::ostream& out, const RowCase& c) { return out << c.name; }

// Stands for "nothing to prepare" as well as "nothing more to check", since both steps have the
// same signature.
const auto none = [](MessageGame&, Ctx&) {};
GameState& G() { return global(); }
// Returns a reference, so the same call sets a flag in a setup and reads it in a check. The index
// is not checked here.
double& F(std::size_t index) { return global().flag[index]; }

// Leaves no free cell in the item list. The id has to differ from the one the row gives, or the
// count afterwards could not tell whether the gift arrived: m146_noRoom fills with 2 and then
// looks for 1.
void fillItems(double id) {
  for (std::size_t i = 0; i < kListCells; ++i) global().item[i] = id;
}
// The same for the key items, a separate list: m150_noRoom fills it with 1 and expects no 3 in it
// afterwards.
void fillKeyItems(double id) {
  for (std::size_t i = 0; i < kListCells; ++i) global().keyitem[i] = id;
}
// Looks at the first kListCells cells, the same span the fill helpers write. A list filled with 1
// therefore counts 12, as m111_takeWithAFullList expects.
int countOf(const Reals<kInventoryCells>& list, double id) {
  int n = 0;
  for (std::size_t i = 0; i < kListCells; ++i) n += engine::req(list[i], id);
  return n;
}
// The two parties differ in the id 2, by which the rows tell whether Zared is present. Without it
// the 3 moves up to the second place and the last place is 0, so there is no gap in the middle.
void withZared() { global().char_ = {1, 2, 3}; }
void withoutZared() { global().char_ = {1, 3, 0}; }
// Looks the key up in the language of the running game, so one expectation serves both languages.
// It must be called from inside a step: when the table is built, no case has started its game yet.
std::string text(const std::string& key) { return scr_zq_get_lang_string(key); }
// What taking a thing from the field leaves: the flag that records it, how
// many of it `list` holds, and the text of entry 0 (a key; "" unchecked).
std::function<void(MessageGame&, Ctx&)> takeLeaves(std::size_t flag, double flagValue,
                                                   Reals<kInventoryCells> GameState::*list, double id, int held,
                                                   std::string firstKey = "") {
  // Everything is captured by value because the closure lives on in the static table after this
  // call returns. The list is a pointer to member, applied to the global state when the check
  // runs, and the text is passed as a key for the same reason. Example: m146_take starts with the
  // tree's flag at 1 and expects flag 2, one item with id 1 and the text of scr_text_146_0;
  // m146_noRoom expects flag 0, none held and scr_text_146_1.
  return [=](MessageGame&, Ctx&) {
    EXPECT_EQ(F(flag), flagValue);
    EXPECT_EQ(countOf(G().*list, id), held);
    if (!firstKey.empty()) {
      EXPECT_EQ(G().msg[0], text(firstKey));
    }
  };
}
// The price of the wall: the gold left and the puzzle master's step after.
std::function<void(MessageGame&, Ctx&)> wallLeaves(double gold, double con) {
  // The cases pin the price of each round at its edge. In 226, 50 gold goes to 0 and 49 stays 49;
  // in 227, 25 leaves 5, so the price is 20, and 19 is too little; in 228, 1 gold goes to 0. `con`
  // is 5 once the talk is over, whether paid, short of gold or refused, and stays 0 while haggling
  // leads to another question.
  return [gold, con](MessageGame&, Ctx& c) {
    EXPECT_EQ(G().gold, gold);
    EXPECT_EQ(c.con("obj_npc_puzzlemaster1"), con);
  };
}

const std::vector<RowCase>& rowCases() {
  // Built on the first call, which happens when the tests are registered, before a game exists.
  // Whatever touches the global state must therefore sit inside a lambda; a call to G(), F() or
  // text() written directly as a value here would run too early.
  static const std::vector<RowCase> cases = {
      // ---- numbers without a row
      {"m0", 0, kFirstRequest, none, 0, {}, 0, Ends::Nothing, -1, none},
      {"m123", 123, kFirstRequest, none, 0, {}, 0, Ends::Nothing, -1, none},
      {"m270", 270, kFirstRequest, none, 0, {}, 0, Ends::Nothing, -1, none},
      // ---- 10, 11: the Pouch
      {"m10", 10, kFirstRequest, none, 3, {}, 2, Ends::Asks2, -1, none},
      {"m11_keep", 11, 0, [](MessageGame&, Ctx&) { G().litem = {1, 5, 3, 0, 0, 0, 0, 0, 999}; G().item[0] = 2; },
       1, {}, 0, Ends::Closes, -1,
       [](MessageGame&, Ctx&) {
         // Answer 0 must leave both lists as the setup filled them.
         EXPECT_EQ(G().litem[1], 5);
         EXPECT_EQ(G().item[0], 2);
       }},
      {"m11_throwAway", 11, 1,
       [](MessageGame&, Ctx&) {
         G().litem = {1, 5, 3, 4, 0, 0, 0, 0, 999};
         // Points at slot 1 of `litem`, where the 5 stands. That is the entry the check expects to
         // be gone.
         G().menucoord[1] = 1;
         // A different id per list shows which lists the row empties: items, weapons and armor
         // must fall to 0, while the key items must keep their 4.
         for (std::size_t i = 0; i < kListCells; ++i) {
           G().item[i] = 1;
           G().weapon[i] = 2;
           G().armor[i] = 3;
           G().keyitem[i] = 4;
         }
       },
       3, {}, 0, Ends::Closes, -1,
       [](MessageGame&, Ctx&) {
         for (std::size_t i = 0; i < kListCells; ++i) {
           EXPECT_EQ(G().item[i], 0) << i;
           EXPECT_EQ(G().weapon[i], 0) << i;
           EXPECT_EQ(G().armor[i], 0) << i;
           EXPECT_EQ(G().keyitem[i], 4) << i;
         }
         // The entries behind the removed one move up and keep their order: 1, 5, 3, 4 becomes 1,
         // 3, 4, 0.
         EXPECT_EQ(G().litem[0], 1);
         EXPECT_EQ(G().litem[1], 3);
         EXPECT_EQ(G().litem[2], 4);
         EXPECT_EQ(G().litem[3], 0);
       }},
      // ---- 100 to 105: the school
      {"m100", 100, kFirstRequest, none, 7, {}, 0, Ends::TwoWay, 6, none},
      {"m101_dont", 101, 0, none, 1, {}, 0, Ends::Closes, -1,
       [](MessageGame&, Ctx& c) { EXPECT_EQ(c.con("obj_classscene"), 0); }},
      {"m101_please", 101, 1, none, 2, {}, 0, Ends::Closes, -1,
       [](MessageGame&, Ctx& c) { EXPECT_EQ(c.con("obj_classscene"), 20); }},
      {"m102", 102, kFirstRequest, none, 2, {}, 0, Ends::TwoWay, 1, none},
      {"m103_dont", 103, 0, none, 1, {}, 0, Ends::Closes, -1,
       [](MessageGame&, Ctx& c) { EXPECT_EQ(c.con("obj_classscene"), 0); }},
      {"m103_please", 103, 1, none, 2, {}, 0, Ends::Closes, -1,
       [](MessageGame&, Ctx& c) { EXPECT_EQ(c.con("obj_classscene"), 20); }},
      {"m104", 104, kFirstRequest, none, 5, {}, 0, Ends::TwoWay, 4, none},
      {"m105_afterEither", 105, 1, none, 1, {}, 0, Ends::Closes, -1,
       [](MessageGame&, Ctx&) { EXPECT_EQ(G().msg[0], " %%"); }},
      // ---- 110, 111: the pebble of room_dark3a
      {"m110_glint", 110, kFirstRequest, none, 3, {}, 2, Ends::Asks2, -1, none},
      {"m110_taken", 110, kFirstRequest, [](MessageGame&, Ctx&) { F(flags::kDarkPebbleTaken) = 1; }, 1, {}, 2,
       Ends::Closes, -1, none},
      {"m111_take", 111, 0, none, 1, {}, 0, Ends::Closes, -1,
       [](MessageGame& g, Ctx& c) {
         EXPECT_EQ(F(flags::kDarkPebbleTaken), 1);
         EXPECT_EQ(countOf(G().item, 3), 1);
         // Both glints must be gone, although just the second readable asked. The row clears them
         // for the readables in general, not only for its asker.
         for (engine::InstanceId shine : c.shines) EXPECT_EQ(g.game().world().find(shine), nullptr);
       }},
      // Taken even with a full list: the row does not read `noroom`.
      {"m111_takeWithAFullList", 111, 0, [](MessageGame&, Ctx&) { fillItems(1); }, 1, {}, 0, Ends::Closes, -1,
       [](MessageGame& g, Ctx& c) {
         EXPECT_EQ(F(flags::kDarkPebbleTaken), 1);
         EXPECT_EQ(countOf(G().item, 3), 0);
         // All 12 cells still hold the filler, so the gift replaced nothing.
         EXPECT_EQ(countOf(G().item, 1), 12);
         for (engine::InstanceId shine : c.shines) EXPECT_EQ(g.game().world().find(shine), nullptr);
       }},
      {"m111_leave", 111, 1, none, 1, {}, 0, Ends::Closes, -1,
       [](MessageGame& g, Ctx& c) {
         EXPECT_EQ(F(flags::kDarkPebbleTaken), 0);
         EXPECT_EQ(countOf(G().item, 3), 0);
         // The counterpart of taking: both glints must still be found by their ids.
         for (engine::InstanceId shine : c.shines) EXPECT_NE(g.game().world().find(shine), nullptr);
       }},
      // ---- 120 to 122: the hooded stranger
      {"m120", 120, kFirstRequest, none, 8, {}, 2, Ends::Asks2, 7, none},
      {"m121_showMe", 121, 0, none, 1, {}, 2, Ends::Asks2, -1, none},
      {"m121_notNow", 121, 1, none, 6, {}, 2, Ends::Asks2, 5, none},
      {"m122_showMe", 122, 0, none, 1, {}, 0, Ends::Closes, -1,
       [](MessageGame&, Ctx& c) {
         EXPECT_EQ(F(flags::kLegendSkipped), 0);
         // 20 is the value the test puts into `con` before the row runs, so this answer leaves the
         // scene at the step where it stood. The other answer moves it to 30.
         EXPECT_EQ(c.con("obj_darkcastle_event"), 20);
       }},
      {"m122_skipIt", 122, 1, none, 21,
       {{2, 'S', '0'}, {5, 'R', '0'}, {7, 'S', '0'}, {10, 'R', '0'}, {13, 'S', '1'}, {19, 'R', '1'}}, 0, Ends::Closes,
       -1,
       [](MessageGame&, Ctx& c) {
         EXPECT_EQ(F(flags::kLegendSkipped), 1);
         EXPECT_EQ(c.con("obj_darkcastle_event"), 30);
       }},
      // ---- 130, 131: running
      {"m130", 130, kFirstRequest, none, 3, {}, 2, Ends::Asks2, 2,
       [](MessageGame&, Ctx&) {
         // The button's name is put into the text where "~1" stands. Both halves are checked: the
         // name has to appear, and no marker may remain for the player to see.
         EXPECT_NE(G().msg[0].find(scr_get_input_name(buttons::kCancel)), std::string::npos) << G().msg[0];
         EXPECT_EQ(G().msg[0].find("~1"), std::string::npos);
       }},
      {"m131_iKnew", 131, 0, none, 3, {}, 0, Ends::Closes, -1, [](MessageGame&, Ctx&) { EXPECT_EQ(G().fe, 3); }},
      {"m131_really", 131, 1, [](MessageGame&, Ctx&) { G().fe = 5; }, 3, {}, 0, Ends::Closes, -1,
       [](MessageGame&, Ctx&) {
         // The setup's 5 makes the reset visible; the other answer to this message leaves 3
         // instead.
         EXPECT_EQ(G().fe, 0);
         EXPECT_NE(G().msg[0].find(scr_get_input_name(buttons::kCancel)), std::string::npos) << G().msg[0];
       }},
      // ---- 135, 136: the practice battle
      {"m135", 135, kFirstRequest, none, 5, {}, 2, Ends::Asks2, 4, none},
      {"m136_practice", 136, 0, none, 1, {}, 0, Ends::Closes, -1,
       [](MessageGame&, Ctx& c) { EXPECT_EQ(c.con("obj_tutorialbattleevent"), 20); }},
      {"m136_noNeed", 136, 1, none, 7, {{5, '0', ' '}}, 0, Ends::Closes, -1,
       [](MessageGame&, Ctx& c) {
         // 40 is again the value set before the row, so declining the practice leaves the scene at
         // its step. Accepting sets it back to 20.
         EXPECT_EQ(c.con("obj_tutorialbattleevent"), 40);
         // This page is joined from two texts with the menu button's name between them, so the
         // whole string can be compared.
         EXPECT_EQ(G().msg[4], text("scr_text_136_5") + scr_get_input_name(buttons::kMenu) + text("scr_text_136_6"));
       }},
      // ---- 140, 141: the great door
      {"m140", 140, kFirstRequest, none, 17, {}, 2, Ends::Asks2, 16, none},
      {"m141_letsGo", 141, 0, none, 2, {}, 0, Ends::Closes, -1, none},
      {"m141_wait", 141, 1, none, 4, {}, 0, Ends::Closes, -1, none},
      // ---- 145 to 150: the candy trees and the tart
      {"m145_full", 145, kFirstRequest, none, 3, {}, 2, Ends::Asks2, -1,
       [](MessageGame&, Ctx&) { EXPECT_EQ(G().msg[0], text("scr_text_145_0")); }},
      {"m145_oneLeft", 145, kFirstRequest, [](MessageGame&, Ctx&) { F(flags::kCandyTreeField) = 1; }, 3, {}, 2,
       Ends::Asks2, -1, [](MessageGame&, Ctx&) { EXPECT_EQ(G().msg[0], text("scr_text_145_3")); }},
      {"m145_bare", 145, kFirstRequest, [](MessageGame&, Ctx&) { F(flags::kCandyTreeField) = 2; }, 1, {}, 2,
       Ends::Closes, -1, none},
      {"m146_take", 146, 0, [](MessageGame&, Ctx&) { F(flags::kCandyTreeField) = 1; }, 1, {}, 0, Ends::Closes, -1,
       takeLeaves(flags::kCandyTreeField, 2, &GameState::item, 1, 1, "scr_text_146_0")},
      {"m146_noRoom", 146, 0, [](MessageGame&, Ctx&) { fillItems(2); }, 1, {}, 0, Ends::Closes, -1,
       takeLeaves(flags::kCandyTreeField, 0, &GameState::item, 1, 0, "scr_text_146_1")},
      {"m146_leave", 146, 1, none, 1, {}, 0, Ends::Closes, -1,
       takeLeaves(flags::kCandyTreeField, 0, &GameState::item, 1, 0)},
      {"m147_full", 147, kFirstRequest, none, 3, {}, 2, Ends::Asks2, -1, none},
      {"m147_oneLeft", 147, kFirstRequest, [](MessageGame&, Ctx&) { F(flags::kCandyTreePuzzle) = 1; }, 3, {}, 2,
       Ends::Asks2, -1, [](MessageGame&, Ctx&) { EXPECT_EQ(G().msg[0], text("scr_text_147_3")); }},
      {"m147_bare", 147, kFirstRequest, [](MessageGame&, Ctx&) { F(flags::kCandyTreePuzzle) = 3; }, 1, {}, 2,
       Ends::Closes, -1, none},
      {"m148_take", 148, 0, none, 1, {}, 0, Ends::Closes, -1,
       takeLeaves(flags::kCandyTreePuzzle, 1, &GameState::item, 1, 1)},
      {"m148_noRoom", 148, 0, [](MessageGame&, Ctx&) { fillItems(2); }, 1, {}, 0, Ends::Closes, -1,
       takeLeaves(flags::kCandyTreePuzzle, 0, &GameState::item, 1, 0, "scr_text_148_1")},
      {"m148_leave", 148, 1, none, 1, {}, 0, Ends::Closes, -1, none},
      {"m149_tart", 149, kFirstRequest, none, 3, {}, 2, Ends::Asks2, -1, none},
      {"m149_taken", 149, kFirstRequest, [](MessageGame&, Ctx&) { F(flags::kCrackedTartTaken) = 1; }, 1, {}, 2,
       Ends::Closes, -1, none},
      {"m150_take", 150, 0, none, 1, {}, 0, Ends::Closes, -1,
       takeLeaves(flags::kCrackedTartTaken, 1, &GameState::keyitem, 3, 1)},
      {"m150_noRoom", 150, 0, [](MessageGame&, Ctx&) { fillKeyItems(1); }, 1, {}, 0, Ends::Closes, -1,
       takeLeaves(flags::kCrackedTartTaken, 0, &GameState::keyitem, 3, 0, "scr_text_150_1")},
      {"m150_leave", 150, 1, none, 1, {}, 0, Ends::Closes, -1,
       takeLeaves(flags::kCrackedTartTaken, 0, &GameState::keyitem, 3, 0)},
      // ---- 175, 176: the pair's name
      {"m175", 175, kFirstRequest, none, 5, {}, 3, Ends::Asks3, 4, none},
      {"m176_first", 176, 0, [](MessageGame&, Ctx&) { G().fc = 1; }, 25,
       {{2, 'L', '2'}, {6, 'S', '2'}, {8, 'L', '7'}, {11, 'R', '1'}, {13, 'S', '2'}, {15, 'L', '2'}, {20, 'R', 'A'},
        {22, 'L', '2'}},
       0, Ends::Closes, -1,
       [](MessageGame&, Ctx&) {
         // The flag stores the answer plus one: answers 0, 1 and 2 leave 1, 2 and 3, which keeps 0
         // free for a name not chosen yet.
         EXPECT_EQ(F(flags::kPairName), 1);
         EXPECT_EQ(G().fc, 0);
         // The game of these tests starts in the light world with typer 5, so 6 shows that the row
         // set it.
         EXPECT_EQ(G().typer, 6);
         // The row adds the page end to this text itself. Without the "/" the walk would report a
         // page without an end.
         EXPECT_EQ(G().msg[7], text("scr_text_176_5") + "/");
       }},
      {"m176_second", 176, 1, [](MessageGame&, Ctx&) { G().fc = 1; }, 16,
       {{3, 'L', '3'}, {5, 'R', 'A'}, {7, 'S', '1'}, {9, 'L', '3'}}, 0, Ends::Closes, -1,
       [](MessageGame&, Ctx&) {
         EXPECT_EQ(F(flags::kPairName), 2);
         EXPECT_EQ(G().fc, 0);
       }},
      {"m176_third", 176, 2, none, 25,
       {{2, 'L', '7'}, {4, 'R', '8'}, {8, 'S', '0'}, {14, 'R', '1'}, {16, 'S', '2'}, {21, 'L', '1'}}, 0, Ends::Closes,
       -1, [](MessageGame&, Ctx&) { EXPECT_EQ(F(flags::kPairName), 3); }},
      // ---- 180 to 182: Zovi
      {"m180", 180, kFirstRequest, [](MessageGame&, Ctx&) { F(flags::kZoviVisit) = 1; }, 5, {}, 2, Ends::Asks2, 4,
       none},
      {"m181_laterVisit", 181, kFirstRequest,
       [](MessageGame&, Ctx&) {
         F(flags::kZoviVisit) = 2;
         G().fe = 2;
       },
       3, {}, 4, Ends::Asks4, -1,
       [](MessageGame&, Ctx&) {
         // A later visit changes neither value and writes 3 entries, whereas an answer given at
         // visit 1 writes 7 and moves the flag on to 2.
         EXPECT_EQ(F(flags::kZoviVisit), 2);
         EXPECT_EQ(G().fe, 2);
       }},
      {"m181_yes", 181, 0,
       [](MessageGame&, Ctx&) {
         F(flags::kZoviVisit) = 1;
         G().fe = 2;
       },
       7, {}, 4, Ends::Asks4, -1,
       [](MessageGame&, Ctx&) {
         EXPECT_EQ(F(flags::kZoviVisit), 2);
         EXPECT_EQ(G().fe, 2);
         EXPECT_EQ(G().msg[0], text("scr_text_181_3"));
       }},
      {"m181_wrongRoom", 181, 1,
       [](MessageGame&, Ctx&) {
         F(flags::kZoviVisit) = 1;
         G().fe = 2;
       },
       7, {}, 4, Ends::Asks4, -1,
       [](MessageGame&, Ctx&) {
         // Both answers move the visit from 1 to 2, but this one also changes `fe` from the
         // prepared 2 to 1. It starts with a text of its own, and its last page is scr_text_181_9.
         EXPECT_EQ(F(flags::kZoviVisit), 2);
         EXPECT_EQ(G().fe, 1);
         EXPECT_EQ(G().msg[0], text("scr_text_181_10"));
         EXPECT_EQ(G().msg[6], text("scr_text_181_9"));
       }},
      {"m182_riduvo", 182, 0, [](MessageGame&, Ctx&) { G().fe = 2; }, 11, {}, 0, Ends::Closes, -1,
       [](MessageGame&, Ctx&) { EXPECT_EQ(G().fe, 0); }},
      {"m182_health", 182, 1, [](MessageGame&, Ctx&) { G().fe = 2; }, 11, {}, 0, Ends::Closes, -1,
       [](MessageGame&, Ctx&) { EXPECT_EQ(G().fe, 2); }},
      {"m182_town", 182, 2, none, 5, {}, 0, Ends::Closes, -1, none},
      {"m182_goodbye", 182, 3, none, 2, {}, 0, Ends::Closes, -1, none},
      // ---- 185 to 193: the library, the graveyard, the beach
      {"m185", 185, kFirstRequest, none, 3, {}, 2, Ends::Asks2, 2, none},
      {"m186_read", 186, 0, none, 10, {}, 0, Ends::Closes, -1,
       [](MessageGame&, Ctx&) { EXPECT_EQ(G().msg[0], text("scr_text_186_10")); }},
      {"m186_dont", 186, 1, none, 10, {}, 0, Ends::Closes, -1,
       [](MessageGame&, Ctx&) { EXPECT_EQ(G().msg[0], text("scr_text_186_0")); }},
      {"m190", 190, kFirstRequest, none, 5, {}, 2, Ends::Asks2, 4, none},
      {"m191_sit", 191, 0, none, 1, {}, 0, Ends::Closes, -1, none},
      {"m191_dont", 191, 1, none, 1, {}, 0, Ends::Closes, -1,
       [](MessageGame&, Ctx&) { EXPECT_EQ(G().msg[0], text("scr_text_191_1")); }},
      {"m192", 192, kFirstRequest, none, 4, {}, 2, Ends::Asks2, 3,
       [](MessageGame&, Ctx&) { EXPECT_EQ(G().msg[0], text("scr_text_192_0")); }},
      {"m192_written", 192, kFirstRequest, [](MessageGame&, Ctx&) { F(flags::kSandWriting) = 1; }, 4, {}, 2,
       Ends::Asks2, 3, [](MessageGame&, Ctx&) { EXPECT_EQ(G().msg[0], text("scr_text_192_3")); }},
      {"m193_write", 193, 0, none, 2, {}, 0, Ends::Closes, -1,
       [](MessageGame&, Ctx&) { EXPECT_EQ(F(flags::kSandWriting), 1); }},
      {"m193_dont", 193, 1, none, 1, {}, 0, Ends::Closes, -1,
       [](MessageGame&, Ctx&) { EXPECT_EQ(F(flags::kSandWriting), 0); }},
      // ---- 195 to 198: the bulb
      {"m195", 195, kFirstRequest, [](MessageGame&, Ctx&) { F(flags::kBulbMeeting) = 1; }, 8, {}, 2, Ends::Asks2, 7,
       none},
      {"m196_sure", 196, 0, none, 5, {}, 2, Ends::Asks2, 4, none},
      {"m196_no", 196, 1, [](MessageGame&, Ctx&) { F(flags::kBulbMeeting) = 1; }, 1, {}, 2, Ends::ClosesAtOnce, -1,
       [](MessageGame&, Ctx&) {
         // Refusing sets the meeting to 3, the same value that m198_noName leaves, and the single
         // page closes the box at once.
         EXPECT_EQ(F(flags::kBulbMeeting), 3);
         EXPECT_EQ(F(flags::kTextMood), 1);
       }},
      {"m197_friend", 197, 0, none, 7, {}, 4, Ends::Asks4, 6,
       [](MessageGame&, Ctx&) {
         // Answer 0 is stored as 1 and answer 1 as 2. Message 198 reads the flag later to choose
         // its entry 5: scr_text_198_11 for 1 and scr_text_198_12 for 2.
         EXPECT_EQ(F(flags::kBulbCallsDava), 1);
         // Searched for rather than compared, because the chosen name is only a part of the page.
         EXPECT_NE(G().msg[4].find(text("scr_text_197_name_0")), std::string::npos) << G().msg[4];
       }},
      {"m197_stranger", 197, 1, none, 7, {}, 4, Ends::Asks4, 6,
       [](MessageGame&, Ctx&) {
         EXPECT_EQ(F(flags::kBulbCallsDava), 2);
         EXPECT_NE(G().msg[4].find(text("scr_text_197_name_1")), std::string::npos) << G().msg[4];
         EXPECT_EQ(G().msg[0], text("scr_text_197_1"));
       }},
      {"m198_glimmer", 198, 0, [](MessageGame&, Ctx&) { F(flags::kBulbCallsDava) = 1; }, 9, {}, 0, Ends::Closes, -1,
       [](MessageGame&, Ctx&) {
         EXPECT_EQ(F(flags::kBulbMeeting), 2);
         EXPECT_EQ(F(flags::kBulbName), 1);
         EXPECT_EQ(G().msg[5], text("scr_text_198_11"));
       }},
      {"m198_sprout", 198, 1, none, 9, {}, 0, Ends::Closes, -1,
       [](MessageGame&, Ctx&) { EXPECT_EQ(F(flags::kBulbName), 2); }},
      {"m198_bob", 198, 2, [](MessageGame&, Ctx&) { F(flags::kBulbCallsDava) = 2; }, 9, {}, 0, Ends::Closes, -1,
       [](MessageGame&, Ctx&) {
         EXPECT_EQ(F(flags::kBulbName), 3);
         EXPECT_EQ(G().msg[5], text("scr_text_198_12"));
       }},
      {"m198_noName", 198, 3, none, 9, {}, 0, Ends::ClosesAtOnce, -1,
       [](MessageGame&, Ctx&) {
         // The dialogue closes on entry 0. Entries 1 and 2 stay unwritten, as the list at the end
         // of the case says, and the walk would report a fault if it reached them. Entries 3 to 8
         // are still written, which is why the case counts 9.
         EXPECT_EQ(F(flags::kBulbMeeting), 3);
         EXPECT_EQ(F(flags::kBulbName), 4);
         EXPECT_EQ(F(flags::kTextMood), 1);
       },
       {1, 2}},
      // ---- 210, 211: the shells
      {"m210_firstRead", 210, kFirstRequest, none, 5, {{1, 'A', '0'}}, 3, Ends::Asks3, -1, none},
      {"m210_laterRead", 210, kFirstRequest, [](MessageGame&, Ctx& c) { MessageGame::setField(c.asker, "read", 1); },
       2, {}, 3, Ends::Asks3, -1, none},
      {"m211_emptyStand", 211, 0,
       [](MessageGame&, Ctx&) {
         G().fc = 10;
         G().typer = 18;
       },
       2, {}, 0, Ends::Closes, -1,
       [](MessageGame&, Ctx&) {
         EXPECT_EQ(F(flags::kShellStand), 1);
         // The setup gave both fields other values, so 0 and 5 prove that the row resets them for
         // the light world's box.
         EXPECT_EQ(G().fc, 0);
         EXPECT_EQ(G().typer, 5);
       }},
      {"m211_shellBack", 211, 0, [](MessageGame&, Ctx&) { G().litem = {8, 3, 8, 8, 4, 0, 0, 0, 999}; }, 3, {}, 0,
       Ends::Closes, -1,
       [](MessageGame&, Ctx&) {
         // All three 8s leave the list and the rest closes up, so 8, 3, 8, 8, 4 becomes 3, 4. The
         // two 8s side by side matter: a removal that skipped the entry sliding into the freed
         // slot would leave one behind.
         EXPECT_EQ(F(flags::kShellStand), 2);
         // Covers slots 0 to 7; the ninth cell is not part of this check.
         for (std::size_t i = 0; i < 8; ++i) EXPECT_NE(G().litem[i], 8) << i;
         EXPECT_EQ(G().litem[0], 3);
         EXPECT_EQ(G().litem[1], 4);
         EXPECT_EQ(G().msg[0], text("scr_text_211_6"));
       }},
      {"m211_seenEmpty", 211, 0,
       [](MessageGame&, Ctx&) {
         F(flags::kShellStand) = 1;
         G().litem = {8, 0, 0, 0, 0, 0, 0, 0, 999};
       },
       3, {}, 0, Ends::Closes, -1,
       [](MessageGame&, Ctx&) {
         // With the flag already at 1 the carried 8 is not put back: it stays in slot 0 and the
         // flag keeps its value. In m211_shellBack the flag started at 0.
         EXPECT_EQ(F(flags::kShellStand), 1);
         EXPECT_EQ(G().litem[0], 8);
       }},
      {"m211_shellOnItsStand", 211, 0, [](MessageGame&, Ctx&) { F(flags::kShellStand) = 2; }, 1, {}, 0, Ends::Closes,
       -1, none},
      {"m211_leave", 211, 1, none, 1, {}, 0, Ends::Closes, -1,
       [](MessageGame&, Ctx&) { EXPECT_EQ(F(flags::kShellStand), 0); }},
      {"m211_bigShell", 211, 2, none, 4, {}, 0, Ends::Closes, -1, none},
      // ---- 215 to 221: Zovov and Dovide
      {"m215_first", 215, kFirstRequest, none, 7, {}, 4, Ends::Asks4, -1,
       [](MessageGame&, Ctx&) {
         EXPECT_EQ(F(flags::kZovovTalked), 1);
         EXPECT_EQ(G().msg[0], text("scr_text_215_0"));
       }},
      {"m215_again", 215, kFirstRequest, [](MessageGame&, Ctx&) { F(flags::kZovovTalked) = 1; }, 7, {}, 4,
       Ends::Asks4, -1,
       [](MessageGame&, Ctx&) {
         // A repeated talk replaces the first two pages and rejoins the first talk's text at entry
         // 2.
         EXPECT_EQ(G().msg[0], text("scr_text_215_7"));
         EXPECT_EQ(G().msg[1], text("scr_text_215_8"));
         EXPECT_EQ(G().msg[2], text("scr_text_215_2"));
       }},
      {"m216_dad", 216, 0, none, 7, {}, 0, Ends::Closes, -1, none},
      {"m216_path", 216, 1, none, 8, {}, 0, Ends::Closes, -1, none},
      {"m216_town", 216, 2, none, 7, {}, 0, Ends::Closes, -1, none},
      {"m216_bye", 216, 3, none, 3, {}, 0, Ends::Closes, -1, none},
      {"m220", 220, kFirstRequest, none, 3, {}, 4, Ends::Asks4, -1, none},
      {"m221_letters", 221, 0, none, 6, {}, 0, Ends::Closes, -1, none},
      {"m221_street", 221, 1, none, 9, {}, 0, Ends::Closes, -1, none},
      {"m221_mom", 221, 2, none, 8, {}, 0, Ends::Closes, -1, none},
      {"m221_bye", 221, 3, none, 2, {}, 0, Ends::Closes, -1, none},
      // ---- 225 to 228: the price of the wall
      {"m225", 225, kFirstRequest, none, 4, {}, 2, Ends::Asks2, -1, none},
      {"m226_paid", 226, 0, [](MessageGame&, Ctx&) { G().gold = 50; }, 2, {}, 2, Ends::Closes, -1,
       wallLeaves(0, 5)},
      {"m226_short", 226, 0, [](MessageGame&, Ctx&) { G().gold = 49; }, 7, {}, 2, Ends::Closes, -1,
       wallLeaves(49, 5)},
      {"m226_haggle", 226, 1, [](MessageGame&, Ctx&) { G().gold = 100; }, 2, {}, 2, Ends::Asks2, -1,
       wallLeaves(100, 0)},
      {"m227_paid", 227, 0, [](MessageGame&, Ctx&) { G().gold = 25; }, 2, {}, 2, Ends::Closes, -1,
       wallLeaves(5, 5)},
      {"m227_short", 227, 0, [](MessageGame&, Ctx&) { G().gold = 19; }, 7, {}, 2, Ends::Closes, -1,
       wallLeaves(19, 5)},
      {"m227_haggle", 227, 1, none, 2, {}, 2, Ends::Asks2, -1,
       [](MessageGame&, Ctx& c) { EXPECT_EQ(c.con("obj_npc_puzzlemaster1"), 0); }},
      {"m228_paid", 228, 0, [](MessageGame&, Ctx&) { G().gold = 1; }, 2, {}, 0, Ends::Closes, -1,
       wallLeaves(0, 5)},
      {"m228_short", 228, 0, none, 7, {}, 0, Ends::Closes, -1,
       wallLeaves(0, 5)},
      {"m228_refuse", 228, 1, [](MessageGame&, Ctx&) { G().gold = 7; }, 8,
       {{0, 'R', '6'}, {2, '0', ' '}, {4, 'R', '1'}, {6, '0', ' '}}, 0, Ends::Closes, -1,
       wallLeaves(7, 5)},
      // ---- 230 to 246: the puzzle room's teachers
      {"m230", 230, kFirstRequest, none, 2, {}, 4, Ends::Asks4, -1, none},
      {"m231_puzzles", 231, 0, none, 7, {{3, 'R', '9'}, {5, '0', ' '}}, 0, Ends::Closes, -1, none},
      {"m231_beanies", 231, 1, none, 6, {{2, 'R', '1'}, {4, '0', ' '}}, 0, Ends::Closes, -1, none},
      {"m231_spikesWithZared", 231, 2, [](MessageGame&, Ctx&) { withZared(); }, 7, {{3, 'S', '0'}, {5, '0', ' '}}, 0,
       Ends::Closes, -1, [](MessageGame&, Ctx&) { EXPECT_EQ(G().msg[4], text("scr_text_231_12")); }},
      {"m231_spikesWithoutZared", 231, 2, [](MessageGame&, Ctx&) { withoutZared(); }, 7,
       {{3, 'R', '1'}, {5, '0', ' '}}, 0, Ends::Closes, -1,
       [](MessageGame&, Ctx&) { EXPECT_EQ(G().msg[4], text("scr_text_231_14")); }},
      {"m231_bye", 231, 3, none, 1, {}, 0, Ends::Closes, -1, none},
      {"m235", 235, kFirstRequest, none, 2, {}, 4, Ends::Asks4, -1, none},
      {"m236_tiles", 236, 0, none, 5, {{1, 'R', '9'}, {3, '0', ' '}}, 0, Ends::Closes, -1, none},
      {"m236_beanie", 236, 1, none, 6, {{2, 'R', '1'}, {4, '0', ' '}}, 0, Ends::Closes, -1, none},
      {"m236_teacher", 236, 2, none, 5, {{2, 'R', 'A'}}, 0, Ends::Closes, -1, none},
      {"m236_bye", 236, 3, none, 1, {}, 0, Ends::Closes, -1, none},
      {"m240", 240, kFirstRequest, none, 2, {}, 4, Ends::Asks4, -1, none},
      {"m241_blocksWithZared", 241, 0, [](MessageGame&, Ctx&) { withZared(); }, 7,
       {{1, 'S', '2'}, {3, '0', ' '}, {5, 'S', '4'}}, 0, Ends::Closes, -1, none},
      // Without Zared the first two pages close the box before her lines.
      {"m241_blocksWithoutZared", 241, 0, [](MessageGame&, Ctx&) { withoutZared(); }, 7,
       {{3, '0', ' '}, {5, 'S', '4'}}, 0, Ends::Closes, -1,
       [](MessageGame&, Ctx&) { EXPECT_EQ(G().msg[1], text("scr_text_241_5")); }},
      {"m241_blocksAtTheCastle", 241, 0,
       [](MessageGame&, Ctx&) {
         withZared();
         // The limit lies at 150: from there on the castle's text is used even with Zared in the
         // party. m241_buttonsWithZared takes 149, the last value below it.
         G().plot = 150;
       },
       7, {{3, '0', ' '}, {5, 'S', '4'}}, 0, Ends::Closes, -1,
       [](MessageGame&, Ctx&) { EXPECT_EQ(G().msg[0], text("scr_text_241_6")); }},
      {"m241_buttonsWithZared", 241, 1,
       [](MessageGame&, Ctx&) {
         withZared();
         G().plot = 149;
       },
       7, {{3, 'S', '2'}, {5, '0', ' '}}, 0, Ends::Closes, -1, none},
      {"m241_buttonsWithoutZared", 241, 1, [](MessageGame&, Ctx&) { withoutZared(); }, 7,
       {{3, 'S', '2'}, {5, '0', ' '}}, 0, Ends::Closes, -1,
       [](MessageGame&, Ctx&) { EXPECT_EQ(G().msg[0], text("scr_text_241_13")); }},
      {"m241_buttonsAtTheCastle", 241, 1,
       [](MessageGame&, Ctx&) {
         withoutZared();
         // Well above the limit and without Zared, to show that the castle's text also comes
         // before the one for her absence.
         G().plot = 200;
       },
       7, {{3, 'S', '2'}, {5, '0', ' '}}, 0, Ends::Closes, -1,
       [](MessageGame&, Ctx&) {
         EXPECT_EQ(G().msg[0], text("scr_text_241_15"));
         EXPECT_NE(G().msg[1].find(scr_get_input_name(buttons::kConfirm)), std::string::npos) << G().msg[1];
         EXPECT_EQ(G().msg[1].find("~1"), std::string::npos);
       }},
      {"m241_adviceWithZared", 241, 2, [](MessageGame&, Ctx&) { withZared(); }, 5, {{1, 'S', '0'}, {3, '0', ' '}}, 0,
       Ends::Closes, -1, none},
      {"m241_adviceWithoutZared", 241, 2, [](MessageGame&, Ctx&) { withoutZared(); }, 5, {{3, '0', ' '}}, 0,
       Ends::Closes, -1, none},
      {"m241_adviceAtTheCastle", 241, 2,
       [](MessageGame&, Ctx&) {
         withZared();
         G().plot = 150;
       },
       5, {{3, '0', ' '}}, 0, Ends::Closes, -1,
       [](MessageGame&, Ctx&) { EXPECT_EQ(G().msg[0], text("scr_text_241_22")); }},
      {"m241_bye", 241, 3, none, 1, {}, 0, Ends::Closes, -1, none},
      {"m245", 245, kFirstRequest, none, 2, {}, 4, Ends::Asks4, -1, none},
      {"m246_hole", 246, 0, none, 8, {{4, 'R', '0'}, {6, '0', ' '}}, 0, Ends::Closes, -1, none},
      {"m246_beanies", 246, 1, none, 9, {{2, 'R', '0'}, {7, '0', ' '}}, 0, Ends::Closes, -1, none},
      {"m246_wisdom", 246, 2, none, 4, {}, 0, Ends::Closes, -1, none},
      {"m246_bye", 246, 3, none, 1, {}, 0, Ends::Closes, -1, none},
      // ---- 250, 251: the barber's box
      {"m250", 250, kFirstRequest, none, 3, {}, 2, Ends::Asks2, -1,
       [](MessageGame&, Ctx&) { EXPECT_EQ(G().msg[0], text("scr_text_250_0")); }},
      {"m250_donated", 250, kFirstRequest, [](MessageGame&, Ctx&) { F(flags::kBarberDonation) = 1; }, 3, {}, 2,
       Ends::Asks2, -1, [](MessageGame&, Ctx&) { EXPECT_EQ(G().msg[0], text("scr_text_250_3")); }},
      {"m251_donate", 251, 0, [](MessageGame&, Ctx&) { G().gold = 1; }, 2, {}, 0, Ends::Closes, -1,
       [](MessageGame&, Ctx&) {
         EXPECT_EQ(G().gold, 0);
         EXPECT_EQ(F(flags::kBarberDonation), 1);
         EXPECT_EQ(G().msg[0], text("scr_text_251_0"));
       }},
      {"m251_noGold", 251, 0, none, 2, {}, 0, Ends::Closes, -1,
       [](MessageGame&, Ctx&) {
         // The case prepares no gold and relies on a new game starting with 0. Nothing may be
         // taken, and the donation flag must stay unset.
         EXPECT_EQ(G().gold, 0);
         EXPECT_EQ(F(flags::kBarberDonation), 0);
         EXPECT_EQ(G().msg[0], text("scr_text_251_2"));
       }},
      {"m251_dont", 251, 1, [](MessageGame&, Ctx&) { G().gold = 3; }, 1, {}, 0, Ends::Closes, -1,
       [](MessageGame&, Ctx&) {
         EXPECT_EQ(G().gold, 3);
         EXPECT_EQ(F(flags::kBarberDonation), 0);
       }},
      // ---- 255, 256: the pair by the tree
      {"m255", 255, kFirstRequest, none, 21,
       {{1, 'S', '6'}, {4, 'R', '1'}, {6, 'S', '7'}, {8, 'L', '3'}, {10, 'R', '6'}, {12, 'L', '2'}, {14, 'R', '8'},
        {16, 'L', '1'}, {18, 'R', '8'}},
       3, Ends::Asks3, -1, none},
      {"m256_comeBack", 256, 0, none, 15,
       {{0, 'R', '6'}, {3, 'L', '3'}, {6, 'R', '1'}, {9, 'S', '7'}, {11, 'L', '3'}, {13, 'S', '6'}}, 0, Ends::Closes,
       -1, [](MessageGame&, Ctx&) { EXPECT_EQ(F(flags::kForestPairTalk), 1); }},
      {"m256_beEvil", 256, 1, none, 9, {{0, '0', ' '}, {5, 'S', '2'}, {7, 'L', '3'}}, 0, Ends::Closes, -1,
       [](MessageGame&, Ctx&) { EXPECT_EQ(F(flags::kForestPairTalk), 1); }},
      {"m256_niceTree", 256, 2, none, 13,
       {{0, 'S', '2'}, {3, 'L', '3'}, {5, 'S', '2'}, {7, 'L', '3'}, {9, 'S', '2'}, {11, 'L', '3'}}, 0, Ends::Closes,
       -1, [](MessageGame&, Ctx&) { EXPECT_EQ(F(flags::kForestPairTalk), 1); }},
  };
  return cases;
}

using RowParam = std::tuple<RowCase, std::string>;

// Holds no game of its own: the language is part of the parameter, so the test body builds the
// game once it has read it.
class MessageRows : public ::testing::TestWithParam<RowParam> {};

TEST_P(MessageRows, WriteTheirEntriesAndEffects) {
  const RowCase& c = std::get<0>(GetParam());
  // A new game per case keeps flags and lists from leaking into the next one. It is a light-world
  // game even for rows that belong to dark rooms, so darkzone is 0 and typer starts at 5.
  MessageGame g(false, std::get<1>(GetParam()));
  Ctx ctx;
  // All four scenes are placed for every case, whichever message it runs, so a write always finds
  // its target. This one and the puzzle master keep the `con` they are placed with, which
  // m101_dont and m226_haggle expect to be 0.
  ctx.scenes["obj_classscene"] = g.place<obj_classscene>();
  ctx.scenes["obj_darkcastle_event"] = g.place<obj_darkcastle_event>();
  ctx.scenes["obj_tutorialbattleevent"] = g.place<obj_tutorialbattleevent>();
  ctx.scenes["obj_npc_puzzlemaster1"] = g.place<obj_npc_puzzlemaster1>();
  // These two start at nonzero steps, so that an answer which leaves the scene alone can be told
  // from one that resets `con` to 0. They are set before `setup`, which could still change them.
  MessageGame::setField(ctx.scenes["obj_darkcastle_event"], "con", 20);
  MessageGame::setField(ctx.scenes["obj_tutorialbattleevent"], "con", 40);
  // Two readables, each keeping a glint; the second asks.
  for (int i = 0; i < 2; ++i) {
    engine::Instance* readable = g.place<obj_readable_room1>(100 + 40 * i, 100);
    engine::Instance* glint = g.game().world().create<engine::Instance>(110 + 40 * i, 106);
    // place() returns a plain instance found by name, but `shine` belongs to the readable's own
    // type. The cast confirms that type, and the ASSERT ends the test before a null pointer is
    // used.
    auto* held = dynamic_cast<obj_readable_room1*>(readable);
    ASSERT_NE(held, nullptr);
    // The readable keeps its glint by id, and the same id is noted for the checks, which can then
    // ask the world whether the glint still exists.
    held->shine = glint->id;
    ctx.shines.push_back(glint->id);
    // Overwritten on each pass, so the readable at x = 140 remains as the asker and the one at 100
    // is a bystander.
    ctx.asker = readable;
  }
  // Set early so that a setup can already read the answer; runMessage sets it again before the row
  // runs.
  global().choice = c.choice;
  c.setup(g, ctx);
  // The asker is passed to every row, including those that do not use it. Rows without a case for
  // an asker's fields simply ignore it in the expectations.
  runMessage(c.number, c.choice, ctx.asker);
  // Filled by position: the order must match the fields of PageExpect, where several neighbors are
  // plain numbers that could be swapped without a compile error.
  expectPages({c.entries, c.faces, c.labels, c.ends, c.blank, c.untouched});
  c.check(g, ctx);
}

// Pairs every case with both languages, so a new entry in the table gives two tests without
// further work here.
INSTANTIATE_TEST_SUITE_P(Messages, MessageRows,
                         ::testing::Combine(::testing::ValuesIn(rowCases()), ::testing::Values("en", "ja")),
                         [](const ::testing::TestParamInfo<RowParam>& p) {
                           // Gives names such as m11_keep_en. The test library accepts letters,
                           // digits and underscores here and demands unique names, so case names
                           // in the table must keep to both rules.
                           return std::string(std::get<0>(p.param).name) + "_" + std::get<1>(p.param);
                         });

}  // namespace
}  // namespace korvanith::message_test
