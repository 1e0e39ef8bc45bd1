// The equipment page: the totals and the preview of an entry in place of a
// worn piece, the exchange, who may take what, and the list's cursor.
#include <string>
#include <vector>

#include "frame/state/game_state.hpp"
#include "frame/trophies/obj_event_manager.hpp"
#include "party/darkmenu/equip_rules.hpp"
#include "party/darkmenu/menu_sounds.hpp"
#include "party/heal/heal.hpp"
#include "party/inventory/caches.hpp"
#include "party/tables/records.hpp"
#include "tests/case_names.hpp"
#include "tests/game/party/darkmenu/dark_menu_fixture.hpp"

namespace korvanith::darkmenu_test {
namespace {

// Worn pieces, with the bonus arrays brought up to date.
void wear(double hero, double weapon, double armor1, double armor2) {
  GameState& s = global();
  // Hero numbers are doubles in the game state, so they are cast before they can index an array.
  const auto h = static_cast<std::size_t>(hero);
  s.charweapon[h] = weapon;
  s.chararmor1[h] = armor1;
  s.chararmor2[h] = armor2;
  PartyCaller caller;
  // These two calls work from the worn pieces, so they come after the three writes; otherwise the
  // previews would start from the bonuses of the old pieces.
  scr_weaponinfo_mine(caller);
  scr_armorinfo_mine(caller);
}

// One row of the table: what is worn, what is previewed, and what must be shown. For an entry the
// hero may not take, the shown totals are the present ones and the three changes are 0.
struct PreviewCase {
  const char* name;
  double hero, weapon, armor1, armor2;  // what the hero wears
  double place, entry;                  // the entry previewed in that place
  bool allowed;
  double at, df, mag;  // the totals shown
  double dat, ddf, dmag;
  AbilityChange ability;
};
// GoogleTest finds this overload by the argument's type and prints the case's name in a failure
// instead of its raw bytes.
void PrintTo(const PreviewCase& c, std::ostream* os) { *os << c.name; }

class EquipPreviewCases : public ::testing::TestWithParam<PreviewCase> {};

// The shown totals are those after the swap, and the change is measured against the worn piece.
// Dava wearing weapon 4 has 22, 8 and 8; with weapon 1 in its place he has his own 10, 2 and 0, so
// the changes are -12, -6 and -8.
TEST_P(EquipPreviewCases, ShowsEachTotalWithTheChangeOfThePieceItReplaces) {
  const PreviewCase& c = GetParam();
  MenuGame g;
  g.make();
  wear(c.hero, c.weapon, c.armor1, c.armor2);
  const bool weapon = c.place == kWeaponPlace;
  // Weapons and armours are numbered separately, so the place decides which table an entry's
  // number is looked up in.
  const GearRecord entry = weapon ? scr_weaponinfo(c.entry) : scr_armorinfo(c.entry);
  const double worn = wornAt(c.hero, c.place);
  // The ability of the worn piece is what the new one is compared with, so it has to be read after
  // wear has put the piece on.
  const GearRecord current = weapon ? scr_weaponinfo(worn) : scr_armorinfo(worn);
  const EquipPreview p = previewEntry(c.hero, c.place, entry, current.ability);
  EXPECT_EQ(p.allowed, c.allowed);
  EXPECT_DOUBLE_EQ(p.shown.at, c.at);
  EXPECT_DOUBLE_EQ(p.shown.df, c.df);
  EXPECT_DOUBLE_EQ(p.shown.mag, c.mag);
  EXPECT_DOUBLE_EQ(p.change.at, c.dat);
  EXPECT_DOUBLE_EQ(p.change.df, c.ddf);
  EXPECT_DOUBLE_EQ(p.change.mag, c.dmag);
  // A refused entry's ability is not compared, so the value in such a row of the table has no
  // effect.
  if (c.allowed) {
    EXPECT_EQ(p.ability, c.ability);
  }
}

// The new game's heroes: Dava AT 10 DF 2 MAG 0, Zared 14 2 1, Ziriru 8 2 7.
INSTANTIATE_TEST_SUITE_P(
    Pieces, EquipPreviewCases,
    ::testing::Values(
        PreviewCase{"AWeaponWithAnAbility", 1, 1, 0, 0, 0, 5, true, 12, 2, 0, 2, 0, 0, AbilityChange::Differs},
        PreviewCase{"AttackAndMagicTogether", 2, 2, 0, 0, 0, 7, true, 19, 2, 5, 5, 0, 4, AbilityChange::Differs},
        PreviewCase{"TheWornPieceComesOffFirst", 1, 4, 0, 0, 0, 1, true, 10, 2, 0, -12, -6, -8, AbilityChange::Same},
        PreviewCase{"LosingAnAbility", 1, 5, 0, 0, 0, 1, true, 10, 2, 0, -2, 0, 0, AbilityChange::Lost},
        PreviewCase{"AWeaponTheHeroMayNotTake", 2, 2, 0, 0, 0, 5, false, 14, 2, 1, 0, 0, 0, AbilityChange::Same},
        PreviewCase{"TakingAnArmourOff", 3, 3, 4, 0, 1, 0, true, 8, 2, 7, 0, -2, 0, AbilityChange::Lost},
        PreviewCase{"ZaredKeepsHerArmourOn", 2, 2, 1, 0, 1, 0, false, 14, 3, 1, 0, 0, 0, AbilityChange::Same},
        PreviewCase{"TheSecondArmourPlace", 1, 1, 1, 0, 2, 3, true, 10, 4, 0, 0, 1, 0, AbilityChange::Differs},
        PreviewCase{"TheSameAbility", 3, 3, 3, 0, 1, 3, true, 8, 3, 7, 0, 0, 0, AbilityChange::Same}),
    test_names::byName);

TEST(EquipRules, TheExchangeSwapsTheListEntryAndTheWornPiece) {
  MenuGame g;
  g.make();
  GameState& s = global();
  s.weapon = {5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  s.armor = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  s.chararmor2[1] = 3;
  // The result is the number of the piece put on: 5 leaves the list, and the weapon 1 of a new
  // game takes its entry.
  EXPECT_EQ(exchangeWithList(1, kWeaponPlace, 0), 5);
  EXPECT_EQ(s.charweapon[1], 5);
  EXPECT_EQ(s.weapon[0], 1);
  EXPECT_EQ(exchangeWithList(1, kArmor2Place, 4), 0);  // taken off into a hole
  EXPECT_EQ(s.chararmor2[1], 0);
  EXPECT_EQ(s.armor[4], 3);
  // Each row breaks one limit: heroes run from 1 to 3, places from 0 to 2, and entries are whole
  // numbers up to 11, although the list array holds 13 values.
  for (const auto& bad : std::vector<std::array<double, 3>>{{0, 0, 0}, {4, 0, 0}, {1, 3, 0}, {1, 0, 12}, {1, 0, 0.5}}) {
    EXPECT_EQ(exchangeWithList(bad[0], bad[1], bad[2]), 0);
  }
  // Taking a piece off also returns 0, so only the log tells a refusal apart: five bad calls, five
  // lines, and none for the exchange into the hole above.
  EXPECT_EQ(g.logged("equipment: no exchange"), 5);
  EXPECT_EQ(s.charweapon[1], 5);
}

// Into the list of `place` for the hero in party slot `slot`.
void toList(MenuGame& g, int slot, int place) {
  // The taps are counted from the first hero and the first piece, so this needs a closed menu
  // whose cursors have not been moved. Place 0 is the weapon, 1 and 2 are the armours.
  g.openMenu();
  g.tap(kRight);
  g.tap(kZ);
  for (int i = 0; i < slot; ++i) g.tap(kRight);
  g.tap(kZ);
  for (int i = 0; i < place; ++i) g.tap(kDown);
  g.tap(kZ);
}

TEST(EquipmentPage, TakingAnEntryEquipsItRefreshesTheTotalsAndReportsTheTrophy) {
  MenuGame g;
  g.make();
  obj_event_manager* trophies = g.trophies();
  GameState& s = global();
  s.weapon = {5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  toList(g, 0, 0);
  ASSERT_EQ(s.submenu, submenus::kWeaponList);
  // Cuts off the sounds left from the way into the list, so the count below belongs to the next
  // tap alone.
  g.quiet();
  g.tap(kZ, 6);
  EXPECT_EQ(g.voicesOf(menu_sounds::kEquip), 1);
  EXPECT_EQ(s.charweapon[1], 5);
  EXPECT_EQ(s.weapon[0], 1);
  // Swapping the numbers is not enough; the stored bonus must follow. Dava's own attack of 10 and
  // the 2 of weapon 5 make the total of 12.
  EXPECT_EQ(s.itemat[1][0], 2);
  EXPECT_EQ(heroTotals(1).at, 12);
  EXPECT_EQ(s.submenu, submenus::kEquipPiece);
  EXPECT_EQ(trophies->trophies_queue, std::vector<double>{26});
}

TEST(EquipmentPage, AnEmptyArmourEntryTakesTheArmourOffExceptForZared) {
  MenuGame g;
  g.make();
  g.giveTheFullParty();  // Zared wears armour 2 in her first place
  GameState& s = global();
  // Set after giveTheFullParty, which fills this list; the entry under the cursor has to be empty
  // for the armour to come off.
  s.armor = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  s.chararmor1[1] = 1;
  toList(g, 0, 1);
  ASSERT_EQ(s.submenu, submenus::kArmor1List);
  g.tap(kZ, 6);
  EXPECT_EQ(s.chararmor1[1], 0);
  EXPECT_EQ(s.armor[0], 1);
  g.tap(kX);
  g.tap(kRight);  // Zared
  g.tap(kZ);
  // The piece cursor starts at the weapon again for the newly chosen hero, so one step down
  // reaches the first armour.
  g.tap(kDown);
  g.tap(kZ);
  // Dava's armour now lies in entry 0, so the cursor is put on an entry that is still empty.
  s.submenucoord[13] = 5;  // an empty entry
  g.quiet();
  g.tap(kZ, 1);
  EXPECT_EQ(g.voicesOf(menu_sounds::kRefuse), 1);
  EXPECT_EQ(s.chararmor1[2], 2);
  EXPECT_EQ(s.submenu, submenus::kArmor1List);
  // Her remark shows below her box even so.
  auto* remark = g.game().world().first<obj_menuwriter>();
  ASSERT_NE(remark, nullptr);
  // This is the party slot counted from 0, not the hero number: Zared is hero 2 in slot 1. The
  // text comes from record 0, the one for an empty entry.
  EXPECT_EQ(remark->who, 1);
  EXPECT_EQ(remark->msg, scr_armorinfo(0).message2);
}

TEST(EquipmentPage, AWeaponIsOnlyExchangedNeverTakenOff) {
  MenuGame g;
  g.make();
  // Every entry becomes 0, so the confirm lands on an empty one: for armour that takes the piece
  // off, for a weapon it is refused.
  global().weapon = {};
  toList(g, 0, 0);
  g.quiet();
  g.tap(kZ, 6);
  EXPECT_EQ(g.voicesOf(menu_sounds::kRefuse), 1);
  EXPECT_EQ(global().charweapon[1], 1);
}

TEST(EquipmentPage, AHeldDirectionRepeatsAndTheListScrollsUpToItsLastPage) {
  MenuGame g;
  g.make();
  toList(g, 0, 0);
  GameState& s = global();
  std::vector<double> cursor;
  g.hold(kDown);
  for (int i = 0; i < 30; ++i) {
    g.step();
    cursor.push_back(s.submenucoord[12]);
  }
  g.release(kDown);
  // At once, 7 frames later, then every second frame, up to the last entry.
  const std::vector<double> expected = {1, 1, 1, 1, 1, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,
                                        6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 11, 11, 11};
  // Entry 11 is reached on frame 26, and the four frames still held after it show that the cursor
  // stops there and does not wrap round to 0.
  EXPECT_EQ(cursor, expected);
  // The first entry in view is 6, so the last page runs from 6 to 11.
  EXPECT_EQ(g.menu().pagemax[0], 6);
}

TEST(EquipmentPage, BothArmourListsOpenOnTheSameEntry) {
  MenuGame g;
  g.make();
  GameState& s = global();
  // The only armour lies far down the list, so a cursor that merely started at 0 could not pass
  // the last check.
  s.armor = {0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0};
  toList(g, 0, 1);
  for (int i = 0; i < 7; ++i) g.tap(kDown);
  ASSERT_EQ(s.submenucoord[13], 7);
  g.tap(kZ, 6);  // Dava takes armour 1
  EXPECT_EQ(s.chararmor1[1], 1);
  g.tap(kDown);
  g.tap(kZ);
  EXPECT_EQ(s.submenu, submenus::kArmor2List);
  // No key was tapped in this second list; its 7 comes from the cursor of the first one.
  EXPECT_EQ(s.submenucoord[14], 7);
}

}  // namespace
}  // namespace korvanith::darkmenu_test
