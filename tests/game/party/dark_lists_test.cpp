// The dark lists through their scripts: adding to empty, holed and full
// lists, checking, removing the first copy, shifting, the caches each
// operation rebuilds, and ids the tables do not hold.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "party/party_services.hpp"
#include "tests/game/party/party_fixture.hpp"

namespace korvanith {
namespace {

using party_test::PartyGame;
using party_test::text;

using List = Reals<kInventoryCells>;

// The list is reached through a function because the cases are built before the test body makes
// its PartyGame, so global() must not be called until the test runs.
struct AddCase {
  const char* name;
  std::function<List&()> list;
  std::function<void(double, PartyCaller&)> add;
  double id;
};
// GoogleTest uses this to show a case by its name in a failure message; without it the message
// would hold the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const AddCase& c) { return out << c.name; }

class DarkListAdd : public ::testing::TestWithParam<AddCase> {};

TEST_P(DarkListAdd, TakesTheFirstEmptyCellAndAFullListTakesNothing) {
  PartyGame g;
  const AddCase& c = GetParam();
  List& list = c.list();
  // This empties what a new game carries and also clears cell 12, so the 999 found there below
  // must have been written by the add itself.
  list.fill(0);
  PartyCaller self;
  c.add(c.id, self);
  EXPECT_EQ(self.noroom, 0);
  EXPECT_EQ(list[0], c.id);
  EXPECT_EQ(list[12], 999);
  // Eleven more copies fill cells 1 to 11, since a repeated id takes a cell of its own. The
  // thirteenth add finds no empty cell, sets noroom and must not spill into the stop cell.
  for (int i = 1; i < 12; ++i) c.add(c.id, self);
  EXPECT_EQ(self.noroom, 0);
  c.add(c.id, self);
  EXPECT_EQ(self.noroom, 1);
  EXPECT_EQ(list[11], c.id);
  EXPECT_EQ(list[12], 999);
}

// The lambdas spell out List& because a deduced return type would give a copy of the list. Key
// item 13 is in its table although 8 is refused further down, so key item ids are not one unbroken
// range.
INSTANTIATE_TEST_SUITE_P(
    Lists, DarkListAdd,
    ::testing::Values(AddCase{"Items", []() -> List& { return global().item; }, scr_itemget, 5},
                      AddCase{"KeyItems", []() -> List& { return global().keyitem; }, scr_keyitemget, 13},
                      AddCase{"Weapons", []() -> List& { return global().weapon; }, scr_weaponget, 4},
                      AddCase{"Armours", []() -> List& { return global().armor; }, scr_armorget, 7}),
    [](const ::testing::TestParamInfo<AddCase>& p) { return std::string(p.param.name); });

TEST(DarkLists, AWeaponFillsTheFirstHole) {
  PartyGame g;
  // Cells 3 and 5 are both empty between weapons; the new one must go into 3 and leave 5 alone.
  global().weapon = {5, 2, 7, 0, 9, 0, 0, 0, 0, 0, 0, 0, 0};
  PartyCaller self;
  scr_weaponget(3, self);
  EXPECT_EQ(global().weapon[3], 3);
  EXPECT_EQ(global().weapon[5], 0);
  EXPECT_EQ(self.weapons.name[3], text("weapon_name_3"));
  EXPECT_EQ(self.weapons.char3[3], 1);
  EXPECT_EQ(self.weapons.icon[3], 3);
}

TEST(DarkLists, ChecksCountTheCellsAndZeroCountsTheEmptyOnes) {
  PartyGame g;
  PartyCaller self;
  // All thirteen cells become 0 here, yet the count is 12. The return value only says whether the
  // id was found; itemcount says how often.
  global().item.fill(0);
  EXPECT_EQ(scr_itemcheck(0, self), 1);
  EXPECT_EQ(self.itemcount, 12);
  global().item = {1, 5, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};  // the stop cell is never counted
  EXPECT_EQ(scr_itemcheck(1, self), 1);
  EXPECT_EQ(self.itemcount, 2);
  EXPECT_EQ(scr_itemcheck(2, self), 0);
  EXPECT_EQ(self.itemcount, 0);
  EXPECT_EQ(scr_keyitemcheck(1, self), 1);  // a new game carries key item 1
  EXPECT_EQ(scr_weaponcheck_inventory(1, self), 0);  // worn, not spare
}

TEST(DarkLists, RemovingTakesOnlyTheFirstCopyAndKeepsTheListPacked) {
  PartyGame g;
  global().item = {3, 4, 1, 5, 6, 1, 7, 0, 0, 0, 0, 0, 999};
  PartyCaller self;
  scr_itemremove(1, self);
  EXPECT_EQ(self.removed, 1);
  EXPECT_EQ(self.itemcount, 2);  // counted before the removal
  // Cell 2 goes and everything behind it moves up one, so the second copy lands in cell 4. The
  // stop cell ends as 0, not 999.
  EXPECT_EQ(global().item, (List{3, 4, 5, 6, 1, 7, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(partyState().itemnameb[4], text("item_name_1"));
  EXPECT_EQ(partyState().itemname[2], text("item_name_5"));
  const List before = global().item;
  scr_itemremove(2, self);  // not held
  EXPECT_EQ(self.removed, 0);
  EXPECT_EQ(global().item, before);
}

TEST(DarkLists, RemovingAKeyItemRebuildsTheCallersCache) {
  PartyGame g;
  PartyCaller self;
  // Key item 2 goes into cell 1, behind the key item 1 of a new game, and removing 1 then moves it
  // to cell 0. These names are kept in the caller, while the item names are in partyState().
  scr_keyitemget(2, self);
  EXPECT_EQ(self.keyitemname[1], text("keyitem_name_2"));
  scr_keyitemremove(1, self);
  EXPECT_EQ(global().keyitem[0], 2);
  EXPECT_EQ(self.keyitemname[0], text("keyitem_name_2"));
  EXPECT_EQ(self.keyitemname[1], " ");
  EXPECT_EQ(self.keyitemdesc[1], "---");
  EXPECT_EQ(self.keyitemusable[0], 1);
}

TEST(DarkLists, ShiftingTheFirstCellOfAFullListMovesEveryCellUp) {
  PartyGame g;
  // The twelve ids all differ, so after the shift each cell shows which one it was filled from.
  for (std::size_t i = 0; i < 12; ++i) global().item[i] = static_cast<double>(i + 1 > 15 ? 1 : i + 1);
  global().item[12] = 999;
  scr_itemshift(0, 0);
  for (std::size_t i = 0; i < 11; ++i) EXPECT_EQ(global().item[i], static_cast<double>(i + 2)) << i;
  // A 0 enters at the end; 999 here would mean that the stop value had moved up with the items.
  EXPECT_EQ(global().item[11], 0);
  EXPECT_EQ(global().item[12], 0);
  EXPECT_EQ(partyState().itemvalue[0], 400);  // item 2's price
}

TEST(DarkLists, IdsOutsideTheTablesAndBadCellsAreRefusedWithOneLine) {
  PartyGame g;
  const GameState before = global();
  PartyCaller self;
  // An add sets noroom to 0 or 1, so 7 shows up a write of either.
  self.noroom = 7;  // left as it was
  scr_itemget(16, self);
  scr_itemget(0, self);
  scr_keyitemget(8, self);
  scr_weaponget(11, self);
  scr_armorget(-1, self);
  scr_itemremove(99, self);
  // Cell 12 is the stop cell and -1 lies before the list. Both refusals begin with the same words,
  // hence the count of 2 below.
  scr_itemshift(12, 0);
  scr_itemshift(-1, 0);
  scr_keyitemshift(2.5, 0, self);
  EXPECT_EQ(self.noroom, 7);
  EXPECT_EQ(global().item, before.item);
  EXPECT_EQ(global().keyitem, before.keyitem);
  EXPECT_EQ(global().weapon, before.weapon);
  EXPECT_EQ(global().armor, before.armor);
  EXPECT_EQ(g.logLines("scr_itemget: 16 is not in its table"), 1);
  EXPECT_EQ(g.logLines("scr_itemget: 0 is not in its table"), 1);
  EXPECT_EQ(g.logLines("scr_keyitemget: 8"), 1);
  EXPECT_EQ(g.logLines("scr_weaponget: 11"), 1);
  EXPECT_EQ(g.logLines("scr_armorget: -1"), 1);
  EXPECT_EQ(g.logLines("scr_itemremove: 99"), 1);
  EXPECT_EQ(g.logLines("scr_itemshift: cell"), 2);
  EXPECT_EQ(g.logLines("scr_keyitemshift: cell 2.5"), 1);
}

TEST(DarkLists, TheBattlesWorkingCopyShiftsAloneAndNamesItsCells) {
  PartyGame g;
  BattleItemCopies copies;
  // The first index is the cell and the second the party slot. Each slot starts with 1, 2, 3, so a
  // shift that touched a neighbour would show in slot 0 or 2.
  for (std::size_t slot = 0; slot < 3; ++slot)
    for (std::size_t cell = 0; cell < 3; ++cell) copies.tempitem[cell][slot] = static_cast<double>(cell + 1);
  const List items = global().item;
  scr_itemshift_temp(0, 1, copies);
  EXPECT_EQ(copies.tempitem[0][1], 2);
  EXPECT_EQ(copies.tempitem[1][1], 3);
  EXPECT_EQ(copies.tempitem[2][1], 0);
  EXPECT_EQ(copies.tempitem[0][0], 1);
  EXPECT_EQ(copies.tempitem[0][2], 1);
  EXPECT_EQ(global().item, items);
  // Slot 1 now holds 2, 3, 0: its first cell takes the texts of item 2 and its third those of an
  // empty cell.
  scr_iteminfo_temp(1, copies);
  EXPECT_EQ(copies.tempitemnameb[0][1], text("item_name_2"));
  EXPECT_EQ(copies.tempitemdescb[0][1], text("item_descb_2"));
  EXPECT_EQ(copies.tempitemdescb[2][1], "---");
  scr_itemshift_temp(0, 3, copies);  // no such slot
  EXPECT_EQ(g.logLines("scr_itemshift_temp: party slot 3"), 1);
}

}  // namespace
}  // namespace korvanith
