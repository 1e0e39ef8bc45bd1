// The power page: the shown hero, its spells, and a field spell cast while
// the TP lasts.
#include "frame/state/game_state.hpp"
#include "party/darkmenu/menu_sounds.hpp"
#include "tests/game/party/darkmenu/dark_menu_fixture.hpp"

namespace korvanith::darkmenu_test {
namespace {

// Onto Ziriru's spell list (Lull, then Mend).
void toZiriruSpells(MenuGame& g) {
  // Expects the full party to be in place: with one hero there is nobody to the right to move to,
  // and the two steps right would not reach Ziriru.
  g.openMenu();
  g.tap(kLeft);  // power
  g.tap(kLeft);
  g.tap(kZ);
  g.tap(kRight);
  g.tap(kRight);
  g.tap(kZ);
}

TEST(PowerPage, WithoutTpTheHealSpellCannotBeCast) {
  MenuGame g;
  g.make();
  g.giveTheFullParty();
  global().tension = 0;
  toZiriruSpells(g);
  ASSERT_EQ(global().submenu, submenus::kSpellList);
  g.tap(kDown);
  EXPECT_EQ(global().submenucoord[21], 1);
  // The list has two spells, so row 1 is the last and the cursor neither moves on nor wraps to row
  // 0.
  g.tap(kDown);  // no spell in the next row
  EXPECT_EQ(global().submenucoord[21], 1);
  g.quiet();
  g.tap(kZ);
  EXPECT_EQ(global().submenu, submenus::kSpellList);
  EXPECT_EQ(g.voicesOf(menu_sounds::kSelect), 0);
}

TEST(PowerPage, TheHealSpellIsCastWhileTheTpLastsThenTheListComesBack) {
  MenuGame g;
  g.make();
  g.giveTheFullParty();
  GameState& s = global();
  // Each cast takes 80 TP: 200 leaves 120, then 40. Targeting stays open at 120 because another
  // cast can be paid for; at 40 it cannot, so the list returns with the cancel sound.
  s.tension = 200;
  s.hp[1] = 1;
  toZiriruSpells(g);
  g.tap(kDown);
  g.tap(kZ);
  ASSERT_EQ(s.submenu, submenus::kSpellTarget);
  g.tap(kZ, 3);
  EXPECT_EQ(s.tension, 120);
  EXPECT_EQ(s.hp[1], 90);
  EXPECT_EQ(s.submenu, submenus::kSpellTarget);
  g.quiet();
  g.tap(kZ, 0);
  EXPECT_EQ(s.tension, 40);
  EXPECT_EQ(s.submenu, submenus::kSpellList);
  EXPECT_EQ(g.voicesOf(menu_sounds::kCancel), 1);
  EXPECT_EQ(s.charselect, -1);
}

TEST(PowerPage, TheRareRollChangesOnlyWhenThereIsSomeoneToMoveTo) {
  MenuGame g;
  g.make();
  g.openMenu();
  g.tap(kLeft);
  g.tap(kLeft);
  g.tap(kZ);
  for (int i = 0; i < 10; ++i) g.tap(kRight);
  EXPECT_EQ(g.menu().dograndom, 0);
  g.giveTheFullParty();
  // The menu stays open while the party grows, so the same key that did nothing before now moves
  // and rolls within 1 to 100.
  for (int i = 0; i < 10; ++i) {
    g.tap(kRight);
    EXPECT_GE(g.menu().dograndom, 1);
    EXPECT_LE(g.menu().dograndom, 100);
  }
}

}  // namespace
}  // namespace korvanith::darkmenu_test
