// The item page: the options, the grid of twelve cells, using on one member
// or the whole party, tossing with Ziriru's remark on his gift, and the key
// items.
#include "dialogue/box/obj_dialoguer.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "frame/trophies/obj_event_manager.hpp"
#include "party/darkmenu/menu_sounds.hpp"
#include "tests/case_names.hpp"
#include "tests/game/party/darkmenu/dark_menu_fixture.hpp"

namespace korvanith::darkmenu_test {
namespace {

// Drives the item page of a running game by key taps and reads the outcome from the shared game
// state: the submenu, the cursor, the item lists and the heroes' health. Each test goes in through
// toOption and confirms the option itself. Using an item goes from the list to a chooser for one
// member or the whole party; tossing asks a question first. An action that opens a text closes the
// menu and holds the player until the text ends, so those tests tap on until interact is 0 again.
constexpr double kItemUsedUp = 9;  // the trophy of an item used up

// Into the item page, on the option `option` (0 use, 1 toss, 2 key items).
void toOption(MenuGame& g, int option) {
  // Stops on the option without confirming it, so a test can still look at the options row or
  // silence the sounds first.
  g.openMenu();
  g.tap(kZ);
  for (int i = 0; i < option; ++i) g.tap(kRight);
}

TEST(ItemPage, WithNoItemsUseAndTossDoNothingButTheKeyListOpensAndRefuses) {
  MenuGame g;
  g.make();
  global().keyitem = {};  // not even the phone
  toOption(g, 0);
  for (int option : {0, 1}) {
    SCOPED_TRACE(option);
    g.quiet();
    g.tap(kZ);
    EXPECT_EQ(global().submenu, submenus::kItemOptions);
    EXPECT_EQ(g.menu().deschaver, 0);
    EXPECT_EQ(g.voicesOf(menu_sounds::kSelect), 0);
    // Moves on to the next option, so after both rounds the cursor stands on the key items.
    g.tap(kRight);
  }
  g.tap(kZ);
  EXPECT_EQ(global().submenu, submenus::kKeyItemList);
  g.quiet();
  // An empty key item cell answers with the refusing sound, while use and toss above stay silent.
  g.tap(kZ);
  EXPECT_EQ(g.voicesOf(menu_sounds::kRefuse), 1);
}

TEST(ItemPage, UsingTheLastOfThreeMovesTheCursorBackAndTheOnlyOneLeavesTheList) {
  MenuGame g;
  g.make();
  GameState& s = global();
  s.hp[1] = 10;
  s.item = {1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  toOption(g, 0);
  g.tap(kZ);
  // The grid is two cells wide and numbered along the rows, so one step down from cell 0 is cell
  // 2.
  g.tap(kDown);  // cell 2
  ASSERT_EQ(s.submenucoord[2], 2);
  g.tap(kZ, 4);  // the candy: one member
  g.tap(kZ, 4);  // on Dava
  // The candy heals 40: 10 + 40 = 50.
  EXPECT_EQ(s.hp[1], 50);
  EXPECT_EQ(s.item[2], 0);
  // Two items are left, in cells 0 and 1, so the cursor steps back from the emptied cell 2.
  EXPECT_EQ(s.submenucoord[2], 1);
  EXPECT_EQ(s.submenu, submenus::kItemUseList);
  s.item = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  // The cursor still stands on cell 1, which the new list leaves empty.
  s.submenucoord[2] = 0;
  g.tap(kZ, 4);
  g.tap(kZ, 4);
  EXPECT_EQ(s.item[0], 0);
  // With nothing left to point at, the page falls back to the options.
  EXPECT_EQ(s.submenu, submenus::kItemOptions);
  EXPECT_EQ(g.menu().deschaver, 0);
}

TEST(ItemPage, AnItemWithoutATargetCannotBeChosen) {
  MenuGame g;
  g.make();
  global().item[0] = 3;
  toOption(g, 0);
  g.tap(kZ);
  g.quiet();
  g.tap(kZ, 4);
  EXPECT_EQ(global().submenu, submenus::kItemUseList);
  EXPECT_EQ(g.voicesOf(menu_sounds::kSelect), 0);
}

TEST(ItemPage, DownFromTheRightColumnFallsBackToTheNextRowsLeftCell) {
  MenuGame g;
  g.make();
  global().item = {1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0};
  toOption(g, 0);
  g.tap(kZ);
  g.tap(kRight);
  g.tap(kDown);
  ASSERT_EQ(global().submenucoord[2], 3);
  // Below cell 3 is cell 5, which is empty with five items, so the cursor goes to cell 4, the last
  // one filled.
  g.tap(kDown);
  EXPECT_EQ(global().submenucoord[2], 4);
  g.tap(kRight);  // cell 5 is empty
  EXPECT_EQ(global().submenucoord[2], 4);
  g.tap(kUp);
  EXPECT_EQ(global().submenucoord[2], 2);
}

TEST(ItemPage, UsingOnTheWholePartyHealsEveryoneAndReportsTheTrophy) {
  MenuGame g;
  g.make();
  obj_event_manager* trophies = g.trophies();
  g.giveTheFullParty();
  GameState& s = global();
  // Set after giveTheFullParty, which replaces the whole item list.
  s.item = {7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};  // heals the party by 80
  toOption(g, 0);
  g.tap(kZ);
  g.tap(kZ, 4);
  EXPECT_EQ(s.submenu, submenus::kItemWholeParty);
  EXPECT_EQ(s.charselect, kWholePartySelected);
  g.tap(kZ, 1);
  // Healing stops at each hero's maximum: 50, 60 and 30 plus 80 would be 130, 140 and 110, but the
  // limits are 90, 110 and 70.
  EXPECT_EQ(s.hp[1], 90);
  EXPECT_EQ(s.hp[2], 110);
  EXPECT_EQ(s.hp[3], 70);
  EXPECT_EQ(s.item[0], 0);
  EXPECT_EQ(s.charselect, -1);
  EXPECT_EQ(trophies->trophies_queue, std::vector<double>{kItemUsedUp});
}

// One row of the table: how often the gift was tossed before and what one more toss does. The
// count stops at 2, and without Ziriru it does not move.
struct GiftCase {
  const char* name;
  bool ziriru;
  double timesBefore;
  bool givenBack;
  double timesAfter;
};
void PrintTo(const GiftCase& c, std::ostream* os) { *os << c.name; }

class TossingTheGift : public ::testing::TestWithParam<GiftCase> {};

TEST_P(TossingTheGift, ZiriruRemarksAndTheFirstTimeGivesItBack) {
  const GiftCase& c = GetParam();
  MenuGame g;
  g.make();
  if (c.ziriru) g.giveTheFullParty();
  GameState& s = global();
  // The gift lies in cell 1 behind a candy, so the checks also show that only the chosen cell
  // changes.
  s.item = {1, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  s.flag[flags::kGiftTossed] = c.timesBefore;
  toOption(g, 1);
  g.tap(kZ);
  g.tap(kRight);
  g.tap(kZ, 4);
  ASSERT_EQ(s.submenu, submenus::kTossQuestion);
  g.tap(kZ, 1);
  EXPECT_EQ(s.item[0], 1);
  EXPECT_EQ(s.item[1], c.givenBack ? 4 : 0);
  EXPECT_EQ(s.flag[flags::kGiftTossed], c.timesAfter);
  EXPECT_EQ(g.game().world().exists<obj_dialoguer>(), c.ziriru);
  EXPECT_EQ(s.interact, c.ziriru ? 1 : kMenuOpen);
  // Without Ziriru no text opens and the menu stays open, so there is nothing to wait for.
  if (!c.ziriru) return;
  EXPECT_EQ(s.menuno, menuno::kClosed);
  // The limit on the taps makes a text that never ends fail the check below instead of hanging the
  // test.
  for (int i = 0; i < 300 && s.interact != 0; ++i) g.tap(kZ, 1);
  EXPECT_EQ(s.interact, 0);  // the box frees the player
}

INSTANTIATE_TEST_SUITE_P(Gift, TossingTheGift,
                         ::testing::Values(GiftCase{"FirstTime", true, 0, true, 1},
                                           GiftCase{"SecondTime", true, 1, false, 2},
                                           GiftCase{"AfterThat", true, 2, false, 2},
                                           GiftCase{"WithoutZiriru", false, 0, false, 0}),
                         test_names::byName);

TEST(ItemPage, AKeyItemUsedClosesTheMenuAndLeavesNoBoxChosen) {
  MenuGame g;
  g.make();
  global().keyitem = {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};  // the shell opens a text
  toOption(g, 2);
  g.tap(kZ);
  g.tap(kZ, 1);
  EXPECT_EQ(global().menuno, menuno::kClosed);
  EXPECT_EQ(global().interact, kMenuActionWaits);
  EXPECT_EQ(global().charselect, -1);
  for (int i = 0; i < 200 && global().interact != 0; ++i) g.tap(kZ, 1);
  g.step(5);
  g.openMenu();
  // The choice must still be empty in a freshly opened menu, not only right after the item was
  // used.
  EXPECT_EQ(global().charselect, -1);
}

TEST(ItemPage, TheTargetCursorOpensOnTheMemberChosenLast) {
  MenuGame g;
  g.make();
  g.giveTheFullParty();
  GameState& s = global();
  // Two candies, because using the only one would leave the list and the chooser could not be
  // opened again.
  s.item = {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  toOption(g, 0);
  g.tap(kZ);
  g.tap(kZ, 4);
  g.tap(kRight);
  g.tap(kRight);
  g.tap(kZ, 4);  // on Ziriru
  EXPECT_EQ(s.hp[3], 70);
  g.tap(kZ, 4);
  // Slots count from 0 and heroes from 1, so slot 2 is Ziriru, hero 3.
  EXPECT_EQ(s.submenucoord[5], 2);
  EXPECT_EQ(s.charselect, 2);
}

}  // namespace
}  // namespace korvanith::darkmenu_test
