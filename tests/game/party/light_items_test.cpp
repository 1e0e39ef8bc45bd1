// The light items and the phone through their scripts: adding to a full
// list, removing one copy, light weapons, recovering, descriptions, staged
// remarks, the contacts' names and the calls home by place and story.
#include <gtest/gtest.h>

#include <string>

#include "dialogue/box/obj_dialoguer.hpp"
#include "frame/state/flags.hpp"
#include "party/party_services.hpp"
#include "tests/game/party/party_fixture.hpp"

namespace korvanith {
namespace {

using party_test::PartyGame;
using party_test::text;
using Light = Reals<kLightCells>;

TEST(LightItems, AFullListTakesNothing) {
  PartyGame g("room_davaroom", false);
  // Eight cells can hold items. The ninth is no place for one: when no free cell is found, the
  // call leaves 999 there.
  global().litem = {1, 2, 3, 4, 5, 6, 7, 8, 0};
  PartyCaller self;
  scr_litemget(11, self);
  EXPECT_EQ(self.noroom, 1);
  EXPECT_EQ(global().litem, (Light{1, 2, 3, 4, 5, 6, 7, 8, 999}));
  // Freeing the last usable cell checks the upper edge of the search, and that noroom is set back
  // to 0 on success.
  global().litem[7] = 0;
  scr_litemget(11, self);
  EXPECT_EQ(self.noroom, 0);
  EXPECT_EQ(global().litem[7], 11);
  EXPECT_EQ(global().litemname[7], text("litem_name_11"));
}

TEST(LightItems, RemovingTakesOnlyTheFirstCopy) {
  PartyGame g("room_davaroom", false);
  // Two copies of 11, in cells 2 and 5. Removing the first moves the rest one cell up, so the
  // second copy ends in cell 4 and its name has to move with it; an emptied cell is named with a
  // single space.
  global().litem = {1, 2, 11, 3, 4, 11, 0, 0, 0};
  scr_litemremove(11);
  EXPECT_EQ(global().litem, (Light{1, 2, 3, 4, 11, 0, 0, 0, 0}));
  EXPECT_EQ(global().litemname[4], text("litem_name_11"));
  EXPECT_EQ(global().litemname[5], " ");
  scr_litemremove(8);  // not held
  EXPECT_EQ(global().litem, (Light{1, 2, 3, 4, 11, 0, 0, 0, 0}));
}

TEST(LightItems, WearingAPencilGivesBackTheWeaponWorn) {
  PartyGame g("room_davaroom", false);
  GameState& s = global();
  s.litem = {3, 2, 0, 0, 0, 0, 0, 0, 0};
  // The weapon and strength differ from the pencil's, so both the swap and the new strength can be
  // seen.
  s.lweapon = 6;
  s.lwstrength = 4;
  PartyCaller self;
  // The arguments are the cell and then the item in it. The worn weapon 6 goes into that same cell
  // 1, so the swap needs no free cell.
  scr_litemuseb(1, 2, self);
  EXPECT_EQ(s.litem[1], 6);
  EXPECT_EQ(s.lweapon, 2);
  EXPECT_EQ(s.lwstrength, 1);
  EXPECT_EQ(s.litemname[1], text("litem_name_6"));
  EXPECT_EQ(s.msg[0], text("litem_use_2_0"));
  EXPECT_EQ(g.count<obj_dialoguer>(), 1);
}

TEST(LightItems, TheMintRecoversOneAndIsUsedUpEvenAtFullHp) {
  struct Case {
    double lhp, after;
    const char* line;
  };
  // The line follows the HP after the mint: 19 becomes 20 and already reads as full, although a
  // point was regained. Only 18, which ends at 19, names the amount.
  for (const Case c : {Case{18, 19, "regained"}, Case{19, 20, "full"}, Case{20, 20, "full"}}) {
    SCOPED_TRACE(c.lhp);
    PartyGame g("room_davaroom", false);
    GameState& s = global();
    s.litem = {3, 5, 0, 0, 0, 0, 0, 0, 0};
    s.lhp = c.lhp;
    PartyCaller self;
    scr_litemuseb(0, 3, self);
    EXPECT_EQ(s.lhp, c.after);
    // The item behind the mint has moved up into its cell, which shows the mint was removed, also
    // at full HP.
    EXPECT_EQ(s.litem[0], 5);
    const std::string tail = std::string(c.line) == "regained"
                                 ? scr_zq_get_subst_string(text("scr_lrecoitem_regained"), {"1"})
                                 : text("scr_lrecoitem_full");
    // The message is one page joined from three texts: the item's own line, a lead-in and the
    // result.
    EXPECT_EQ(s.msg[0], text("litem_use_3_0") + text("scr_lrecoitem_leadin") + tail);
    EXPECT_EQ(g.count<obj_dialoguer>(), 1);
  }
}

TEST(LightItems, CocoaIsUsedUpAndTheEggsRemarksShorten) {
  PartyGame g("room_davaroom", false);
  GameState& s = global();
  s.litem = {1, 11, 0, 0, 0, 0, 0, 0, 0};
  PartyCaller self;
  scr_litemuseb(0, 1, self);
  // The cocoa is gone and the egg has moved into cell 0, so the uses below all name that cell.
  EXPECT_EQ(s.litem[0], 11);
  const char* first[] = {"litem_use_11_0_0", "litem_use_11_1_0", "litem_use_11_2_0", "litem_use_11_2_0"};
  const double flag[] = {1, 2, 2, 2};
  // Flag 281 keeps the light egg's stage and stops at 2, so the third and fourth uses show the
  // same text. The egg itself is not used up.
  for (int use = 0; use < 4; ++use) {
    SCOPED_TRACE(use);
    scr_litemuseb(0, 11, self);
    EXPECT_EQ(s.msg[0], text(first[use]));
    EXPECT_EQ(s.flag[281], flag[use]);
  }
  EXPECT_EQ(s.msg[2], text("litem_use_11_0_2"));  // the first use's third page stays behind the later ones
  EXPECT_EQ(s.litem[0], 11);
}

TEST(LightItems, ThePouchReadsOtherwiseWhileTheCandyIsCarried) {
  PartyGame g("room_davaroom", false);
  scr_litemdesc(5);
  EXPECT_EQ(global().msg[0], text("litem_desc_5_0"));
  PartyCaller self;
  // Puts the candy among the dark-world items; the pouch's text depends on that other list, not on
  // the light items.
  scr_itemget(1, self);
  scr_litemdesc(5);
  EXPECT_EQ(global().msg[0], text("litem_descalt_5_0"));
  EXPECT_EQ(global().msg[1], text("litem_descalt_5_1"));
  scr_litemdesc(4);
  EXPECT_EQ(global().msg[1], text("litem_desc_4_1"));
  // Item 0 means an empty cell and has a text of its own, while the unknown number 9 falls to the
  // default text.
  scr_litemdesc(0);
  EXPECT_EQ(global().msg[0], text("scr_litemdesc_nothing"));
  scr_litemdesc(9);
  EXPECT_EQ(global().msg[0], text("scr_litemdesc_default"));
}

TEST(LightItems, NothingToUseOpensNoBoxAndBadInputChangesNothing) {
  PartyGame g("room_davaroom", false);
  GameState& s = global();
  s.litem = {2, 0, 0, 0, 0, 0, 0, 0, 0};
  PartyCaller self;
  // Using an empty cell still sets the message, but opens no box, as the count further down
  // confirms.
  scr_litemuseb(0, 0, self);
  EXPECT_EQ(s.msg[0], text("scr_litemuseb_nothing"));
  scr_litemuseb(9, 2, self);  // no such cell
  scr_litemuseb(0, 9, self);  // no such light item
  scr_litemget(9, self);
  // Cell -1 is refused before anything is worn, so weapon 2 stays and one line is logged.
  scr_lweaponeq(-1, 6);
  scr_litemshift(8, 0);
  EXPECT_EQ(g.count<obj_dialoguer>(), 0);
  EXPECT_EQ(s.litem, (Light{2, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(s.lweapon, 2);
  EXPECT_EQ(g.logLines("scr_litemuseb: cell 9"), 1);
  EXPECT_EQ(g.logLines("scr_litemuseb: light item 9"), 1);
  EXPECT_EQ(g.logLines("scr_lweaponeq: cell -1"), 1);
}

TEST(Phone, TheSecondContactIsRenamedByTheStory) {
  PartyGame g("room_davaroom", false);
  PartyCaller self;
  // A new game already holds contact 201 in cell 0, so this one lands in cell 1.
  scr_phoneadd(202, self);
  EXPECT_EQ(self.noroom, 0);
  EXPECT_EQ(global().phone[1], 202);
  EXPECT_EQ(global().phonename[1], text("scr_phonename_202"));
  global().flag[flags::kSecondContactName] = 2;
  // The names are built again from the contact numbers and the story flag, so contact 202 changes
  // its name without being added anew.
  scr_phonename();
  EXPECT_EQ(global().phonename[0], text("gamestart_phonename_201"));
  EXPECT_EQ(global().phonename[1], text("scr_phonename_202_other"));
  EXPECT_EQ(global().phonename[2], " ");
  // An unknown contact is not stored, and its cell stays 0.
  scr_phoneadd(203, self);
  EXPECT_EQ(global().phone[2], 0);
  // A contact may be held more than once: with two cells taken, six more adds fill the list, and
  // the next one finds no room.
  for (int i = 0; i < 6; ++i) scr_phoneadd(201, self);
  scr_phoneadd(202, self);
  EXPECT_EQ(self.noroom, 1);
}

// A call home from one room at one point of the story: the number of late calls before and after,
// the pages expected, and whether the call counts as one from home.
struct CallCase {
  const char* name;
  const char* room;
  double plot, calls;
  const char* page0;
  const char* page2;  // "": the page a new game left
  double callsAfter, homeFlag;
};
std::ostream& operator<<(std::ostream& out, const CallCase& c) { return out << c.name; }
class CallHome : public ::testing::TestWithParam<CallCase> {};

TEST_P(CallHome, AnswersByThePlaceAndTheStory) {
  const CallCase& c = GetParam();
  PartyGame g(c.room, false);
  GameState& s = global();
  s.plot = c.plot;
  s.flag[flags::kLateHomeCalls] = c.calls;
  PartyCaller self;
  // Contacts go through the same script as light items, told apart by number: 201 is the call
  // home.
  scr_litemuseb(0, 201, self);
  EXPECT_EQ(s.msg[0], text(c.page0));
  // An empty page2 begins with the terminating zero, so the test is false and the page must still
  // be the single space of a new game.
  EXPECT_EQ(s.msg[2], *c.page2 ? text(c.page2) : std::string(" "));
  EXPECT_EQ(s.flag[flags::kLateHomeCalls], c.callsAfter);
  EXPECT_EQ(s.flag[flags::kPhoneHomeCalled], c.homeFlag);
  EXPECT_EQ(s.typer, 5);
  EXPECT_EQ(g.count<obj_dialoguer>(), 1);
}

// The story turns late at 250: 249 still rings as before, while 250 uses the late texts. Elsewhere
// the count before the call picks the text, 1 the second and 4 the later one, and then rises by
// one. Dava's room and the bathroom answer as home even at 250, and the house has its own late
// text; none of these three raises the count.
INSTANTIATE_TEST_SUITE_P(
    Phone, CallHome,
    ::testing::Values(
        CallCase{"FromDavasRoom", "room_davaroom", 0, 0, "scr_litemuseb_201_ring_0", "scr_litemuseb_201_home_0", 0, 1},
        CallCase{"FromTheBathroomLate", "room_dorbathroom", 250, 0, "scr_litemuseb_201_ring_0",
                 "scr_litemuseb_201_home_0", 0, 1},
        CallCase{"FromTheHouseLate", "room_dorhouse", 250, 1, "scr_litemuseb_201_dorhouse_0",
                 "scr_litemuseb_201_dorhouse_2", 1, 0},
        CallCase{"ElsewhereEarly", "room_town_north", 249, 0, "scr_litemuseb_201_ring_0", "", 0, 0},
        CallCase{"ElsewhereLateSecond", "room_town_north", 250, 1, "scr_litemuseb_201_second_0",
                 "scr_litemuseb_201_second_1", 2, 0},
        CallCase{"ElsewhereLateLater", "room_town_north", 251, 4, "scr_litemuseb_201_later_0",
                 "scr_litemuseb_201_later_1", 5, 0}),
    [](const ::testing::TestParamInfo<CallCase>& p) { return std::string(p.param.name); });

TEST(Phone, EarlyCallsElsewhereShowTheTwoDefaultPages) {
  PartyGame g("room_town_north", false);
  PartyCaller self;
  scr_litemuseb(0, 201, self);
  // The table above checks pages 0 and 2 only; this covers the page between them for an early call
  // away from home.
  EXPECT_EQ(global().msg[1], text("scr_litemuseb_201_ring_1"));
}

TEST(Phone, TheSecondContactsCallKeepsItsMessageNumber) {
  PartyGame g("room_town_north", false);
  PartyCaller self;
  scr_litemuseb(0, 202, self);
  // The message number is pinned at 375, with the same typer 5 that the calls to 201 use.
  EXPECT_EQ(global().msc, 375);
  EXPECT_EQ(global().typer, 5);
  EXPECT_EQ(global().fc, 0);
  EXPECT_EQ(g.count<obj_dialoguer>(), 1);
}

}  // namespace
}  // namespace korvanith
